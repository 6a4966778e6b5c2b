// The browser build played in a real browser: Debian's chromium, headless,
// driven by puppeteer-core (never a browser of its own download). It serves
// build/web on 127.0.0.1 as any web host would and plays the way a person
// does: the title in the game's colours, START GAME, the stage with its red
// hit counter and the enemy, the ship moved with D, a mirror laid with a
// left click, Escape for the menu, RETRY GAME; another tab brought to the
// front during play, which opens the menu; the sound, which starts with
// the first click, and the page's Sound button and M; full screen, whose Escape
// never reaches the game; a gamepad as the browser's Gamepad API shows
// one; EXIT GAME and the page's offer to play again. Screenshots of each step go to the
// artefacts folder.
//
//   node tests/web/browser_test.mjs WEB_DIR ARTEFACTS_DIR
import { mkdirSync } from 'node:fs';
import { kColours } from './area.mjs';
import { firstFrame, framesShown, startSession } from './browser.mjs';
import {
  Checks, capture as captureTo, kButtons, kEnemyBand, kHitCounter, kLowerButton,
  kLowerButtonCentre, kTitleWord, kUpperButton, kUpperButtonCentre, pagePoint, shipIn, sleep,
  waitFrames, xOf,
} from './game_page.mjs';

const [webDir, artefacts] = process.argv.slice(2);
if (!webDir || !artefacts) {
  console.error('usage: node browser_test.mjs WEB_DIR ARTEFACTS_DIR');
  process.exit(2);
}
mkdirSync(artefacts, { recursive: true });

// The whole test's own limit: a hung browser fails it instead of CI.
const kTestLimitMs = 120000;
// How long the player looks at another tab.
const kAwayMs = 500;
const checks = new Checks(artefacts, kTestLimitMs);
const check = checks.check.bind(checks);
const fail = checks.fail.bind(checks);
const capture = (page, name) => captureTo(page, artefacts, name);

let session;
checks.cleanUp = async () => {
  if (session) await session.close();
};

async function clickArea(page, x, y) {
  const at = await pagePoint(page, x, y);
  await page.mouse.move(at.x, at.y);
  await waitFrames(page, 3);
  await page.mouse.down();
  await waitFrames(page, 3);
  await page.mouse.up();
  await waitFrames(page, 3);
}

// Runs in the page before its scripts: navigator.getGamepads answers with a
// standard-mapping pad the test moves, as a browser shows a real one.
function installFakePad() {
  const pad = {
    id: 'Test pad (STANDARD GAMEPAD)', index: 0, mapping: 'standard', connected: false,
    timestamp: 0, axes: [0, 0, 0, 0],
    buttons: Array.from({ length: 17 }, () => ({ pressed: false, touched: false, value: 0 })),
  };
  const touch = () => { pad.timestamp = performance.now(); };
  navigator.getGamepads = () => [pad.connected ? pad : null, null, null, null];
  window.fakePad = {
    connect() {
      pad.connected = true;
      touch();
      const event = new Event('gamepadconnected');
      Object.defineProperty(event, 'gamepad', { value: pad });
      window.dispatchEvent(event);
    },
    axis(i, value) { pad.axes[i] = value; touch(); },
    button(i, down) { pad.buttons[i] = { pressed: down, touched: down, value: down ? 1 : 0 }; touch(); },
  };
}

async function main() {
  session = await startSession(webDir, { beforeScripts: installFakePad });
  const { page, errors } = session;
  await waitFrames(page, 10);

  // The title: PRAVONEL in light blue, START GAME and EXIT GAME in yellow.
  const title = await capture(page, '1-title');
  check(title.count(kColours.lightBlue, ...kTitleWord) > 200, 'the title is drawn in light blue');
  check(title.count(kColours.yellow, ...kUpperButton) > 200, 'START GAME is drawn in yellow');
  check(title.count(kColours.yellow, ...kLowerButton) > 200, 'EXIT GAME is drawn in yellow');
  // Chromium under automation lets a page play before any click, so only
  // the page's audio being there is told before it.
  const audioBefore = await page.evaluate(() => Module.audioState());
  check(audioBefore !== 'none', `the game opened the page's audio (${audioBefore})`);

  await clickArea(page, ...kUpperButtonCentre);
  await waitFrames(page, 30);
  const audioAfter = await page.evaluate(() => Module.audioState());
  check(audioAfter === 'running', `the sound runs after the first click (${audioAfter})`);
  const soundLabel = () => page.$eval('#sound', (button) => button.textContent);
  await page.click('#sound');
  await waitFrames(page, 2);
  check(await soundLabel() === 'Sound: off', 'the Sound button mutes the game');
  await page.keyboard.press('KeyM');
  await waitFrames(page, 3);
  check(await soundLabel() === 'Sound: on', 'M unmutes it, and the button shows so');
  const stage = await capture(page, '2-stage');
  check(stage.count(kColours.yellow, ...kButtons) === 0, 'START GAME left the title');
  check(stage.countTinted(kColours.red, ...kHitCounter) > 40, 'the red hit counter is drawn');
  check(stage.lit(...kEnemyBand) > 300, 'the enemy is drawn at the top');
  const shipBefore = shipIn(stage);
  check(shipBefore !== null && Math.abs(shipBefore.x - 320) < 20, 'the ship starts at the middle');

  await page.keyboard.down('KeyD');
  await waitFrames(page, 20);
  await page.keyboard.up('KeyD');
  await waitFrames(page, 2);
  const moved = await capture(page, '3-moved');
  const shipAfter = shipIn(moved, 200, 560);
  check(shipAfter !== null && shipAfter.x > shipBefore.x + 20, `D moved the ship right (x ${xOf(shipBefore)} -> ${xOf(shipAfter)})`);

  // A mirror across the ship's aim: aim up, release the left button.
  const before = await capture(page, '4-before-mirror');
  await clickArea(page, shipAfter.x, 200);
  const mirror = await capture(page, '4-mirror');
  const near = [shipAfter.x - 60, 360, shipAfter.x + 60, 470];
  check(mirror.differs(before, ...near) > 100, 'a left click laid a mirror by the ship');

  await page.keyboard.press('Escape');
  await waitFrames(page, 10);
  const paused = await capture(page, '5-pause-menu');
  check(paused.count(kColours.yellow, ...kUpperButton) > 200, 'Escape opened the menu: RETRY GAME');
  check(paused.count(kColours.yellow, ...kLowerButton) > 200, 'Escape opened the menu: EXIT GAME');

  await clickArea(page, ...kUpperButtonCentre);
  await waitFrames(page, 10);
  const retried = await capture(page, '6-retry');
  check(retried.count(kColours.yellow, ...kButtons) === 0, 'RETRY GAME closed the menu');
  const shipAgain = shipIn(retried);
  check(shipAgain !== null && Math.abs(shipAgain.x - 320) < 20, 'RETRY GAME put the ship back at the start');
  check(retried.countTinted(kColours.red, ...kHitCounter) > 40, 'the new game has its hit counter');

  // Another tab brought to the front hides the game's tab during play;
  // back on it, the pause menu is open, as Escape would have opened it.
  const other = await session.browser.newPage();
  await other.bringToFront();
  check(await page.evaluate(() => document.hidden), "another tab in front hides the game's");
  await sleep(kAwayMs);
  await page.bringToFront();
  check(await page.evaluate(() => !document.hidden), "the game's tab brought back shows");
  await other.close();
  await waitFrames(page, 10);
  const away = await capture(page, '6-away');
  check(away.count(kColours.yellow, ...kUpperButton) > 200, 'the hidden tab opened the pause menu: RETRY GAME');
  check(away.count(kColours.yellow, ...kLowerButton) > 200, 'the hidden tab opened the pause menu: EXIT GAME');
  await page.keyboard.press('Escape');
  await waitFrames(page, 10);
  const resumed = await capture(page, '6-away-resumed');
  check(resumed.count(kColours.yellow, ...kButtons) === 0, 'Escape closed the menu the hidden tab opened');

  // Full screen through the page's button; there Escape only leaves full
  // screen and never reaches the game, and pressed again it does.
  await page.click('#fullscreen');
  await page.waitForFunction(() => document.fullscreenElement === document.getElementById('stage'),
                             { timeout: 5000 });
  await waitFrames(page, 5);
  const full = await (await page.$('#canvas')).boundingBox();
  const viewport = page.viewport();
  check(Math.abs(full.width / full.height - 4 / 3) < 0.01 &&
        (Math.abs(full.width - viewport.width) < 2 || Math.abs(full.height - viewport.height) < 2),
        `full screen fills the screen with the game's shape (${full.width} x ${full.height})`);
  await capture(page, '7-fullscreen');
  await page.keyboard.press('Escape');
  await waitFrames(page, 10);
  check(await page.evaluate(() => document.fullscreenElement === null), 'Escape left full screen');
  const afterLeaving = await capture(page, '7-fullscreen-left');
  check(afterLeaving.count(kColours.yellow, ...kButtons) === 0,
        'the Escape that left full screen did not open the menu');
  await waitFrames(page, 40);  // past the moment that belongs to leaving full screen
  await page.keyboard.press('Escape');
  await waitFrames(page, 10);
  const escAgain = await capture(page, '7-escape-again');
  check(escAgain.count(kColours.yellow, ...kUpperButton) > 200, 'Escape again opened the menu');
  await page.keyboard.press('Escape');
  await waitFrames(page, 10);

  // A gamepad, as the browser's Gamepad API shows one: a standard pad whose
  // left stick is pushed right moves the ship right.
  await page.evaluate(() => window.fakePad.connect());
  await waitFrames(page, 5);
  const padStart = shipIn(await capture(page, '8-pad-before'));
  await page.evaluate(() => window.fakePad.axis(0, 1));
  await waitFrames(page, 20);
  await page.evaluate(() => window.fakePad.axis(0, 0));
  await waitFrames(page, 2);
  const padMoved = shipIn(await capture(page, '8-pad-moved'), 200, 560);
  check(padStart && padMoved && padMoved.x > padStart.x + 20,
        `the pad's left stick moved the ship right (x ${xOf(padStart)} -> ${xOf(padMoved)})`);
  await page.evaluate(() => window.fakePad.button(9, true));
  await waitFrames(page, 3);
  await page.evaluate(() => window.fakePad.button(9, false));
  await waitFrames(page, 10);
  const padMenu = await capture(page, '8-pad-start');
  check(padMenu.count(kColours.yellow, ...kUpperButton) > 200, "the pad's Start opened the menu");

  // EXIT GAME cannot close the tab: the game ends, the page says so and
  // offers a new game, which starts from the title again.
  const exitAt = await pagePoint(page, ...kLowerButtonCentre);
  await page.mouse.move(exitAt.x, exitAt.y);
  await waitFrames(page, 3);
  await page.mouse.down();
  await waitFrames(page, 3);
  await page.mouse.up();  // the game's last frame: nothing to wait for after it
  await page.waitForSelector('#notice:not([hidden])', { timeout: 5000 });
  const ended = await framesShown(page);
  await sleep(300);
  check(await framesShown(page) === ended, 'EXIT GAME ended the game (no frame after it)');
  const notice = await page.$eval('#notice', (n) => n.textContent);
  check(/has ended/.test(notice) && /Play again/.test(notice), `the page says so: "${notice.trim().replace(/\s+/g, ' ')}"`);
  await capture(page, '9-ended');
  await Promise.all([page.waitForNavigation(), page.click('#notice-button')]);
  await firstFrame(page);
  await waitFrames(page, 10);
  const again = await capture(page, '9-play-again');
  check(again.count(kColours.yellow, ...kUpperButton) > 200, 'Play again shows the title');

  check(errors.length === 0, `no error on the page${errors.length ? ': ' + errors.join('; ') : ''}`);
  await checks.finish('browser test passed');
}

main().catch((error) => fail(error.stack || String(error)));
