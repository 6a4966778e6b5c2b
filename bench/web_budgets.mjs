// The browser build against its budgets, in headless chromium on this
// machine; exits with status 1 when one is broken:
//  - what a visitor downloads: every file of the folder (the page loads
//    some, its service worker keeps them all), each compressed with
//    gzip -9, at most 2.5 MB;
//  - the first title frame at most 400 ms after the page's navigation
//    started (median of fresh loads: no HTTP cache, no service worker),
//    since a link is often opened on a phone; the music comes after it;
//  - the game's speed within 2 % of 62.5 frames a second of wall time;
//  - the links the page makes of two committed demos: the full clear in
//    2,000 characters (a chat message), 3,000 frames of a mouse moved
//    every frame (mouse_run) in 8,000 (what every address bar takes).
//   node bench/web_budgets.mjs WEB_DIR [LOADS]
import { execFileSync } from 'node:child_process';
import { readFileSync, readdirSync, statSync } from 'node:fs';
import { join } from 'node:path';
import { kColours } from '../tests/web/area.mjs';
import { framesShown, launchChromium, serve } from '../tests/web/browser.mjs';
import { kTitleWord } from '../tests/web/title.mjs';

const [webDir, loadsArg] = process.argv.slice(2);
if (!webDir) {
  console.error('usage: node bench/web_budgets.mjs WEB_DIR [LOADS]');
  process.exit(2);
}
const loads = Number(loadsArg || 5);
const kDownloadBudgetBytes = 2.5e6;
const kTitleBudgetMs = 400;
const kDemos = new URL('../tests/demos/', import.meta.url).pathname;
const kLinkGoals = [['full_clear', 2000], ['mouse_run', 8000]];
const kGameRate = 62.5;
const kRateToleranceShare = 0.02;
const kRateSeconds = 10;
const kTitleLimitMs = 30000;
// Room for the largest file's compressed bytes (the data is a few MB).
const kMaxFileBytes = 256 * 1024 * 1024;

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor((values.length - 1) / 2)];
const mb = (bytes) => (bytes / 1e6).toFixed(2);
let broken = 0;
function verdict(ok) {
  if (!ok) broken += 1;
  return ok ? 'met' : 'BROKEN';
}

// Runs in the page before its scripts. The game draws in the page's
// animation frames; right after each callback that showed a new game frame
// (the drawing is still there to read), the canvas's title word is looked
// at until PRAVONEL is drawn in its light blue, and the time is kept.
function watchForTitle(word, colour, share) {
  const [x0, y0, x1, y1] = word;
  const width = x1 - x0;
  const height = y1 - y0;
  const probe = document.createElement('canvas');
  probe.width = width;
  probe.height = height;
  const context = probe.getContext('2d', { willReadFrequently: true });
  let seen = 0;
  window.titleShownAt = null;
  const original = window.requestAnimationFrame.bind(window);
  window.requestAnimationFrame = (callback) => original((time) => {
    callback(time);
    if (window.titleShownAt !== null || !window.Module || !Module.framesShown) return;
    const frames = Module.framesShown();
    if (frames === seen) return;
    seen = frames;
    context.clearRect(0, 0, width, height);
    context.drawImage(document.getElementById('canvas'), x0, y0, width, height, 0, 0, width, height);
    const pixels = context.getImageData(0, 0, width, height).data;
    let lit = 0;
    for (let i = 0; i < pixels.length; i += 4) {
      const off = Math.abs(pixels[i] - colour[0]) + Math.abs(pixels[i + 1] - colour[1]) +
                  Math.abs(pixels[i + 2] - colour[2]);
      if (off <= 40) lit += 1;
    }
    if (lit > share * width * height) window.titleShownAt = performance.now();
  });
}
// The share of the word's rectangle its light blue covers when drawn
// (9.5 % at the canvas's own 640 x 480); a blank or half-drawn frame has less.
const kTitleShare = 0.02;

// 1. The download, as a web host compresses it.
const files = readdirSync(webDir).filter((name) => statSync(join(webDir, name)).isFile()).sort();
const sizes = files.map((name) => [name, execFileSync('gzip', ['-9', '-c', join(webDir, name)], { maxBuffer: kMaxFileBytes }).length]);
const total = sizes.reduce((sum, [, size]) => sum + size, 0);
const largest = [...sizes].sort((a, b) => b[1] - a[1]).slice(0, 3)
  .map(([name, size]) => `${name} ${size}`).join(', ');
console.log(`download, gzip -9: ${total} bytes (${mb(total)} MB) in ${files.length} files ` +
            `(${largest}, ...); budget ${mb(kDownloadBudgetBytes)} MB: ${verdict(total <= kDownloadBudgetBytes)}`);

const server = await serve(webDir);
const chromium = await launchChromium();
try {
  // 2. The first title frame of fresh loads.
  const starts = [];
  let page;
  for (let i = 0; i < loads; i += 1) {
    if (page) await page.close();
    page = await chromium.browser.newPage();
    await page.setCacheEnabled(false);
    await page.setBypassServiceWorker(true);
    await page.setViewport({ width: 1000, height: 800 });
    await page.evaluateOnNewDocument(watchForTitle, kTitleWord, kColours.lightBlue, kTitleShare);
    await page.goto(server.url);
    await page.waitForFunction(() => window.titleShownAt !== null, { timeout: kTitleLimitMs });
    starts.push(await page.evaluate(() => window.titleShownAt));
    // The page registers the service worker once the game has started, and
    // the worker then fetches the whole build: a one-time cost of the first
    // visit, which must not fall on the next load or on the speed measured.
    await page.waitForFunction(async () => {
      const registration = await navigator.serviceWorker.getRegistration();
      return registration && registration.active && registration.active.state === 'activated';
    }, { polling: 200, timeout: kTitleLimitMs });
  }
  const title = median(starts);
  console.log(`first title frame after navigation start: median ${title.toFixed(0)} ms of ${loads} fresh loads ` +
              `(${starts.map((ms) => ms.toFixed(0)).join(', ')}); budget ${kTitleBudgetMs} ms: ` +
              `${verdict(title <= kTitleBudgetMs)}`);

  // 3. The game's speed on the title, in its own frame counter.
  const frames0 = await framesShown(page);
  const t0 = await page.evaluate(() => performance.now());
  await new Promise((resolve) => setTimeout(resolve, kRateSeconds * 1000));
  const frames1 = await framesShown(page);
  const t1 = await page.evaluate(() => performance.now());
  const rate = (frames1 - frames0) / ((t1 - t0) / 1000);
  const off = (rate - kGameRate) / kGameRate;
  console.log(`game frames per second over ${kRateSeconds} s: ${rate.toFixed(2)} ` +
              `(${off >= 0 ? '+' : ''}${(100 * off).toFixed(2)} % from ${kGameRate}); ` +
              `budget within ${100 * kRateToleranceShare} %: ${verdict(Math.abs(off) <= kRateToleranceShare)}`);

  // 4. The links the page makes, as its Replays panel does, of the
  // committed demos.
  for (const [name, goal] of kLinkGoals) {
    const bytes = [...readFileSync(`${kDemos}/${name}.dem`)];
    const link = await page.evaluate((demo) => {
      Module.FS.writeFile('/tmp/link-length.dem', Uint8Array.from(demo));
      return Module.ccall('pravonel_share', 'string', ['string'], ['/tmp/link-length.dem']) ||
             Module.ccall('pravonel_problem', 'string', [], []);
    }, bytes);
    const made = link.includes('#r1.');
    console.log(`link of ${name}.dem (${bytes.length} bytes): ${made ? link.length : link} characters ` +
                `with this page's address; goal ${goal}: ${verdict(made && link.length <= goal)}`);
  }
} finally {
  await chromium.close();
  server.stop();
}
if (broken) {
  console.error(`web_budgets: ${broken} budget(s) broken`);
  process.exit(1);
}
