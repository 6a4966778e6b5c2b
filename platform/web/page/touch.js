'use strict';
// The touch controls: a floating stick on the left half of the game, aiming
// and mirrors on the right half, a slow button and a pause button, drawn by
// the page over the canvas. Every touch becomes the keyboard and mouse
// events the game's SDL already listens to (arrow keys and Escape on the
// window, the mouse on the canvas), so a touch game is recorded as keys and
// a pointer and replays anywhere. The controls show on a touch and hide
// again when a mouse, a keyboard or a pad is used. While a replay is
// watched the game reads none of them: every touch is then the pointer,
// for the replay's bar, and only the pause button shows.
(function () {
  const stage = document.getElementById('stage');
  const canvas = document.getElementById('canvas');
  const layer = document.getElementById('touch');
  const stickBase = document.getElementById('touch-stick');
  const stickKnob = document.getElementById('touch-knob');
  const slowButton = document.getElementById('touch-slow');
  const pauseButton = document.getElementById('touch-pause');
  const notice = document.getElementById('notice');
  const { sectorOf, keysOf } = window.PravonelTouchStick;

  // A touch lifted this soon, before it moved the stick, is a tap: a click
  // where it landed (menus live on both halves of the screen).
  const kTapMs = 300;
  // CSS pixels a finger may wander while aiming and still make a still
  // click: the game takes a press released after the pointer moved for a
  // drag, which presses no menu entry.
  const kTapSlop = 10;
  // A pad's stick past half its travel, or any button, is a pad in use.
  const kPadInUse = 0.5;

  // The keys SDL reads by their keyCode (deprecated, but what it maps).
  const kKeys = {
    left: { code: 'ArrowLeft', keyCode: 37 },
    up: { code: 'ArrowUp', keyCode: 38 },
    right: { code: 'ArrowRight', keyCode: 39 },
    down: { code: 'ArrowDown', keyCode: 40 },
    escape: { code: 'Escape', keyCode: 27 },
  };
  const kLeft = 0;   // MouseEvent.button
  const kRight = 2;
  const kButtonsBit = { [kLeft]: 1, [kRight]: 2 };  // MouseEvent.buttons

  let stick = null;        // { id, x, y, radius, sector, start, tap }
  let aim = null;          // { id, x, y, moved }
  let pauseTouch = null;   // the touch holding Escape
  let slow = false;        // the right button held for slow movement
  const heldKeys = new Set();
  let buttons = 0;         // the mouse buttons held, as MouseEvent.buttons
  let pointer = null;      // the client point the game's pointer was sent to

  // ---- The events the game reads ------------------------------------------

  function sendKey(type, name) {
    const { code, keyCode } = kKeys[name];
    const event = new KeyboardEvent(type, { key: code, code, bubbles: true, cancelable: true });
    // The constructor cannot set these two, and SDL reads keyCode.
    Object.defineProperty(event, 'keyCode', { value: keyCode });
    Object.defineProperty(event, 'which', { value: keyCode });
    // From the document, as a key pressed on the page comes, through the
    // page's own key handlers (page.js) to SDL's on the window.
    document.dispatchEvent(event);
  }

  function pressKey(name) {
    if (heldKeys.has(name)) return;
    heldKeys.add(name);
    sendKey('keydown', name);
  }

  function releaseKey(name) {
    if (!heldKeys.delete(name)) return;
    sendKey('keyup', name);
  }

  // A client point inside the canvas: SDL maps it through the canvas's
  // place and size to the 640 x 480 area, as it does the mouse's.
  function onCanvas(clientX, clientY) {
    const box = canvas.getBoundingClientRect();
    return {
      x: Math.min(Math.max(clientX, box.left), box.right - 1),
      y: Math.min(Math.max(clientY, box.top), box.bottom - 1),
    };
  }

  function sendMouse(type, button = kLeft) {
    const at = pointer || onCanvas(Infinity, Infinity);
    canvas.dispatchEvent(new MouseEvent(type, {
      clientX: at.x, clientY: at.y, button, buttons, bubbles: true, cancelable: true, view: window,
    }));
  }

  function movePointer(clientX, clientY) {
    pointer = onCanvas(clientX, clientY);
    sendMouse('mousemove');
  }

  function pressButton(button) {
    buttons |= kButtonsBit[button];
    sendMouse('mousedown', button);
  }

  function releaseButton(button) {
    if (!(buttons & kButtonsBit[button])) return;
    buttons &= ~kButtonsBit[button];
    sendMouse('mouseup', button);
  }

  // ---- The controls --------------------------------------------------------

  // Whether "move slowly" toggles (the options screen says): each change of
  // SLOW is then one press of the right button, let go at once, instead of
  // a hold, so the button still turns slow movement on and off as it shows.
  function slowToggles() {
    try {
      return typeof Module !== 'undefined' && Module._pravonel_slow_toggles() === 1;
    } catch (error) {
      return false;  // the game is not running yet
    }
  }

  // Whether a replay is on screen (false before the game runs).
  function watching() {
    try {
      return typeof Module !== 'undefined' && Module._pravonel_watching() === 1;
    } catch (error) {
      return false;
    }
  }

  // The stick and SLOW show only while there is a ship to move.
  function followWatching() {
    const now = watching();
    if (now) setSlow(false);
    layer.classList.toggle('watching', now);
  }

  function setSlow(on) {
    if (on === slow) return;
    slow = on;
    if (slowToggles()) {
      pressButton(kRight);
      releaseButton(kRight);
    } else if (on) {
      pressButton(kRight);
    } else {
      releaseButton(kRight);
    }
    slowButton.setAttribute('aria-pressed', String(on));
  }

  // Where the stick rests between touches: its place in the stylesheet.
  function restStick() {
    stickBase.classList.remove('active');
    stickBase.style.left = stickBase.style.top = '';
    stickKnob.style.transform = '';
  }

  function startStick(touch) {
    const box = layer.getBoundingClientRect();
    stickBase.style.left = `${touch.clientX - box.left}px`;
    stickBase.style.top = `${touch.clientY - box.top}px`;
    stickBase.classList.add('active');
    stick = {
      id: touch.identifier, x: touch.clientX, y: touch.clientY,
      radius: stickBase.getBoundingClientRect().width / 2,
      sector: -1, start: performance.now(), tap: true,
    };
  }

  function moveStick(touch) {
    let dx = touch.clientX - stick.x, dy = touch.clientY - stick.y;
    const sector = sectorOf(dx, dy, stick.radius, stick.sector);
    if (sector >= 0) stick.tap = false;
    if (sector !== stick.sector) {
      const keys = keysOf(sector);
      for (const name of keysOf(stick.sector)) if (!keys.includes(name)) releaseKey(name);
      for (const name of keys) pressKey(name);
      stick.sector = sector;
    }
    const length = Math.hypot(dx, dy);
    if (length > stick.radius) { dx *= stick.radius / length; dy *= stick.radius / length; }
    stickKnob.style.transform = `translate(${dx}px, ${dy}px)`;
  }

  function endStick(touch, cancelled) {
    for (const name of keysOf(stick.sector)) releaseKey(name);
    const tap = !cancelled && stick.tap && performance.now() - stick.start < kTapMs;
    stick = null;
    restStick();
    // A tap is a click where it landed, unless a finger is aiming (the left
    // button is already held).
    if (tap && !aim) {
      movePointer(touch.clientX, touch.clientY);
      pressButton(kLeft);
      releaseButton(kLeft);
    }
  }

  function startAim(touch) {
    aim = { id: touch.identifier, x: touch.clientX, y: touch.clientY, moved: false };
    movePointer(touch.clientX, touch.clientY);
    pressButton(kLeft);
  }

  function moveAim(touch) {
    if (!aim.moved && Math.hypot(touch.clientX - aim.x, touch.clientY - aim.y) < kTapSlop) return;
    aim.moved = true;
    movePointer(touch.clientX, touch.clientY);
  }

  function endAim() {
    aim = null;
    releaseButton(kLeft);  // lays a mirror, or presses a menu entry
  }

  // The pause button is Escape, held as long as the finger; pausing lets go
  // of slow movement, as a menu takes no click while the right button is held.
  function startPause(touch) {
    pauseTouch = touch.identifier;
    setSlow(false);
    pressKey('escape');
  }

  function endPause() {
    pauseTouch = null;
    releaseKey('escape');
  }

  // Lets go of everything the touches hold.
  function releaseAll() {
    if (stick) { for (const name of keysOf(stick.sector)) releaseKey(name); stick = null; }
    if (aim) endAim();
    if (pauseTouch !== null) endPause();
    setSlow(false);
    restStick();
  }

  // ---- Showing and hiding --------------------------------------------------

  function show() {
    if (!layer.hidden) return;
    layer.hidden = false;
    requestAnimationFrame(watchPads);
  }

  function hide() {
    if (layer.hidden) return;
    releaseAll();
    layer.hidden = true;
  }

  // A pad is seen only by polling; it is polled only while the controls show.
  function watchPads() {
    if (layer.hidden) return;
    const pads = navigator.getGamepads ? navigator.getGamepads() : [];
    for (const pad of pads) {
      if (pad && (pad.buttons.some((b) => b.pressed) ||
                  pad.axes.some((a) => Math.abs(a) > kPadInUse))) {
        hide();
        return;
      }
    }
    requestAnimationFrame(watchPads);
  }

  // Only the player's own mouse and keys hide the controls, never the
  // events made here (which are not trusted) nor a touch's pointer events.
  window.addEventListener('pointermove', (e) => {
    if (e.isTrusted && e.pointerType === 'mouse') hide();
  }, true);
  window.addEventListener('pointerdown', (e) => {
    if (e.isTrusted && e.pointerType === 'mouse') hide();
  }, true);
  window.addEventListener('keydown', (e) => { if (e.isTrusted) hide(); }, true);

  // ---- The touches ---------------------------------------------------------

  function startTouch(touch) {
    const control = touch.target.closest && touch.target.closest('#touch-slow, #touch-pause');
    if (control === slowButton) { setSlow(!slow); return; }
    if (control === pauseButton) { if (pauseTouch === null) startPause(touch); return; }
    // Watching, a finger is the pointer wherever it lands: pressed there,
    // dragged along (the timeline), let go where it lifts (a tap: a click).
    if (layer.classList.contains('watching')) {
      if (!aim) startAim(touch);
      return;
    }
    const box = canvas.getBoundingClientRect();
    if (touch.clientX < box.left + box.width / 2) {
      if (!stick) startStick(touch);
    } else if (!aim) {
      startAim(touch);
    }
  }

  function moveTouch(touch) {
    if (stick && touch.identifier === stick.id) moveStick(touch);
    else if (aim && touch.identifier === aim.id) moveAim(touch);
  }

  function endTouch(touch, cancelled) {
    if (stick && touch.identifier === stick.id) endStick(touch, cancelled);
    else if (aim && touch.identifier === aim.id) endAim();
    else if (touch.identifier === pauseTouch) endPause();
  }

  // Browsers keep a page silent until a touch ends on it; the game's own
  // wait for a touch never sees one, as the touches stop here.
  function wakeSound() {
    const context = window.Module && Module.SDL2 && Module.SDL2.audioContext;
    if (context && context.state === 'suspended') context.resume();
  }

  // Every touch on the game is the controls' (the notice over it keeps its
  // own): taken before the canvas sees it, so SDL never makes a mouse of
  // it, and its default (scrolling, zooming, a long press's menu) prevented.
  function onTouch(e) {
    if (notice.contains(e.target)) return;
    e.preventDefault();
    e.stopPropagation();
    if (e.type === 'touchstart') show();
    if (layer.hidden) return;
    if (e.type === 'touchstart' && !stick && !aim) followWatching();
    for (const touch of e.changedTouches) {
      if (e.type === 'touchstart') startTouch(touch);
      else if (e.type === 'touchmove') moveTouch(touch);
      else endTouch(touch, e.type === 'touchcancel');
    }
    if (e.type === 'touchend') wakeSound();
  }
  for (const type of ['touchstart', 'touchmove', 'touchend', 'touchcancel']) {
    stage.addEventListener(type, onTouch, { capture: true, passive: false });
  }

  // A hidden page gets no touchend: nothing stays held while it is away.
  document.addEventListener('visibilitychange', () => { if (document.hidden) releaseAll(); });

  // A touch screen without a mouse shows the controls from the start.
  if (window.matchMedia && matchMedia('(hover: none) and (pointer: coarse)').matches) show();
})();
