// The browser build played by touch: Debian's chromium, headless, with a
// touch screen emulated (puppeteer-core's touchscreen, fingers as the
// browser's touch events). A tap starts the game; the stick on the left
// half moves the ship and stops it when lifted; SLOW slows it; a finger on
// the right half turns the ship towards it and, lifted while the stick
// moves the ship, lays a mirror; no touch scrolls the page; the pause
// button opens the menu, whose entry a tap presses, in full screen too; the
// controls lie on the canvas; a mouse hides them; with "move slowly" set to
// toggle on the options screen, SLOW still slows the ship while it shows
// on, and no longer once it shows off. Screenshots of each step go to the
// artefacts folder.
//
//   node tests/web/touch_test.mjs WEB_DIR ARTEFACTS_DIR
import { mkdirSync } from 'node:fs';
import { kColours } from './area.mjs';
import { startSession } from './browser.mjs';
import {
  Checks, capture as captureTo, kButtons, kHitCounter, kLowerButton, kUpperButton, pagePoint,
  shipIn, waitFrames, xOf,
} from './game_page.mjs';

const [webDir, artefacts] = process.argv.slice(2);
if (!webDir || !artefacts) {
  console.error('usage: node touch_test.mjs WEB_DIR ARTEFACTS_DIR');
  process.exit(2);
}
mkdirSync(artefacts, { recursive: true });

// The whole test's own limit: a hung browser fails it instead of CI.
const kTestLimitMs = 120000;
const checks = new Checks(artefacts, kTestLimitMs);
const check = checks.check.bind(checks);
const capture = (page, name) => captureTo(page, artefacts, `touch-${name}`);

let session;
checks.cleanUp = async () => {
  if (session) await session.close();
};

// Places on the 640 x 480 area.
const kStartOnLeft = [270, 368];    // START GAME, on the stick's half
const kRetryOnRight = [370, 368];   // RETRY GAME, on the aiming half
const kStickAt = [160, 300];        // where the thumb lands for the stick
const kStickReach = 100;            // how far it is pushed: past the stick's travel
const kFrames = 15;                 // frames a push is held (the ship goes 3 pixels a frame)
const kMoved = 20;                  // less than such a push moves the ship
const kStill = 6;                   // more than a still ship seems to move (shots pass by)
// The options screen's entries, opened from the pause menu.
const kOptionsEntry = [320, 460];   // OPTIONS, under EXIT GAME
const kPageEntry = [570, 448];      // the page entry, bottom right
const kMoveSlowlyValue = [380, 95]; // "move slowly" on the second page
const kBackEntry = [320, 452];      // BACK
const kSettings = '/home/web_user/.config/pravonel/settings.ini';

// The ship: what is drawn along the bottom rows, then only around it, so a
// shot passing elsewhere does not pull the place away.
function findShip(area) {
  const rough = shipIn(area, 0, 640);
  return rough && shipIn(area, rough.x - 32, rough.x + 32);
}
const shipBox = (ship) => [ship.x - 24, 380, ship.x + 24, 480];
// Mirrors are drawn white; the ship, the shots and the enemy are not.
const mirrorPixels = (area) => area.count(kColours.white, 0, 300, 640, 480);

// A finger put on a point of the area; resolves to its handle (move, end).
async function touchAt(page, x, y) {
  const at = await pagePoint(page, x, y);
  return page.touchscreen.touchStart(at.x, at.y);
}

async function moveTo(page, finger, x, y) {
  const at = await pagePoint(page, x, y);
  await finger.move(at.x, at.y);
}

async function tapAt(page, x, y) {
  const finger = await touchAt(page, x, y);
  await finger.end();
  await waitFrames(page, 3);
}

// Holds the stick pushed `dx` area pixels sideways for `frames` frames.
async function pushStick(page, dx, frames) {
  const thumb = await touchAt(page, ...kStickAt);
  await moveTo(page, thumb, kStickAt[0] + dx, kStickAt[1]);
  await waitFrames(page, frames);
  return thumb;
}

// Runs in the page: notes the game frame of each arrow the stick presses
// and lets go, so a push is measured in the game's frames, not the wall's.
function recordArrows() {
  window.arrowFrames = [];
  for (const type of ['keydown', 'keyup']) {
    window.addEventListener(type, (e) => {
      if (e.code.startsWith('Arrow')) window.arrowFrames.push(Module.framesShown());
    });
  }
}

// Runs in the page: notes, for each touch event, whether its default
// (scrolling, zooming) was left to the browser, once every listener ran.
function watchTouchDefaults() {
  window.touchDefaults = [];
  for (const type of ['touchstart', 'touchmove']) {
    window.addEventListener(type, (e) => {
      setTimeout(() => window.touchDefaults.push(!e.defaultPrevented));
    }, { capture: true, passive: true });
  }
}

// The frames the last push held its arrow.
const arrowFrames = (page) => page.evaluate(() => {
  const [down, up] = window.arrowFrames.slice(-2);
  return up - down;
});

// SLOW tapped on, and a push left; tapped off, and a push right: the slow
// push must go a shorter way for each frame the stick held its arrow, and
// SLOW must show on and then off. `setting` names the options screen's
// "move slowly" in the checks. Resolves to the ship's place at the end.
async function slowOnAndOff(page, step, setting) {
  await page.tap('#touch-slow');
  check(await slowPressed(page) === 'true', `SLOW shows it is on (${setting})`);
  const slowFrom = findShip(await capture(page, `${step}-slow-from`));
  await (await pushStick(page, -kStickReach, kFrames)).end();
  await waitFrames(page, 3);
  const slowTo = findShip(await capture(page, `${step}-slow-to`));
  const slowFrames = await arrowFrames(page);
  await page.tap('#touch-slow');
  check(await slowPressed(page) === 'false', `SLOW tapped again shows it is off (${setting})`);
  await (await pushStick(page, kStickReach, kFrames)).end();
  await waitFrames(page, 3);
  const fastTo = findShip(await capture(page, `${step}-fast-to`));
  const fastFrames = await arrowFrames(page);
  const slowStep = slowFrom && slowTo ? (slowFrom.x - slowTo.x) / slowFrames : NaN;
  const fastStep = slowTo && fastTo ? (fastTo.x - slowTo.x) / fastFrames : NaN;
  check(slowStep > 0 && slowStep < fastStep * 0.75,
        `SLOW on moved the ship less far a frame than SLOW off (${setting}: ` +
        `${slowStep.toFixed(2)} against ${fastStep.toFixed(2)} pixels)`);
  return { fastTo };
}

// Whether the controls' layer covers exactly the canvas (within a pixel).
async function layerOnCanvas(page) {
  const canvas = await (await page.$('#canvas')).boundingBox();
  const layer = await (await page.$('#touch')).boundingBox();
  return ['x', 'y', 'width', 'height'].every((k) => Math.abs(canvas[k] - layer[k]) < 1);
}

const controlsShown = (page) => page.$eval('#touch', (layer) => !layer.hidden &&
                                           getComputedStyle(layer).display !== 'none');
const slowPressed = (page) => page.$eval('#touch-slow', (b) => b.getAttribute('aria-pressed'));

async function main() {
  session = await startSession(webDir, { touch: true });
  const { page, errors } = session;
  await waitFrames(page, 10);

  // A tap on START GAME, on the stick's half: a still, short touch there is
  // a click where it landed.
  await tapAt(page, ...kStartOnLeft);
  await waitFrames(page, 30);
  check(await controlsShown(page), 'a touch shows the touch controls');
  const stage = await capture(page, '1-stage');
  check(stage.count(kColours.yellow, ...kButtons) === 0, 'a tap on START GAME left the title');
  check(stage.countTinted(kColours.red, ...kHitCounter) > 40, 'the stage runs: its hit counter is drawn');
  const start = findShip(stage);
  check(start !== null && Math.abs(start.x - 320) < 20, `the ship starts at the middle (x ${xOf(start)})`);

  // The stick pushed left moves the ship left, and lifted stops it.
  const thumb = await pushStick(page, -kStickReach, kFrames);
  await thumb.end();
  await waitFrames(page, 3);
  const lifted = findShip(await capture(page, '2-stick-lifted'));
  check(start && lifted && lifted.x < start.x - kMoved,
        `the stick pushed left moved the ship left (x ${xOf(start)} -> ${xOf(lifted)})`);
  await waitFrames(page, 10);
  const still = findShip(await capture(page, '2-stick-still'));
  check(lifted && still && Math.abs(still.x - lifted.x) < kStill,
        `lifting the stick stopped the ship (x ${xOf(lifted)} -> ${xOf(still)})`);

  // SLOW holds slow movement until tapped again. (Measured before any
  // mirror lies by the ship, whose light would pull its place.)
  await page.evaluate(recordArrows);
  const { fastTo } = await slowOnAndOff(page, '3', '"move slowly" held');

  // A finger on the right half turns the ship towards it, and moving it
  // turns the ship again; dragged up the game, it does not scroll the page
  // (the emulated screen scrolls nothing by itself, so this is told by the
  // touches' defaults).
  await page.evaluate(watchTouchDefaults);
  const finger = await touchAt(page, 630, fastTo.y);
  await waitFrames(page, 5);
  const aimedRight = await capture(page, '4-aim-right');
  await moveTo(page, finger, 330, 10);
  await waitFrames(page, 5);
  const aimedUp = await capture(page, '4-aim-up');
  check(await page.evaluate(() => window.touchDefaults.length > 0 && window.touchDefaults.every((kept) => !kept)),
        "the game's touches keep no default: the drag up does not scroll the page");
  check(await page.$eval('#stage', (stage) => getComputedStyle(stage).touchAction) === 'none',
        'the game asks the browser for no touch gestures (touch-action: none)');
  check(aimedUp.differs(aimedRight, ...shipBox(fastTo)) > 30, 'the ship turned to face the finger');
  // Before it is lifted only the shots' bright hearts are white.
  const noMirror = mirrorPixels(aimedUp);

  // Two fingers at once: the stick pushed right while the finger aims; the
  // finger lifted lays a mirror as the ship moves on.
  const rightThumb = await pushStick(page, kStickReach, kFrames);
  await finger.end();
  await waitFrames(page, 3);
  await rightThumb.end();
  await waitFrames(page, 3);
  const laid = await capture(page, '5-mirror');
  const moved = findShip(laid);
  check(fastTo && moved && moved.x > fastTo.x + kMoved,
        `the stick moved the ship right while a finger aimed (x ${xOf(fastTo)} -> ${xOf(moved)})`);
  check(mirrorPixels(laid) > noMirror + 100,
        `lifting the aiming finger laid a mirror (${noMirror} -> ${mirrorPixels(laid)} white pixels)`);

  // The pause button opens the menu, and lets go of SLOW so that a tap on
  // an entry presses it.
  await page.tap('#touch-slow');
  await page.tap('#touch-pause');
  await waitFrames(page, 10);
  const paused = await capture(page, '6-pause-menu');
  check(paused.count(kColours.yellow, ...kUpperButton) > 200, 'the pause button opened the menu: RETRY GAME');
  check(paused.count(kColours.yellow, ...kLowerButton) > 200, 'the pause button opened the menu: EXIT GAME');
  check(await slowPressed(page) === 'false', 'pausing turned SLOW off');
  await tapAt(page, ...kRetryOnRight);
  await waitFrames(page, 10);
  const retried = await capture(page, '6-retry');
  check(retried.count(kColours.yellow, ...kButtons) === 0, 'a tap on RETRY GAME closed the menu');
  const again = findShip(retried);
  check(again !== null && Math.abs(again.x - 320) < 20, 'RETRY GAME put the ship back at the start');

  // The controls lie on the canvas, scaled or full screen; in full screen
  // the pause button still opens the menu (only the player's own Escape
  // leaves full screen there).
  check(await layerOnCanvas(page), 'the controls lie on the canvas');
  await page.evaluate(() => document.getElementById('stage').requestFullscreen());
  await page.waitForFunction(() => document.fullscreenElement === document.getElementById('stage'),
                             { timeout: 5000 });
  await waitFrames(page, 5);
  check(await layerOnCanvas(page), 'in full screen the controls lie on the canvas');
  await page.tap('#touch-pause');
  await waitFrames(page, 10);
  const fullPaused = await capture(page, '7-fullscreen-pause');
  check(fullPaused.count(kColours.yellow, ...kUpperButton) > 200, 'in full screen the pause button opens the menu');
  check(await page.evaluate(() => document.fullscreenElement !== null), 'and the page stays in full screen');
  await page.tap('#touch-pause');
  await waitFrames(page, 10);
  await page.evaluate(() => document.fullscreenElement && document.exitFullscreen());
  await waitFrames(page, 5);

  // The mouse takes over: the controls hide; a touch brings them back.
  const centre = await pagePoint(page, 320, 240);
  await page.mouse.move(centre.x, centre.y);
  await page.mouse.move(centre.x + 20, centre.y + 20);
  await waitFrames(page, 2);
  check(!(await controlsShown(page)), 'moving the mouse hid the touch controls');
  await tapAt(page, 600, 100);
  check(await controlsShown(page), 'a touch shows them again');

  // "Move slowly" set to toggle on the options screen, opened from the
  // pause menu: SLOW still turns slow movement on and off as it shows, in
  // a new game (RETRY GAME: the ship in the middle, no mirror by it).
  await page.tap('#touch-pause');
  await waitFrames(page, 10);
  for (const [what, at] of [['OPTIONS', kOptionsEntry], ['the second page', kPageEntry],
                            ['"move slowly"', kMoveSlowlyValue], ['BACK', kBackEntry]]) {
    await tapAt(page, ...at);
    await waitFrames(page, 5);
    await capture(page, `8-options-${what.replace(/\W+/g, '')}`);
  }
  const settings = await page.evaluate((path) => Module.FS.readFile(path, { encoding: 'utf8' }), kSettings);
  check(/^move_slowly = toggle$/m.test(settings),
        `the options screen set "move slowly" to toggle (${(/^move_slowly.*$/m.exec(settings) || ['none'])[0]})`);
  await tapAt(page, ...kRetryOnRight);
  await waitFrames(page, 10);
  check((await capture(page, '8-retry')).count(kColours.yellow, ...kButtons) === 0,
        'a tap on RETRY GAME closed the menu');
  await slowOnAndOff(page, '9', '"move slowly" toggled');

  check(errors.length === 0, `no error on the page${errors.length ? ': ' + errors.join('; ') : ''}`);
  await checks.finish('touch test passed');
}

main().catch((error) => checks.fail(error.stack || String(error)));
