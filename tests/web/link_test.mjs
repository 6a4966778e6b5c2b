// Replay links in Debian's chromium, as players pass them on:
//  1. a game played and retried is kept; on the Replays panel its "Copy
//     link" puts a link to the page on the clipboard, and its QR code
//     (drawn by the page's npm library) reads back, with jsQR from npm,
//     as the same link; the page loaded again, the game's own REPLAYS
//     screen, opened from its title, copies it with C;
//  2. a fresh browser profile opens the link: the replay plays as soon as
//     the title shows, reaches the stage, passes every checkpoint to its
//     end, and the page offers the game; the replay is not kept until the
//     player asks, and kept it is the first browser's file, byte for byte;
//  3. links that cannot be played (cut short, a character changed, of
//     another format, not base64) each get a message naming what is wrong,
//     and the game plays on.
//   node tests/web/link_test.mjs WEB_DIR ARTEFACTS
import { mkdirSync } from 'node:fs';
import jsQR from 'jsqr';
import { kColours } from './area.mjs';
import { firstFrame, launchChromium, serve } from './browser.mjs';
import {
  Checks, capture as captureTo, kHitCounter, kUpperButtonCentre, pagePoint, sleep, waitFrames,
} from './game_page.mjs';
import { waitForTitle } from './title.mjs';

const [webDir, artefacts] = process.argv.slice(2);
if (!webDir || !artefacts) {
  console.error('usage: node tests/web/link_test.mjs WEB_DIR ARTEFACTS');
  process.exit(2);
}
mkdirSync(artefacts, { recursive: true });

const kLimitMs = 4 * 60 * 1000;
const kReplays = '/home/web_user/.local/share/pravonel/replays';
const kPlayFrames = 400;
const kReplaysButton = [500, 462];  // REPLAYS on the title
const kFirstRow = [320, 122];       // the first kept replay on its list
const kWatchLimitMs = 60000;

const checks = new Checks(artefacts, kLimitMs);
const check = (ok, what) => checks.check(ok, what);
const fail = (message) => checks.fail(message);
const capture = (page, name) => captureTo(page, artefacts, name);

let server;
const browsers = [];
checks.cleanUp = async () => {
  for (const browser of browsers.splice(0)) await browser.close();
  if (server) server.stop();
  server = null;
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

async function pressKey(page, key) {
  await page.keyboard.down(key);
  await waitFrames(page, 3);
  await page.keyboard.up(key);
  await waitFrames(page, 3);
}

async function freshBrowser() {
  const chromium = await launchChromium();
  browsers.push(chromium);
  await chromium.browser.defaultBrowserContext()
    .overridePermissions(server.url, ['clipboard-read', 'clipboard-write', 'clipboard-sanitized-write']);
  return chromium;
}

async function openPage(chromium, address, errors) {
  const page = await chromium.browser.newPage();
  await page.setViewport({ width: 1000, height: 800 });
  page.on('pageerror', (error) => errors.push(error.message));
  await page.goto(address);
  await firstFrame(page);
  return page;
}

const clipboard = (page) => page.evaluate(() => navigator.clipboard.readText());
const noticeText = (page) => page.$eval('#notice', (notice) => (notice.hidden ? '' : notice.textContent));

// The QR code's image as pixels, read in the page, decoded here.
async function readQr(page) {
  await page.waitForSelector('.replay-qr img', { timeout: 10000 });
  const image = await page.$eval('.replay-qr img', async (img) => {
    await img.decode();
    const canvas = document.createElement('canvas');
    canvas.width = img.naturalWidth;
    canvas.height = img.naturalHeight;
    const context = canvas.getContext('2d');
    context.drawImage(img, 0, 0);
    const { data, width, height } = context.getImageData(0, 0, canvas.width, canvas.height);
    return { data: Array.from(data), width, height };
  });
  const code = jsQR(Uint8ClampedArray.from(image.data), image.width, image.height);
  return code ? code.data : null;
}

// 1. A kept game's link, from the panel and from the game's REPLAYS.
async function shareAKeptGame(errors) {
  const chromium = await freshBrowser();
  const page = await openPage(chromium, `${server.url}?lang=en`, errors);
  if (!(await waitForTitle(page))) await fail('the game did not show its title');
  await clickArea(page, ...kUpperButtonCentre);
  await page.keyboard.down('ArrowLeft');
  await waitFrames(page, kPlayFrames);
  await page.keyboard.up('ArrowLeft');
  await pressKey(page, 'Escape');
  await waitFrames(page, 10);
  await clickArea(page, ...kUpperButtonCentre);  // RETRY GAME: the first game is kept
  await waitFrames(page, 10);
  const kept = await page.evaluate((dir) => Module.FS.readdir(dir).filter((n) => n.endsWith('.dem')), kReplays);
  check(kept.length === 1, `the retried game is kept (${kept.join(', ')})`);
  const keptBytes = await page.evaluate((path) => Array.from(Module.FS.readFile(path)), `${kReplays}/${kept[0]}`);

  await page.click('#replays-button');
  await page.click('#replays-list .replay-copy-link');
  await page.waitForFunction(() => document.querySelector('#replays-list .replay-copy-link').textContent !== 'Copy link',
                             { timeout: 10000 });
  const copied = await clipboard(page);
  check(copied.startsWith(`${server.url}#r1.`), `"Copy link" puts the page's link on the clipboard (${copied.length} characters)`);
  await page.click('#replays-list .replay-qr-button');
  const read = await readQr(page);
  check(read === copied, `the QR code reads as the same link (${read ? read.length : 'nothing'} characters)`);
  await page.screenshot({ path: `${artefacts}/link-1-panel.png`, fullPage: true });
  await page.click('#replays-close');

  // The game's own REPLAYS screen: C over the first row copies its link.
  // The retried game is on screen, and a stage has no way back to the title
  // but a clear: the page is loaded again, once the kept game is saved, and
  // REPLAYS is opened from its title.
  await page.waitForFunction(() => Module.storageState().settled, { polling: 100, timeout: 30000 });
  await page.reload();
  await firstFrame(page);
  if (!(await waitForTitle(page))) await fail('after a reload the game did not show its title');
  await page.evaluate(() => navigator.clipboard.writeText(''));
  await clickArea(page, ...kReplaysButton);
  const row = await pagePoint(page, ...kFirstRow);
  await page.mouse.move(row.x, row.y);
  await waitFrames(page, 3);
  await pressKey(page, 'KeyC');
  await capture(page, 'link-2-replays-copied');
  await page.waitForFunction(() => navigator.clipboard.readText().then((text) => text !== ''),
                             { polling: 200, timeout: 10000 }).catch(() => {});
  check(await clipboard(page) === copied, 'C on the game\'s REPLAYS screen copies the same link');
  return { link: copied, keptName: kept[0], keptBytes };
}

// 2. The link opened in a browser that never saw the game.
async function openTheLink(shared, errors) {
  const chromium = await freshBrowser();
  const page = await openPage(chromium, shared.link, errors);
  await page.waitForFunction(() => window.pravonelLinks && window.pravonelLinks().playing,
                             { polling: 100, timeout: 30000 })
    .catch(() => fail(`the link's replay did not start: ${JSON.stringify(errors)}`));
  let stage = false;
  const until = Date.now() + kWatchLimitMs;
  while (!stage && Date.now() < until) {
    const area = await capture(page, 'link-3-watching');
    stage = area.countTinted(kColours.red, ...kHitCounter) > 40;
    if (!stage) await sleep(200);
  }
  check(stage, 'the link\'s replay reaches the stage (its red hit counter)');
  await page.waitForFunction(() => window.pravonelLinks().offered, { polling: 200, timeout: kWatchLimitMs })
    .catch(() => fail('the page offered nothing at the replay\'s end'));
  await page.screenshot({ path: `${artefacts}/link-4-offer.png` });
  const parting = await page.evaluate(() => Module.ccall('pravonel_link_parting', 'string', [], []));
  check(parting === '', `the replay passed every checkpoint to its end (${parting || 'no parting'})`);
  const offer = await page.$eval('#link-offer-text', (p) => p.textContent);
  check(/^That was the replay of a game/.test(offer), `the page offers the game (${offer})`);
  const keptBefore = await page.evaluate((dir) => {
    try { return Module.FS.readdir(dir).filter((n) => n.endsWith('.dem')).length; } catch (e) { return 0; }
  }, kReplays);
  check(keptBefore === 0, 'the replay from the link is not kept unless asked');
  await page.click('#link-keep');
  const keptAfter = await page.evaluate((dir) => Module.FS.readdir(dir).filter((n) => n.endsWith('.dem')), kReplays);
  check(keptAfter.length === 1, `kept when asked (${keptAfter.join(', ')})`);
  const bytes = keptAfter.length
    ? await page.evaluate((path) => Array.from(Module.FS.readFile(path)), `${kReplays}/${keptAfter[0]}`) : [];
  check(JSON.stringify(bytes) === JSON.stringify(shared.keptBytes),
        `the kept replay is the first browser's file, byte for byte (${bytes.length} bytes)`);
  check(keptAfter[0] === shared.keptName, `and has its name (${keptAfter[0]})`);
  await page.click('#link-play');
  check(await page.$eval('#link-offer', (offer) => offer.hidden), 'Play closes the offer, over the title');
  return page;
}

// 3. Links that cannot be played, in one more tab of the same browser.
async function badLinks(link, errors) {
  const chromium = browsers[browsers.length - 1];
  const data = link.slice(link.indexOf('#') + 1);
  const changed = data.slice(0, 20) + (data[20] === 'A' ? 'B' : 'A') + data.slice(21);
  const cases = [
    ['cut short', data.slice(0, Math.floor(data.length / 2)), /cut short|damaged/],
    ['a character changed', changed, /damaged|cut short/],
    ['of another format', `r9.${data.slice(3)}`, /an r9 link; this game reads r1 links/],
    ['not base64', 'r1.AAAA*AAA', /character 5 is '\*'/],
  ];
  for (const [what, fragment, named] of cases) {
    const page = await openPage(chromium, `${server.url}#${fragment}`, errors);
    await page.waitForFunction(() => !document.getElementById('notice').hidden, { polling: 100, timeout: 30000 })
      .catch(() => {});
    // The notice's text as read, its lines and indents made single spaces.
    const said = (await noticeText(page)).replace(/\s+/g, ' ').trim();
    check(said.startsWith('This link cannot be played') && named.test(said) && /link r\d+\./.test(said),
          `a link ${what} is named on the page (${said})`);
    await waitFrames(page, 10);
    check(await page.evaluate(() => Module._pravonel_watching_link()) === 0, `and nothing plays (${what})`);
    await page.close();
  }
}

async function main() {
  server = await serve(webDir);
  const errors = [];
  const shared = await shareAKeptGame(errors);
  await openTheLink(shared, errors);
  await badLinks(shared.link, errors);
  check(errors.length === 0, `no script errors (${errors.join('; ')})`);
  await checks.finish('replay links: every check passed');
}

main().catch((error) => fail(error.stack || String(error)));
