'use strict';
// Replays in and out of the page: the Replays button under the game opens a
// panel listing the replays the game kept, each to download as its .dem
// file, to share as a link (copied, or shown to be copied by hand where the
// browser refuses the clipboard) and as the link's QR code, for phones;
// "Open a replay…" (or a file dropped anywhere on the page) hands a demo to
// the running game, which watches it as one chosen on its REPLAYS screen.
// The panel lies below the game, away from the touch controls, and keeps
// the keys pressed in it from the game.
(function () {
  const kReplaysDir = '/home/web_user/.local/share/pravonel/replays';
  // Where an opened file is put for the game to read: one at a time, under
  // a name made from the player's but never a path it chooses.
  const kOpenedDir = '/tmp/opened';
  const kFallbackName = 'replay.dem';
  const kMaxNameLength = 80;
  // The game reads no demo larger than 64 MiB; one byte more is enough for
  // it to say so, and the page never holds a huge file in memory.
  const kMaxDemoBytes = 64 * 1024 * 1024;
  // A downloaded file's address lives this long: revoked at once, the
  // browser may not have started saving it.
  const kDownloadUrlLifeMs = 60000;
  // The game's names of kept replays: 2026-12-16_10-30-05_exit_0hits.dem.
  const kKeptName = /^\d{4}-\d\d-\d\d_\d\d-\d\d-\d\d_.+\.dem$/;
  // The most a QR code holds (version 40, low error correction, bytes).
  const kMostQrBytes = 2953;
  // A QR code's modules in pixels, and its quiet margin.
  const kQrCell = 4;
  const kQrMargin = 16;

  const button = document.getElementById('replays-button');
  const panel = document.getElementById('replays');
  const list = document.getElementById('replays-list');
  const empty = document.getElementById('replays-empty');
  const openButton = document.getElementById('replays-open');
  const fileInput = document.getElementById('replays-file');
  const closeButton = document.getElementById('replays-close');
  const canvas = document.getElementById('canvas');

  const gameReady = () => window.Module && Module.framesShown && Module.framesShown() > 0;
  const say = (caption, text) => Module.showMessage(caption, text);

  // ---- The kept replays ----------------------------------------------------

  // Newest first: the names begin with the time each game ended, in UTC.
  function keptNames() {
    let names;
    try {
      names = Module.FS.readdir(kReplaysDir);
    } catch (error) {
      return [];  // no game kept yet
    }
    return names.filter((name) => kKeptName.test(name)).sort().reverse();
  }

  // The file's exact bytes, saved under its own name.
  function download(name) {
    let bytes;
    try {
      bytes = Module.FS.readFile(`${kReplaysDir}/${name}`);
    } catch (error) {
      say('The replay cannot be downloaded', `${name} is gone (the game keeps only its newest replays).`);
      refresh();
      return;
    }
    const url = URL.createObjectURL(new Blob([bytes], { type: 'application/octet-stream' }));
    const link = document.createElement('a');
    link.href = url;
    link.download = name;
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(url), kDownloadUrlLifeMs);
  }

  // ---- Links ---------------------------------------------------------------

  // The replay's link, pointing at this page; null, with the reason said,
  // when it has none.
  function linkOf(name) {
    const link = Module.ccall('pravonel_share', 'string', ['string'], [`${kReplaysDir}/${name}`]);
    if (link) return link;
    say('This replay has no link', Module.ccall('pravonel_problem', 'string', [], []));
    return null;
  }

  // The link in a field of its own, chosen, for copying by hand.
  function showLinkText(item, link) {
    let field = item.querySelector('.replay-link-text');
    if (!field) {
      field = document.createElement('input');
      field.className = 'replay-link-text';
      field.readOnly = true;
      field.setAttribute('aria-label', 'The replay\'s link');
      item.append(field);
    }
    field.value = link;
    field.focus();
    field.select();
  }

  async function copyLink(item, name, button) {
    const link = linkOf(name);
    if (!link) return;
    try {
      await navigator.clipboard.writeText(link);
      button.textContent = 'Link copied';
    } catch (error) {
      // No clipboard here (an address that is not https), or the browser said no.
      showLinkText(item, link);
      button.textContent = 'Copy it by hand';
    }
  }

  // The QR code library (qrcode.js, from npm: qrcode-generator) is fetched
  // the first time a code is asked for: no visit that never asks pays for it.
  let qrLibrary = null;
  function loadQrLibrary() {
    if (!qrLibrary) {
      qrLibrary = new Promise((resolve, reject) => {
        const script = document.createElement('script');
        script.src = 'qrcode.js';
        script.onload = () => resolve(window.qrcode);
        script.onerror = () => {
          qrLibrary = null;
          reject(new Error('qrcode.js could not be loaded'));
        };
        document.head.append(script);
      });
    }
    return qrLibrary;
  }

  // Shows the link's QR code under the replay, or hides it again.
  async function toggleQr(item, name) {
    const shown = item.querySelector('.replay-qr');
    if (shown) return shown.remove();
    const link = linkOf(name);
    if (!link) return;
    const box = document.createElement('div');
    box.className = 'replay-qr';
    item.append(box);
    if (link.length > kMostQrBytes) {
      box.textContent = `Its link is ${link.length} characters long, more than a QR code holds ` +
                        `(${kMostQrBytes}): copy the link instead.`;
      return;
    }
    try {
      const qrcode = await loadQrLibrary();
      const code = qrcode(0, 'L');  // the smallest code that holds it
      code.addData(link, 'Byte');
      code.make();
      const image = document.createElement('img');
      image.src = code.createDataURL(kQrCell, kQrMargin);
      image.alt = `The QR code of the link of ${name}`;
      image.dataset.link = link;
      box.append(image);
    } catch (error) {
      box.textContent = `No QR code: ${error.message || error}`;
    }
  }

  function action(text, className, name, act) {
    const button = document.createElement('button');
    button.type = 'button';
    button.textContent = text;
    button.className = className;
    button.dataset.name = name;
    button.addEventListener('click', () => act(button));
    return button;
  }

  function refresh() {
    const names = gameReady() ? keptNames() : [];
    list.replaceChildren(...names.map((name) => {
      const item = document.createElement('li');
      const label = document.createElement('span');
      label.textContent = name;
      const link = document.createElement('a');
      link.href = '#';
      link.textContent = 'Download';
      link.className = 'replay-download';
      link.dataset.name = name;
      link.setAttribute('aria-label', `Download ${name}`);
      link.addEventListener('click', (event) => {
        event.preventDefault();
        download(name);
      });
      const copy = action('Copy link', 'replay-copy-link', name, (button) => copyLink(item, name, button));
      const qr = action('QR code', 'replay-qr-button', name, () => toggleQr(item, name));
      item.append(label, ' ', link, copy, qr);
      return item;
    }));
    empty.hidden = names.length > 0;
  }

  // ---- Opening a demo ------------------------------------------------------

  // A file name the page may use: the last part of whatever the browser
  // gave, letters, digits, '.', '-' and '_' only, ending in .dem.
  function safeName(given) {
    let name = String(given || '').split(/[\\/]/).pop().replace(/[^A-Za-z0-9._-]/g, '_');
    name = name.replace(/^[.]+/, '').slice(0, kMaxNameLength);
    if (!name) return kFallbackName;
    return name.toLowerCase().endsWith('.dem') ? name : `${name}.dem`;
  }

  // The folder holds only the file being opened.
  function clearOpened() {
    const FS = Module.FS;
    FS.mkdirTree(kOpenedDir);
    for (const name of FS.readdir(kOpenedDir)) {
      if (name !== '.' && name !== '..') FS.unlink(`${kOpenedDir}/${name}`);
    }
  }

  async function open(file) {
    if (!gameReady()) {
      say('The replay cannot be watched yet', 'The game has not started; try again in a moment.');
      return;
    }
    const name = safeName(file.name);
    const path = `${kOpenedDir}/${name}`;
    let problem;
    try {
      const bytes = new Uint8Array(await file.slice(0, kMaxDemoBytes + 1).arrayBuffer());
      if (bytes.length === 0) {
        // The game would watch it as a game without input, which no
        // replay is: a file that lost its bytes on the way.
        problem = `${name}: the file is empty, not a replay`;
      } else {
        clearOpened();
        Module.FS.writeFile(path, bytes);
        problem = Module.ccall('pravonel_watch', 'string', ['string'], [path]);
      }
    } catch (error) {
      problem = `${name}: cannot read the file (${error.message || error})`;
    }
    if (problem) {
      // The game names the file by the path it was given; the player knows
      // it by its own name.
      say('This replay cannot be watched', problem.split(path).join(name));
      return;
    }
    close();
  }

  fileInput.addEventListener('change', () => {
    const file = fileInput.files && fileInput.files[0];
    fileInput.value = '';  // the same file chosen again is a new choice
    if (file) open(file);
  });
  openButton.addEventListener('click', () => fileInput.click());

  // A file dropped anywhere on the page.
  const carriesFiles = (event) => event.dataTransfer && Array.from(event.dataTransfer.types).includes('Files');
  document.addEventListener('dragover', (event) => {
    if (!carriesFiles(event)) return;
    event.preventDefault();
    event.dataTransfer.dropEffect = 'copy';
    document.body.classList.add('dropping');
  });
  document.addEventListener('dragleave', (event) => {
    if (!event.relatedTarget) document.body.classList.remove('dropping');
  });
  document.addEventListener('drop', (event) => {
    document.body.classList.remove('dropping');
    if (!carriesFiles(event)) return;
    event.preventDefault();
    const file = event.dataTransfer.files[0];
    if (file) open(file);
  });

  // ---- The panel -----------------------------------------------------------

  function show() {
    refresh();
    panel.hidden = false;
    button.setAttribute('aria-expanded', 'true');
    panel.scrollIntoView({ block: 'nearest' });
    (list.querySelector('a') || openButton).focus();
  }

  // Back to the game: the keys are its again.
  function close() {
    if (panel.hidden) return;
    panel.hidden = true;
    button.setAttribute('aria-expanded', 'false');
    canvas.focus();
  }

  button.addEventListener('click', () => {
    if (panel.hidden) show(); else close();
  });
  closeButton.addEventListener('click', close);

  // The game reads keys from the whole window: keys pressed in the panel
  // (Tab, Enter, Space on its links and buttons) stay with the panel, and
  // Escape closes it.
  for (const type of ['keydown', 'keyup', 'keypress']) {
    panel.addEventListener(type, (event) => {
      event.stopPropagation();
      if (type === 'keydown' && event.key === 'Escape') {
        event.preventDefault();
        close();
      }
    });
  }

  window.addEventListener('pravonel-files-changed', () => { if (!panel.hidden) refresh(); });
})();
