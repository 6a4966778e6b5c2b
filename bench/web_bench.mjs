// The browser build's figures in headless chromium on this machine:
// the time from page load to the first title frame (median of fresh loads,
// nothing cached), and the game's frames per second of wall time over ten
// seconds (goal: within 2 % of 62.5).
//   node bench/web_bench.mjs WEB_DIR [LOADS]
import { firstFrame, framesShown, launchChromium, serve } from '../tests/web/browser.mjs';

const [webDir, loadsArg] = process.argv.slice(2);
const loads = Number(loadsArg || 5);
const kRateSeconds = 10;
const kGameRate = 62.5;

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor((values.length - 1) / 2)];

const server = await serve(webDir);
const chromium = await launchChromium();
try {
  const starts = [];
  for (let i = 0; i < loads; i += 1) {
    const page = await chromium.browser.newPage();
    await page.setCacheEnabled(false);
    await page.setViewport({ width: 1000, height: 800 });
    await page.goto(server.url);
    await firstFrame(page);
    // The first frame is on screen at the next animation frame; the page's
    // clock counts from the start of the navigation.
    starts.push(await page.evaluate(() => new Promise((resolve) =>
      requestAnimationFrame(() => resolve(performance.now())))));
    if (i < loads - 1) await page.close();
  }
  console.log(`first title frame after page load: median ${median(starts).toFixed(0)} ms ` +
              `(${starts.map((ms) => ms.toFixed(0)).join(', ')}; goal 1500 ms)`);

  const [page] = (await chromium.browser.pages()).slice(-1);
  const frames0 = await framesShown(page);
  const t0 = await page.evaluate(() => performance.now());
  await new Promise((resolve) => setTimeout(resolve, kRateSeconds * 1000));
  const frames1 = await framesShown(page);
  const t1 = await page.evaluate(() => performance.now());
  const rate = (frames1 - frames0) / ((t1 - t0) / 1000);
  const off = (100 * (rate - kGameRate)) / kGameRate;
  console.log(`game frames per second over ${kRateSeconds} s: ${rate.toFixed(2)} ` +
              `(${off >= 0 ? '+' : ''}${off.toFixed(2)} % from ${kGameRate}; goal within 2 %)`);
} finally {
  await chromium.close();
  server.stop();
}
