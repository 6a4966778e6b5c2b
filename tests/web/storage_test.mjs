// What the player keeps between visits, and replays in and out of the
// page, in Debian's chromium (headless, a profile and home of the test's
// own, kept across a restart of the browser):
//  1. a setting changed on the options screen (mute), the progress of a
//     game ended by RETRY GAME and that game's kept replay are in the
//     browser's storage: they survive a reload and a restart of the
//     browser, and the game reads them back (it starts muted; the next
//     game counts on from the kept games_played);
//  2. a replay downloaded from the page's Replays panel is the kept file,
//     byte for byte, with its checkpoints measured to 1/1024 ('digest: 2'),
//     and both the WebAssembly runner and the native one replay it to
//     them (the desktop's maths library may give a shot's angle another
//     last bit than the browser's; the measured checkpoints do not see it);
//  3. a desktop demo opened through the panel's file input plays on the
//     page; a malformed one and an empty one get their one line on the page;
//  4. a browser that refuses storage (indexedDB.open throws) still plays,
//     and the page says once that nothing is kept;
//  5. damaged records in the storage (a file without its folders, one
//     outside the home folder, one whose timestamp is not a date) are set
//     aside and named once; the rest load and saving goes on;
//  6. a storage that never answers (indexedDB.open silent) holds the
//     game's start at most the page's limit: the title shows, with the
//     notice;
//  7. a storage that answers only after the game started: what it holds is
//     not written over the player's files of this visit, nor are they saved
//     over it; and one that holds nothing (a fresh profile) keeps the
//     visit's files from then on.
// Screenshots go to the artefacts folder.
//
//   node tests/web/storage_test.mjs WEB_DIR ARTEFACTS_DIR NATIVE_RUNNER WASM_RUNNER
// (WASM_RUNNER: pravonel-headless.js, the runner compiled for Node)
import { spawnSync } from 'node:child_process';
import { existsSync, mkdirSync, mkdtempSync, readFileSync, readdirSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { basename, join, resolve } from 'node:path';
import { kColours } from './area.mjs';
import { firstFrame, openGame, privateHomeEnv, startSession } from './browser.mjs';
import {
  Checks, capture as captureTo, kEnemyBand, kHitCounter, kUpperButtonCentre, pagePoint, sleep,
  waitFrames,
} from './game_page.mjs';
import { waitForTitle } from './title.mjs';

const [webDir, artefacts, native, wasm] = process.argv.slice(2);
if (!webDir || !artefacts || !native || !wasm) {
  console.error('usage: node storage_test.mjs WEB_DIR ARTEFACTS_DIR NATIVE_RUNNER WASM_RUNNER');
  process.exit(2);
}
mkdirSync(artefacts, { recursive: true });

// The whole test's own limit: a hung browser fails it instead of CI.
const kTestLimitMs = 240000;
const checks = new Checks(artefacts, kTestLimitMs);
const check = checks.check.bind(checks);
const fail = checks.fail.bind(checks);
const capture = (page, name) => captureTo(page, artefacts, name);

// The game's files in the page (Emscripten's file system).
const kHome = '/home/web_user';
const kSettings = `${kHome}/.config/pravonel/settings.ini`;
const kProgress = `${kHome}/.local/share/pravonel/progress.txt`;
const kReplays = `${kHome}/.local/share/pravonel/replays`;
// Places on the 640 x 480 area.
const kOptionsButton = [320, 462];   // OPTIONS on the title
const kMuteValue = [380, 115];       // the options screen's Mute entry
// Game frames played before the menu: well into the stage, past the
// enemy's first shots (whose angles the two maths libraries may give
// another last bit) and past a checkpoint kept on the way (every 600).
const kPlayFrames = 700;
// How long the page may take to save a change to the browser's storage.
const kSaveLimitMs = 20000;
// The title must show within two seconds of the page, whatever the
// storage does: a silent one may hold the game's start less than that.
const kMostStorageWaitMs = 2000;
// The database the page keeps the home in, and its stores.
const kDatabase = kHome;
const kFilesStore = 'FILE_DATA';
const kAsideStore = 'SET_ASIDE';
const kDownloadLimitMs = 20000;
const kDemos = new URL('../demos/', import.meta.url).pathname;

const top = mkdtempSync(join(tmpdir(), 'pravonel-storage-'));
const profile = join(top, 'browser');
const downloads = join(top, 'downloads');
mkdirSync(profile);
mkdirSync(downloads);

let session;
checks.cleanUp = async () => {
  if (session) await session.close();
  session = null;
  rmSync(top, { recursive: true, force: true });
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

// Opens the game in a new tab, to its title.
const openPage = async (errors, beforeScripts) =>
  (await openGame(session.browser, `${session.server.url}?lang=en`, { errors, beforeScripts })).page;

async function reload(page) {
  await page.reload();
  await firstFrame(page);
  if (!(await waitForTitle(page))) await fail('after a reload the game did not show its title');
}

const storageState = (page) => page.evaluate(() => Module.storageState());

// Waits until every change so far is in the browser's storage.
const waitSaved = (page) => page.waitForFunction(() => Module.storageState().settled,
                                                 { polling: 100, timeout: kSaveLimitMs });

// Every file of the game's home as { path: base64 }, read in the page.
const homeFiles = (page) => page.evaluate((home) => {
  const out = {};
  const walk = (dir) => {
    for (const name of Module.FS.readdir(dir)) {
      if (name === '.' || name === '..') continue;
      const path = `${dir}/${name}`;
      if (Module.FS.isDir(Module.FS.stat(path).mode)) {
        walk(path);
      } else {
        const bytes = Module.FS.readFile(path);
        let text = '';
        for (const byte of bytes) text += String.fromCharCode(byte);
        out[path] = btoa(text);
      }
    }
  };
  walk(home);
  return out;
}, kHome);

const textOf = (files, path) => (files[path] ? Buffer.from(files[path], 'base64').toString() : '');
const keptReplays = (files) => Object.keys(files).filter((path) => path.startsWith(`${kReplays}/`)).sort();
const gamesPlayed = (files) => Number((/^games_played = (\d+)$/m.exec(textOf(files, kProgress)) || [])[1]);
const soundLabel = (page) => page.$eval('#sound', (button) => button.textContent);
const sameFiles = (a, b) => JSON.stringify(a) === JSON.stringify(b);

// START GAME, a few seconds of play, the menu, RETRY GAME: the first game
// ends and is kept.
async function playAndRetry(page) {
  await clickArea(page, ...kUpperButtonCentre);
  await waitFrames(page, kPlayFrames);
  await pressKey(page, 'Escape');
  await waitFrames(page, 10);
  await clickArea(page, ...kUpperButtonCentre);
  await waitFrames(page, 10);
}

// The notice over the game, or '' when none shows.
const noticeText = (page) => page.$eval('#notice', (notice) => (notice.hidden ? '' : notice.textContent));

// Demos the page must refuse, each with its line: [what, file, line].
const kBadDemos = (empty) => [
  ['a malformed demo', join(kDemos, 'malformed', 'unsorted.dem'), /^unsorted\.dem:5: \S.*$/],
  ['an empty file', empty, /^empty\.dem: the file is empty/],
];

// A runner (the native one, or the WebAssembly one under Node), in a home
// of its own.
function runRunner(command, args) {
  const env = privateHomeEnv(join(top, 'native-home'));
  return spawnSync(command, args, { env, encoding: 'utf8' });
}

async function firstLaunch() {
  const { page } = session;
  let state = await storageState(page);
  check(state.kept && state.told === 0, `the page keeps the game's home in the browser's storage (${JSON.stringify(state)})`);
  const fresh = await homeFiles(page);
  check(keptReplays(fresh).length === 0 && !fresh[kProgress],
        'a fresh profile: no progress and no kept replay yet');

  // 1. Mute on the options screen, kept as the screen is left.
  await clickArea(page, ...kOptionsButton);
  await waitFrames(page, 10);
  await capture(page, 'storage-1-options');
  await clickArea(page, ...kMuteValue);
  await pressKey(page, 'Escape');
  await waitFrames(page, 10);
  check(await soundLabel(page) === 'Sound: off', 'the options screen muted the game');
  await playAndRetry(page);
  await capture(page, 'storage-2-retried');
  await waitSaved(page);
  const played = await homeFiles(page);
  check(/^mute = true$/m.test(textOf(played, kSettings)),
        `settings.ini keeps the mute (${JSON.stringify(textOf(played, kSettings).match(/^mute.*$/m))})`);
  check(gamesPlayed(played) === 1, `progress.txt counts the retried game (games_played = ${gamesPlayed(played)})`);
  const replays = keptReplays(played);
  check(replays.length === 1, `the retried game is kept as a replay (${replays.join(', ')})`);
  state = await storageState(page);
  check(state.saves > 0 && !state.refused, `the changes were saved to the browser's storage (${state.saves} saves)`);

  // 2. Downloaded from the Replays panel: the kept file, byte for byte.
  await page.click('#replays-button');
  const listed = await page.$$eval('#replays-list li', (items) => items.map((item) => item.textContent));
  const name = replays[0].split('/').pop();
  check(listed.length === 1 && listed[0].includes(name), `the panel lists the kept replay (${listed.join('; ')})`);
  const cdp = await page.createCDPSession();
  await cdp.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: downloads });
  await page.click('#replays-list a.replay-download');
  const file = join(downloads, name);
  const until = Date.now() + kDownloadLimitMs;
  while (!(existsSync(file) && readdirSync(downloads).every((f) => !f.endsWith('.crdownload'))) &&
         Date.now() < until) await sleep(100);
  const downloaded = existsSync(file) ? readFileSync(file) : Buffer.alloc(0);
  check(downloaded.length > 0 && downloaded.toString('base64') === played[replays[0]],
        `the download is ${name}, the kept file's ${downloaded.length} bytes`);
  check(/^\d+ digest [0-9a-f]{16}$/m.test(downloaded.toString()), 'the kept replay carries its checkpoint');
  check(/^# digest: 2$/m.test(downloaded.toString()), 'its checkpoints are measured ones');
  const said = (run) => `status ${run.status}${run.stderr ? ': ' + run.stderr.trim() : ''}`;
  // Node 20 fetches files with its own fetch unless told not to, which
  // cannot read a wasm file from disk.
  const inWasm = runRunner(process.execPath, ['--no-experimental-fetch', resolve(wasm), '--demo', file]);
  check(inWasm.status === 0, `the WebAssembly runner replays the download to its checkpoint (${said(inWasm)})`);
  const inNative = runRunner(resolve(native), ['--demo', file]);
  check(inNative.status === 0, `the native runner replays the download to its checkpoints (${said(inNative)})`);
  await page.click('#replays-close');

  // 1 again: a reload keeps every file, and the game reads the settings.
  await reload(page);
  check(sameFiles(await homeFiles(page), played), 'after a reload the home holds the same files');
  check(await soundLabel(page) === 'Sound: off', 'after a reload the game starts muted, as kept');

  // 3. A desktop demo opened on the page plays; a malformed one is named.
  const title = await capture(page, 'storage-3-before-demo');
  check(title.countTinted(kColours.red, ...kHitCounter) <= 40, 'the title shows no hit counter');
  await page.click('#replays-button');
  await (await page.$('#replays-file')).uploadFile(join(kDemos, 'pause_retry.dem'));
  await waitFrames(page, 60);
  const watched = await capture(page, 'storage-4-desktop-demo');
  check(watched.countTinted(kColours.red, ...kHitCounter) > 40 && watched.lit(...kEnemyBand) > 300,
        'the opened desktop demo plays: the stage with its hit counter and the enemy');
  check(await noticeText(page) === '', 'the page shows no message for it');
  check(await page.$eval('#replays', (panel) => panel.hidden), 'opening it closed the panel');

  const empty = join(top, 'empty.dem');
  writeFileSync(empty, '');
  for (const [what, file, line] of kBadDemos(empty)) {
    await page.click('#replays-button');
    await (await page.$('#replays-file')).uploadFile(file);
    await page.waitForSelector('#notice:not([hidden])', { timeout: 5000 }).catch(() => {});
    const message = await noticeText(page) ? await page.$eval('#notice-text', (text) => text.textContent) : '';
    check(line.test(message) && !message.includes('\n'), `${what} gets its one line on the page: "${message}"`);
    await capture(page, `storage-5-${basename(file, '.dem')}`);
    if (message) await page.click('#notice-button');
    await page.click('#replays-close').catch(() => {});
  }
  return played;
}

async function secondLaunch(played, errors) {
  // 1 again: the browser restarted on the same profile.
  await session.restart();
  const page = await openPage(errors);
  const restarted = await homeFiles(page);
  check(sameFiles(restarted, played), 'after a restart of the browser the home holds the same files');
  check(await soundLabel(page) === 'Sound: off', 'after a restart the game starts muted, as kept');
  await playAndRetry(page);
  await waitSaved(page);
  const more = await homeFiles(page);
  check(gamesPlayed(more) === gamesPlayed(played) + 1,
        `the game read the kept progress: games_played ${gamesPlayed(played)} -> ${gamesPlayed(more)}`);
  check(keptReplays(more).length === 2, `a second replay is kept beside the first (${keptReplays(more).length})`);
  await page.close();

  // 4. Storage refused: the game plays, and the page says so once.
  const refusing = await openPage(errors, () => {
    Object.defineProperty(window, 'indexedDB', {
      configurable: true,
      get: () => ({ open() { throw new DOMException('storage refused by the test', 'SecurityError'); } }),
    });
  });
  await capture(refusing, 'storage-6-refused');
  let state = await storageState(refusing);
  check(!state.kept && state.told === 1, `storage refused, the game still plays (${state.refused})`);
  const note = await refusing.$eval('#storage-note', (n) => (n.hidden ? '' : n.textContent));
  check(/keeps nothing/.test(note), `the page says nothing is kept: "${note}"`);
  await playAndRetry(refusing);
  state = await storageState(refusing);
  const memory = await homeFiles(refusing);
  check(keptReplays(memory).length === 1 && state.told === 1,
        'a kept game later changes nothing: the page said it once');
  check(gamesPlayed(memory) === 1, 'and the game began from a blank progress');
  await refusing.close();
  return more;
}

// ---- The storage's own faults --------------------------------------------

// Runs in the page: [key, value] records put straight into the page's
// database, as a damaged browser profile might hold them. A timestamp of
// null is a real date; any other is kept as it is.
const plant = (page, records) => page.evaluate((database, store, planted) => new Promise((resolve, reject) => {
  const request = indexedDB.open(database);
  request.onerror = () => reject(request.error);
  request.onsuccess = () => {
    const db = request.result;
    const transaction = db.transaction(store, 'readwrite');
    for (const [key, timestamp] of planted) {
      const value = { timestamp: timestamp === null ? new Date() : timestamp, mode: 0o100666,
                      contents: new TextEncoder().encode('planted by the test\n') };
      transaction.objectStore(store).put(value, key);
    }
    transaction.oncomplete = () => {
      db.close();
      resolve();
    };
    transaction.onabort = () => reject(transaction.error);
  };
}), kDatabase, kFilesStore, records);

// The keys of the page's database, store by store: { store: [keys] }; the
// set-aside store's records name the keys they held.
const storedKeys = (page) => page.evaluate((database, aside) => new Promise((resolve, reject) => {
  const request = indexedDB.open(database);
  request.onerror = () => reject(request.error);
  request.onsuccess = () => {
    const db = request.result;
    const names = [...db.objectStoreNames];
    const transaction = db.transaction(names, 'readonly');
    const out = {};
    for (const name of names) {
      const all = name === aside ? transaction.objectStore(name).getAll() : transaction.objectStore(name).getAllKeys();
      all.onsuccess = () => { out[name] = name === aside ? all.result.map((record) => record.key) : all.result; };
    }
    transaction.oncomplete = () => {
      db.close();
      resolve(out);
    };
  };
}), kDatabase, kAsideStore);

const storageNote = (page) => page.$eval('#storage-note', (n) => (n.hidden ? '' : n.textContent));

// The damaged records planted: [key, timestamp (null: a real date), why].
const kDamaged = [
  [`${kReplays}/lost/old.dem`, null, 'a file without its folders'],
  ['/etc/pravonel/settings.ini', null, 'a record outside the home folder'],
  [`${kHome}/.config/pravonel/notes.txt`, 'yesterday', 'a timestamp that is not a date'],
];

// 5. Damaged records: set aside and named once; the rest load, and saving
// goes on.
async function damagedRecords(kept, errors) {
  const page = await openPage(errors);
  await plant(page, kDamaged.map(([key, timestamp]) => [key, timestamp]));
  await reload(page);
  await capture(page, 'storage-7-damaged');
  let state = await storageState(page);
  const note = await storageNote(page);
  check(state.kept && !state.refused && state.setAside === kDamaged.length && state.told === 1,
        `damaged records set aside, storage kept (${JSON.stringify(state)})`);
  for (const [key, , what] of kDamaged) check(note.includes(key), `the page names ${what}: ${key}`);
  check(sameFiles(await homeFiles(page), kept), 'the rest of the home loaded whole');
  await playAndRetry(page);
  await waitSaved(page);
  state = await storageState(page);
  check(state.saves > 0 && !state.refused, `saving goes on (${state.saves} saves)`);
  const saved = await homeFiles(page);
  await reload(page);
  state = await storageState(page);
  check(state.told === 0 && state.setAside === 0, 'the next visit names nothing again');
  check(sameFiles(await homeFiles(page), saved) && gamesPlayed(saved) === gamesPlayed(kept) + 1,
        `the game played is kept: games_played ${gamesPlayed(kept)} -> ${gamesPlayed(saved)}`);
  const keys = await storedKeys(page);
  const damagedKeys = kDamaged.map(([key]) => key).sort();
  check(!(keys[kFilesStore] || []).some((key) => damagedKeys.includes(key)) &&
        JSON.stringify([...(keys[kAsideStore] || [])].sort()) === JSON.stringify(damagedKeys),
        `the damaged records lie in a store of their own (${JSON.stringify(keys[kAsideStore])})`);
  await page.close();
  return saved;
}

// Runs in the page before its scripts: indexedDB.open answers only when
// the test calls releaseStorage() (never, if it does not), through the
// browser's own database; storageAnswered tells that it did.
function holdStorage() {
  const real = window.indexedDB;
  const held = [];
  window.storageAnswered = false;
  window.releaseStorage = () => {
    for (const release of held.splice(0)) release();
  };
  const open = (...args) => {
    const request = {};
    held.push(() => {
      const answering = real.open(...args);
      for (const name of ['result', 'error', 'transaction', 'readyState']) {
        Object.defineProperty(request, name, { get: () => answering[name] });
      }
      for (const type of ['upgradeneeded', 'success', 'error', 'blocked']) {
        answering.addEventListener(type, (event) => {
          if (type === 'success') window.storageAnswered = true;
          if (request[`on${type}`]) request[`on${type}`](event);
        });
      }
    });
    return request;
  };
  Object.defineProperty(window, 'indexedDB', { configurable: true, get: () => ({ open }) });
}

// Opens a tab of `context` whose storage answers only when released;
// resolves to { page, shownAt } (the page's clock at the first frame).
const openHeld = (context, errors) =>
  openGame(context, `${session.server.url}?lang=en`, { errors, beforeScripts: holdStorage });

// Lets the held storage answer, and gives the page the frames to take it.
async function release(page) {
  await page.evaluate(() => window.releaseStorage());
  await page.waitForFunction(() => window.storageAnswered, { polling: 100, timeout: 10000 });
  await waitFrames(page, 30);
}

// 6 and 7. A storage that is silent, then answers late.
async function silentStorage(kept, errors) {
  const { page, shownAt } = await openHeld(session.browser.defaultBrowserContext(), errors);
  await capture(page, 'storage-8-silent');
  let state = await storageState(page);
  const note = await storageNote(page);
  check(state.late && !state.kept && state.told === 1 && /does not answer/.test(note),
        `a silent storage: the game plays, and the page says so: "${note}"`);
  check(state.waited < kMostStorageWaitMs,
        `it held the game's start ${Math.round(state.waited)} ms (the title at ${Math.round(shownAt)} ms of the page)`);

  // The player plays meanwhile; then the storage answers with what it holds.
  await playAndRetry(page);
  const played = await homeFiles(page);
  await release(page);
  check(sameFiles(await homeFiles(page), played), 'the late answer wrote nothing over the player\'s files');
  state = await storageState(page);
  check(!state.kept && state.saves === 0, 'and the visit saved nothing over what was kept');
  await page.close();
  const later = await openPage(errors);
  check(sameFiles(await homeFiles(later), kept), 'what was kept is as it was');
  await later.close();

  // A fresh profile's storage, late and empty, keeps the visit from then on.
  const fresh = await session.browser.createBrowserContext();
  const first = await openHeld(fresh, errors);
  await playAndRetry(first.page);
  await release(first.page);
  await waitSaved(first.page);
  state = await storageState(first.page);
  check(state.kept && state.saves > 0 && await storageNote(first.page) === '',
        `a late, empty storage keeps the visit's files (${JSON.stringify(state)})`);
  const visit = await homeFiles(first.page);
  const next = await fresh.newPage();
  await next.goto(`${session.server.url}?lang=en`);
  await firstFrame(next);
  check(sameFiles(await homeFiles(next), visit) && keptReplays(visit).length === 1,
        'the next visit finds them');
  await fresh.close();
}

async function main() {
  session = await startSession(webDir, { keepIn: profile });
  const { errors } = session;
  const played = await firstLaunch();
  const more = await secondLaunch(played, errors);
  const kept = await damagedRecords(more, errors);
  await silentStorage(kept, errors);
  check(errors.length === 0, `no error on the page${errors.length ? ': ' + errors.join('; ') : ''}`);
  await checks.finish('storage test passed');
}

main().catch((error) => fail(error.stack || String(error)));
