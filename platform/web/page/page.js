'use strict';
// The page around the game: the Module object pravonel.js starts from (its
// canvas, its options, its messages), the fullscreen button and keys, the
// Sound button, the notices the game cannot draw itself, text the game
// copies, and the music, brought once the title shows.
(function () {
  const stage = document.getElementById('stage');
  const canvas = document.getElementById('canvas');
  const status = document.getElementById('status');
  const notice = document.getElementById('notice');
  const noticeTitle = document.getElementById('notice-title');
  const noticeText = document.getElementById('notice-text');
  const noticeButton = document.getElementById('notice-button');
  const fullscreenButton = document.getElementById('fullscreen');
  const soundButton = document.getElementById('sound');

  // An Escape that comes this soon after the browser left fullscreen is
  // the one that left it, not one for the game.
  const kEscapeAfterFullscreenMs = 500;

  function reload() { location.reload(); }

  function showNotice(title, text, buttonText, onButton) {
    noticeTitle.textContent = title;
    noticeText.textContent = text;
    noticeButton.textContent = buttonText;
    noticeButton.onclick = () => {
      notice.hidden = true;
      onButton();
    };
    notice.hidden = false;
  }

  // ?mute starts the game muted, as --mute does, and so do ?mute=true, yes,
  // on and 1; ?mute=false, no, off and 0 leave the game's own setting.
  const kMuteWords = new Map([
    ['', true], ['true', true], ['yes', true], ['on', true], ['1', true],
    ['false', false], ['no', false], ['off', false], ['0', false],
  ]);
  // An address's value is named cut to this many characters.
  const kMaxValueShown = 40;
  // The music is not in pravonel.data, which the game waits for: the page
  // fetches it once the title shows, and the game starts each piece as it
  // comes (scripts/web.sh puts these files beside the page).
  const kMusic = ['title', 'stage1', 'stage2', 'stage3', 'clear'];
  const kSoundDir = '/data/sound';

  // ?lang=en or ?lang=ja; otherwise the game follows the browser's language.
  const args = [];
  const query = new URLSearchParams(location.search);
  const lang = query.get('lang');
  if (lang === 'en' || lang === 'ja') args.push('--lang', lang);
  const mute = query.get('mute');
  const muted = mute === null ? false : kMuteWords.get(mute.trim().toLowerCase());
  if (muted) args.push('--mute');

  let lastComplaint = '';
  let runtimeReady = false;
  let codeIn = false;

  // The game's code, compiled by index.html's first script while it came in
  // (the game's own script would start it only once itself had arrived and
  // run). A host that serves pravonel.wasm under another type than
  // application/wasm refuses that: the bytes are then compiled whole.
  function compiledCode() {
    return window.pravonelCode.catch(() => fetch('pravonel.wasm').then((response) => {
      if (!response.ok) throw new Error(`pravonel.wasm: status ${response.status}`);
      return response.arrayBuffer();
    }).then((bytes) => WebAssembly.compile(bytes)));
  }
  function instantiateGame(imports, receiveInstance) {
    compiledCode()
      .then((module) => WebAssembly.instantiate(module, imports)
        .then((instance) => receiveInstance(instance, module)))
      .catch((error) => Module.onAbort(`the game's code cannot be loaded (${error.message || error})`));
    return {};  // the game's exports come with receiveInstance
  }

  window.Module = {
    canvas,
    arguments: args,
    // SDL decodes the sounds and pictures itself: the browser's own
    // decoding of each preloaded file would only hold the start.
    noAudioDecoding: true,
    noImageDecoding: true,
    print: (text) => console.log(text),
    printErr: (text) => {
      if (text.startsWith('pravonel: ')) lastComplaint = text.slice('pravonel: '.length);
      console.warn(text);
    },
    setStatus: (text) => { status.textContent = text; },
    // Once the game's code is in, its start waits only for what is still
    // being fetched or read (the data, the player's files); when the last
    // of it is there the game starts at once: with a status to show,
    // Emscripten would say "Running..." and start it a timer later.
    preRun: [() => { codeIn = true; }],
    monitorRunDependencies: (left) => {
      if (!codeIn || left > 0 || !Module.setStatus) return;
      delete Module.setStatus;
      status.textContent = '';
    },
    onRuntimeInitialized: () => { runtimeReady = true; },
    instantiateWasm: window.pravonelCode ? instantiateGame : undefined,
    // Game frames shown so far (0 until the game's code is ready), for the
    // tests and the benchmark.
    framesShown: () => (runtimeReady ? Module._pravonel_frames() : 0),
    // A message the game shows the player (a missing picture, say); the
    // game goes on beneath it.
    showMessage: (caption, text) => showNotice(caption, text, 'OK', () => canvas.focus()),
    // EXIT GAME: a page cannot close its own tab, so it says the game has
    // ended and offers a new one.
    gameEnded: () => showNotice('The game has ended',
                                'You chose EXIT GAME. Close this tab, or play again.',
                                'Play again', reload),
    // The game could not start (its line on the console says why).
    onExit: (code) => {
      if (code !== 0) showNotice('The game could not start', lastComplaint || `status ${code}`,
                                 'Reload', reload);
    },
    onAbort: (what) => showNotice('The game stopped', String(what || 'an internal error'),
                                  'Reload', reload),
    // The game muted or unmuted (M, a pad's Back, or the button below).
    soundMuted: (muted) => {
      soundButton.textContent = muted ? 'Sound: off' : 'Sound: on';
      soundButton.setAttribute('aria-pressed', String(muted));
    },
    // Text the game copies (a replay's link, from REPLAYS): by the
    // clipboard, or shown to be copied by hand where the browser refuses.
    copyText: (text) => {
      const byHand = () => showNotice('Copy this link', text, 'OK', () => canvas.focus());
      if (!navigator.clipboard || !navigator.clipboard.writeText) return byHand();
      navigator.clipboard.writeText(text).catch(byHand);
    },
    // Music files brought so far (for the tests).
    musicArrived: 0,
    // Whether the page's sound runs: browsers hold it until the player's
    // first click, key or touch (for the tests).
    audioState: () => {
      const context = Module.SDL2 && Module.SDL2.audioContext;
      return context ? context.state : 'none';
    },
  };

  // A ?mute the page does not know is named, and changes nothing.
  if (muted === undefined) {
    const shown = mute.length > kMaxValueShown ? `${mute.slice(0, kMaxValueShown)}…` : mute;
    showNotice('The address is not understood',
               `mute=${shown}: ?mute or ?mute=true starts the game muted, ?mute=false does not.`,
               'OK', () => canvas.focus());
  }

  // Each piece written where the game reads its sounds, and the game told,
  // as it comes; one that cannot be fetched stays silent.
  async function bringPiece(name) {
    const file = `${name}.ogg`;
    try {
      const response = await fetch(file);
      if (!response.ok) throw new Error(`status ${response.status}`);
      const bytes = new Uint8Array(await response.arrayBuffer());
      Module.FS.writeFile(`${kSoundDir}/${file}`, bytes);
      Module.musicArrived += 1;
      Module._pravonel_music_arrived();
    } catch (error) {
      console.warn(`pravonel: ${file}: the music cannot be fetched (${error.message || error}); it stays silent`);
    }
  }

  // Once the title shows: the title's piece first, then the stages'.
  function bringMusicAfterTitle() {
    if (!Module.framesShown()) {
      requestAnimationFrame(bringMusicAfterTitle);
      return;
    }
    bringPiece(kMusic[0]).then(() => Promise.all(kMusic.slice(1).map(bringPiece)));
  }
  requestAnimationFrame(bringMusicAfterTitle);

  soundButton.addEventListener('click', () => {
    if (runtimeReady) Module._pravonel_toggle_mute();
    soundButton.blur();  // Space or Enter must not press it again during play
  });

  function toggleFullscreen() {
    if (document.fullscreenElement) {
      document.exitFullscreen();
    } else if (stage.requestFullscreen) {
      stage.requestFullscreen().catch((error) => console.warn('fullscreen refused:', error));
    }
  }
  fullscreenButton.addEventListener('click', () => {
    toggleFullscreen();
    fullscreenButton.blur();  // Space or Enter must not press it again during play
  });

  // Escape in fullscreen only leaves fullscreen: the browser may leave it on
  // its own or hand the key to the page, and either way the game must not
  // take the press as its Escape (which opens the menu on release). So
  // Escape is kept from the game while the page is fullscreen and just
  // after it left; pressed again it reaches the game as usual.
  let leftFullscreenAt = -Infinity;
  let escapeHeld = false;  // an Escape press kept from the game, until released
  document.addEventListener('fullscreenchange', () => {
    if (!document.fullscreenElement) leftFullscreenAt = performance.now();
  });
  // Only the player's own Escape: the touch controls' pause button (touch.js)
  // makes one the browser never takes for leaving fullscreen.
  const escapeLeavesFullscreen = (e) => e.isTrusted &&
    (document.fullscreenElement || performance.now() - leftFullscreenAt < kEscapeAfterFullscreenMs);
  const isFullscreenKey = (e) => e.code === 'F11' || (e.altKey && e.code === 'Enter');

  // Captured on the window before the game's own handlers see the keys.
  window.addEventListener('keydown', (e) => {
    if (isFullscreenKey(e)) {
      e.preventDefault();
      e.stopPropagation();
      if (!e.repeat) toggleFullscreen();
    } else if (e.code === 'Escape' && (escapeHeld || escapeLeavesFullscreen(e))) {
      e.preventDefault();
      e.stopPropagation();
      escapeHeld = true;
      if (document.fullscreenElement) document.exitFullscreen();
    }
  }, true);
  window.addEventListener('keyup', (e) => {
    if (isFullscreenKey(e)) {
      e.stopPropagation();
    } else if (e.code === 'Escape' && (escapeHeld || escapeLeavesFullscreen(e))) {
      e.stopPropagation();
      escapeHeld = false;
    }
  }, true);
})();
