// The page's address and its links, in Debian's chromium (headless, a
// profile and home of the test's own):
//  1. the language links load the page in the other language at once from
//     any moment of the game: the title, play, the pause menu, the options
//     screen, play after the page lost the focus; and so does any other
//     address of the site. The game never holds the page's only thread
//     (a game that waited there for the focus to come back froze the tab);
//  2. ?mute, ?mute=true and ?mute=1 start the game muted; ?mute=false and
//     ?mute=0 do not; a value the page does not know is named in a notice
//     and changes nothing.
// Screenshots go to the artefacts folder.
//
//   node tests/web/address_test.mjs WEB_DIR ARTEFACTS_DIR
import { mkdirSync } from 'node:fs';
import { firstFrame, openGame, startSession } from './browser.mjs';
import { Checks, capture as captureTo, kUpperButtonCentre, pagePoint, waitFrames } from './game_page.mjs';

const [webDir, artefacts] = process.argv.slice(2);
if (!webDir || !artefacts) {
  console.error('usage: node address_test.mjs WEB_DIR ARTEFACTS_DIR');
  process.exit(2);
}
mkdirSync(artefacts, { recursive: true });

// The whole test's own limit: a hung browser fails it instead of CI.
const kTestLimitMs = 120000;
// A link followed must have loaded the next page by then: a frozen tab
// never does.
const kNavigationLimitMs = 5000;
const kOptionsButton = [320, 462];   // OPTIONS on the title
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
  await waitFrames(page, 10);
}

async function pressKey(page, key) {
  await page.keyboard.down(key);
  await waitFrames(page, 3);
  await page.keyboard.up(key);
  await waitFrames(page, 10);
}

// A fresh tab of its own browser context (no storage shared with the
// other cases), at the game's title.
async function openFresh(address, errors) {
  const context = await session.browser.createBrowserContext();
  const { page } = await openGame(context, `${session.server.url}${address}`, { errors });
  return { page, context };
}

const startGame = async (page) => {
  await clickArea(page, ...kUpperButtonCentre);
  await waitFrames(page, 60);
};

// The moments a link is followed from: [name, how the game gets there].
const kMoments = [
  ['the title', async () => {}],
  ['play', startGame],
  ['the pause menu', async (page) => {
    await startGame(page);
    await pressKey(page, 'Escape');
  }],
  ['the options screen', async (page) => clickArea(page, ...kOptionsButton)],
  ['play after the page lost the focus', async (page) => {
    await startGame(page);
    // As when the player clicks into the browser's address bar.
    await page.evaluate(() => window.dispatchEvent(new FocusEvent('blur')));
    await waitFrames(page, 30);
  }],
];

// Follows the link (or goes to the address) and waits for the next page;
// resolves to how long that took, or null when it never came.
async function follow(page, how) {
  const started = Date.now();
  try {
    await Promise.all([page.waitForNavigation({ timeout: kNavigationLimitMs }), how()]);
  } catch (error) {
    return null;
  }
  return Date.now() - started;
}

async function languageLinks(errors) {
  for (const [moment, reach] of kMoments) {
    const { page, context } = await openFresh('?lang=en', errors);
    await reach(page);
    await capture(page, `address-${moment.replace(/\W+/g, '-')}`);
    const took = await follow(page, () => page.click('#lang a[href="?lang=ja"]'));
    // A frozen tab holds its browser's pages: the test ends with it.
    if (took === null) await fail(`from ${moment}, the 日本語 link did not load the page: the tab froze`);
    check(true, `from ${moment}, the 日本語 link loads the page in ${took} ms`);
    await firstFrame(page, kNavigationLimitMs);
    check(new URL(page.url()).search === '?lang=ja', `the page is in Japanese (${page.url()})`);
    const back = await follow(page, () => page.click('#lang a[href="?lang=en"]'));
    check(back !== null, 'and the English link loads it back');
    await context.close();
  }

  const { page, context } = await openFresh('?lang=en', errors);
  await startGame(page);
  const took = await follow(page, () => page.goto(`${session.server.url}LICENSE.txt`));
  if (took === null) await fail('from play, another address of the site did not load: the tab froze');
  check(true, `from play, another address of the site loads in ${took} ms`);
  await context.close();
}

// [address, muted at the start, a notice naming the value].
const kMuteCases = [
  ['?lang=en&mute', true, false],
  ['?lang=en&mute=true', true, false],
  ['?lang=en&mute=1', true, false],
  ['?lang=en&mute=false', false, false],
  ['?lang=en&mute=0', false, false],
  ['?lang=en&mute=OFF', false, false],
  ['?lang=en&mute=maybe', false, true],
];

async function muteAddresses(errors) {
  for (const [address, muted, named] of kMuteCases) {
    const { page, context } = await openFresh(address, errors);
    await waitFrames(page, 10);
    const label = await page.$eval('#sound', (button) => button.textContent);
    check(label === (muted ? 'Sound: off' : 'Sound: on'), `${address} starts ${muted ? 'muted' : 'with the sound on'} (${label})`);
    const notice = await page.$eval('#notice', (n) => (n.hidden ? '' : n.textContent));
    check(named ? notice.includes('mute=maybe') : notice === '',
          `${address}: ${named ? `the page names the value: "${notice}"` : 'no notice'}`);
    await context.close();
  }
}

async function main() {
  session = await startSession(webDir, { address: null });
  const { errors } = session;
  await languageLinks(errors);
  await muteAddresses(errors);
  check(errors.length === 0, `no error on the page${errors.length ? ': ' + errors.join('; ') : ''}`);
  await checks.finish('address test passed');
}

main().catch((error) => fail(error.stack || String(error)));
