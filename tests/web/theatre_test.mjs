// A replay watched like a film in Debian's chromium, opened from a link:
//  1. the committed full clear made into a link by the page's own game,
//     then opened in a new tab: the replay plays, and its control bar lies
//     over the bottom of the picture (the timeline, watched part light
//     blue, the rest grey);
//  2. a mouse click a quarter along the timeline goes there: the watched
//     part is then about a quarter of the line;
//  3. Space pauses: the picture above the bar stops (two reads 500 ms
//     apart are the same), and the page does not scroll;
//  4. on an emulated touch screen, the touch controls show only their
//     pause button (no ship to move); a tap three quarters along the
//     timeline goes there, still paused; a finger dragged along its left
//     half (where the stick would be) takes the watched part with it; a tap
//     on play/pause plays on: the picture moves again;
//  5. paused again, a tap on PLAY FROM HERE hands the game to the player:
//     no replay is on screen, the page offers nothing (the replay did not
//     end), the touch controls are the ship's again, and Left moves the ship.
// Screenshots of each step go to the artefacts folder.
//
//   node tests/web/theatre_test.mjs WEB_DIR ARTEFACTS_DIR
import { mkdirSync, readFileSync } from 'node:fs';
import { kColours } from './area.mjs';
import { launchChromium, openGame, serve } from './browser.mjs';
import { Checks, capture as captureTo, pagePoint, sleep, waitFrames } from './game_page.mjs';

const [webDir, artefacts] = process.argv.slice(2);
if (!webDir || !artefacts) {
  console.error('usage: node tests/web/theatre_test.mjs WEB_DIR ARTEFACTS_DIR');
  process.exit(2);
}
mkdirSync(artefacts, { recursive: true });

const kLimitMs = 3 * 60 * 1000;
const kDemo = new URL('../demos/full_clear.dem', import.meta.url).pathname;
const kDemoInGame = '/tmp/full_clear.dem';

// The bar on the 640 x 480 area: the timeline from x 12 to 628, y 438 to
// 446 (read along its middle rows, between the marks' and the knob's
// ends), the play/pause button at its lower left, and the picture above.
const kLineLeft = 12;
const kLineWidth = 616;
const kLineRows = [kLineLeft, 440, kLineLeft + kLineWidth, 444];
const kLineY = 442;
const kPlayButton = [26, 465];
const kPlayFromHere = [500, 465];
const kOnPicture = [320, 240];  // a tap there only wakes the bar
const kShipRows = [0, 200, 640, 430];  // below the enemy, above the bar
const kMoveFrames = 20;  // the ship goes 3 pixels a frame
const kPicture = [0, 0, 640, 430];
const kUnwatched = [90, 90, 100];
const kLineShown = 0.8;   // of the line's pixels, light blue or grey: the bar shows
const kSeekSlack = 0.04;  // of the line: where a seek lands, give or take
const kStillMs = 500;
const kDragSteps = 6;

const checks = new Checks(artefacts, kLimitMs);
const check = (ok, what) => checks.check(ok, what);
const capture = (page, name) => captureTo(page, artefacts, `theatre-${name}`);

let server;
let chromium;
checks.cleanUp = async () => {
  if (chromium) await chromium.close();
  if (server) server.stop();
  chromium = server = null;
};

// The timeline as drawn: how much of it shows (light blue or grey, against
// its whole length), and the watched part's share of what shows.
function timeline(area) {
  const watched = area.count(kColours.lightBlue, ...kLineRows);
  const rest = area.count(kUnwatched, ...kLineRows);
  let whole = 0;
  area.each(...kLineRows, () => { whole += 1; });
  return { shown: (watched + rest) / whole, along: watched + rest ? watched / (watched + rest) : 0 };
}
const percent = (share) => `${(share * 100).toFixed(1)} %`;
const lineX = (share) => kLineLeft + kLineWidth * share;

async function clickAt(page, x, y) {
  const at = await pagePoint(page, x, y);
  await page.mouse.move(at.x - 10, at.y - 10);
  await page.mouse.move(at.x, at.y);
  await waitFrames(page, 3);
  await page.mouse.down();
  await waitFrames(page, 3);
  await page.mouse.up();
  await waitFrames(page, 3);
}

// A finger put down at `from` on the timeline and dragged to `to` (shares
// of the line), a few steps a frame or two apart, then lifted.
async function dragAlong(page, from, to) {
  let at = await pagePoint(page, lineX(from), kLineY);
  const finger = await page.touchscreen.touchStart(at.x, at.y);
  for (let step = 1; step <= kDragSteps; step += 1) {
    at = await pagePoint(page, lineX(from + ((to - from) * step) / kDragSteps), kLineY);
    await finger.move(at.x, at.y);
    await waitFrames(page, 2);
  }
  await finger.end();
  await waitFrames(page, 3);
}

const shownStyle = (page, selector) => page.$eval(selector, (e) => getComputedStyle(e).display !== 'none');

async function tapAt(page, x, y) {
  const at = await pagePoint(page, x, y);
  const finger = await page.touchscreen.touchStart(at.x, at.y);
  await finger.end();
  await waitFrames(page, 3);
}

// Two reads of the canvas `kStillMs` apart: the picture's pixels that
// changed between them.
async function pictureChanges(page, name) {
  const before = await capture(page, `${name}-a`);
  await sleep(kStillMs);
  const after = await capture(page, `${name}-b`);
  return after.differs(before, ...kPicture);
}

// The committed demo handed to the game on a page at its title, which
// makes its link (a link points at the page that made it).
async function linkOfDemo(errors) {
  const { page } = await openGame(chromium.browser, `${server.url}?lang=en`, { errors });
  const bytes = Array.from(readFileSync(kDemo));
  const link = await page.evaluate((path, data) => {
    Module.FS.writeFile(path, Uint8Array.from(data));
    return Module.ccall('pravonel_share', 'string', ['string'], [path]);
  }, kDemoInGame, bytes);
  await page.close();
  return link;
}

async function main() {
  server = await serve(webDir);
  chromium = await launchChromium();
  const errors = [];
  const link = await linkOfDemo(errors);
  if (!link.startsWith(`${server.url}#r1.`)) await checks.fail(`the game made no link of the demo: '${link}'`);

  // 1. The link opened: the replay plays, under its bar.
  const address = `${server.url}?lang=en${link.slice(link.indexOf('#'))}`;
  const { page } = await openGame(chromium.browser, address, { errors, touch: true, title: false });
  await page.waitForFunction(() => window.pravonelLinks && window.pravonelLinks().playing,
                             { polling: 100, timeout: 30000 })
    .catch(() => checks.fail(`the link's replay did not start: ${JSON.stringify(errors)}`));
  await waitFrames(page, 60);
  const playing = await pictureChanges(page, '1-playing');
  check(playing > 100, `the link's replay plays (${playing} pixels of the picture changed in ${kStillMs} ms)`);
  const centre = await pagePoint(page, 320, 240);
  await page.mouse.move(centre.x, centre.y);
  await page.mouse.move(centre.x + 10, centre.y + 10);
  await waitFrames(page, 3);
  const opened = timeline(await capture(page, '1-bar'));
  check(opened.shown > kLineShown, `the bar shows its timeline (${percent(opened.shown)} of the line drawn)`);
  check(opened.along < 0.2, `near the replay's start (${percent(opened.along)} watched)`);

  // 2. A click a quarter along the timeline.
  await clickAt(page, lineX(0.25), kLineY);
  const quarter = timeline(await capture(page, '2-quarter'));
  check(Math.abs(quarter.along - 0.25) < kSeekSlack,
        `a click a quarter along the timeline went there (${percent(quarter.along)} watched)`);

  // 3. Space pauses: the picture stops.
  const scrolled = await page.evaluate(() => window.scrollY);
  await page.keyboard.down('Space');
  await waitFrames(page, 3);
  await page.keyboard.up('Space');
  await waitFrames(page, 3);
  const paused = await pictureChanges(page, '3-paused');
  check(paused === 0, `Space paused the replay (${paused} pixels of the picture changed in ${kStillMs} ms)`);
  check(await page.evaluate(() => window.scrollY) === scrolled, 'Space did not scroll the page');

  // 4. By touch: a tap wakes the bar (and shows the touch controls), a tap
  // three quarters along the timeline goes there (still paused), a drag
  // along the left half takes it along, a tap on play/pause plays on.
  await tapAt(page, ...kOnPicture);
  check(await shownStyle(page, '#touch-pause') && !(await shownStyle(page, '#touch-stick')) &&
        !(await shownStyle(page, '#touch-slow')),
        'watching, the touch controls show only their pause button');
  await tapAt(page, lineX(0.75), kLineY);
  await waitFrames(page, 5);
  const tapped = await capture(page, '4-three-quarters');
  const threeQuarters = timeline(tapped);
  check(Math.abs(threeQuarters.along - 0.75) < kSeekSlack,
        `a tap three quarters along the timeline went there (${percent(threeQuarters.along)} watched)`);
  const stillPaused = await pictureChanges(page, '4-still-paused');
  check(stillPaused === 0, `and the replay stays paused (${stillPaused} pixels changed)`);
  await dragAlong(page, 0.1, 0.4);
  const dragged = timeline(await capture(page, '4-dragged'));
  check(Math.abs(dragged.along - 0.4) < kSeekSlack,
        `a finger dragged along the timeline's left half from 10 % to 40 % took it there (${percent(dragged.along)} watched)`);
  await tapAt(page, ...kPlayButton);
  const resumed = await pictureChanges(page, '5-resumed');
  check(resumed > 100, `a tap on play/pause plays on (${resumed} pixels of the picture changed in ${kStillMs} ms)`);
  const later = timeline(await capture(page, '5-bar'));
  check(later.along > dragged.along, `the timeline moves on (${percent(later.along)} watched)`);

  // 5. Taken over by touch.
  await tapAt(page, ...kOnPicture);
  await tapAt(page, ...kPlayButton);
  await tapAt(page, ...kOnPicture);
  await tapAt(page, ...kPlayFromHere);
  await waitFrames(page, 10);
  check(await page.evaluate(() => Module._pravonel_watching()) === 0,
        'a tap on PLAY FROM HERE handed the game to the player');
  const ended = await page.waitForFunction(() => window.pravonelLinks().playing === null,
                                           { polling: 100, timeout: 5000 }).then(() => true, () => false);
  await sleep(1000);
  check(ended && await page.$eval('#link-offer', (offer) => offer.hidden),
        'the page stopped following the link\'s replay and offers nothing');
  await tapAt(page, ...kOnPicture);
  check(await shownStyle(page, '#touch-stick') && await shownStyle(page, '#touch-slow'),
        'the touch controls are the ship\'s again');
  const before = await capture(page, '6-taken-over');
  await page.keyboard.down('ArrowLeft');
  await waitFrames(page, kMoveFrames);
  await page.keyboard.up('ArrowLeft');
  await waitFrames(page, 3);
  const moved = (await capture(page, '6-moved')).differs(before, ...kShipRows);
  check(moved > 100, `the player's Left moves the ship (${moved} pixels of its rows changed)`);

  check(errors.length === 0, `no error on the page${errors.length ? ': ' + errors.join('; ') : ''}`);
  await checks.finish('theatre test passed');
}

main().catch((error) => checks.fail(error.stack || String(error)));
