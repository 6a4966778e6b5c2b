// The browser build installable and playable offline, in Debian's chromium
// (headless, a fresh profile and home). On a copy of the build, served on
// 127.0.0.1:
//  1. the service worker lists every file of the folder; the browser finds
//     the page installable (its manifest and icons);
//  2. after one visit the worker is active with one cache, this build's;
//     the server is killed, and a reload still starts the game to its title;
//  3. a build whose files do not match its worker (a file changed after
//     stamping) never installs: the running build stays, whole;
//  4. a new build (a changed file, stamped anew) installs beside the
//     running one, which a reload keeps whole; once the page is left and
//     opened again, the new build serves every file and the old cache is
//     gone.
// Screenshots go to the artefacts folder.
//
//   node tests/web/offline_test.mjs WEB_DIR ARTEFACTS_DIR
import { execFileSync } from 'node:child_process';
import { createHash } from 'node:crypto';
import {
  appendFileSync, cpSync, mkdirSync, mkdtempSync, readFileSync, readdirSync, rmSync, writeFileSync,
} from 'node:fs';
import { request } from 'node:http';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { firstFrame, openGame, serve, startSession } from './browser.mjs';
import { captureCanvas, showsTitle, waitForTitle } from './title.mjs';

const [webDir, artefacts] = process.argv.slice(2);
if (!webDir || !artefacts) {
  console.error('usage: node offline_test.mjs WEB_DIR ARTEFACTS_DIR');
  process.exit(2);
}
mkdirSync(artefacts, { recursive: true });

// The whole test's own limit: a hung browser fails it instead of CI.
const kTestLimitMs = 180000;
setTimeout(() => fail(`the test did not finish within ${kTestLimitMs / 1000} s`), kTestLimitMs).unref();
// How long the worker may take to fetch and keep the whole build.
const kWorkerLimitMs = 60000;
const kStamper = new URL('../../tools/web/stamp_offline.mjs', import.meta.url).pathname;
const kWorker = 'sw.js';
const kCachePrefix = 'pravonel-';
// The changed file of the second build: a stylesheet the page loads.
const kChanged = 'page.css';

const top = mkdtempSync(join(tmpdir(), 'pravonel-offline-'));
const site = join(top, 'web');
// The browser and the first server; then the server serving now (the
// first, or one started again on its port).
let session;
let server;
let failures = 0;

async function cleanUp() {
  if (session) await session.close();
  if (server) server.stop();
  session = server = null;
  rmSync(top, { recursive: true, force: true });
}

async function fail(message) {
  console.error(`FAIL: ${message}`);
  await cleanUp();
  process.exit(1);
}

function check(ok, what) {
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}`);
  if (!ok) failures += 1;
}

// The build a stamped worker keeps: { id, files }.
function stampOf(dir) {
  const found = readFileSync(join(dir, kWorker), 'utf8').match(/\/\* build \*\/(.*)\/\* end build \*\//s);
  return JSON.parse(found[1]);
}

const sha256 = (data) => createHash('sha256').update(data).digest('hex');

// Whether anything still answers on the port.
function answers(port) {
  return new Promise((resolve) => {
    const req = request({ host: '127.0.0.1', port, path: '/', agent: false }, (res) => {
      res.resume();
      resolve(true);
    });
    req.on('error', () => resolve(false));
    req.end();
  });
}

async function stopServer() {
  server.stop();
  await server.exited;
  server = null;
}

// In the page: the service worker's registration as { active, waiting,
// installing } states, and the caches' names.
const workerState = (page) => page.evaluate(async () => {
  const registration = await navigator.serviceWorker.getRegistration();
  const state = (worker) => (worker ? worker.state : null);
  return {
    active: state(registration && registration.active),
    waiting: state(registration && registration.waiting),
    installing: state(registration && registration.installing),
    controlled: navigator.serviceWorker.controller !== null,
    caches: await caches.keys(),
  };
});

// Asks the browser to look for a new worker now, and resolves to what became
// of it: 'installed' (waiting), 'redundant' (its install failed), 'none' (no
// new worker) or the state it was still in when the time ran out.
const updateWorker = (page, timeout) => page.evaluate(async (limit) => {
  const registration = await navigator.serviceWorker.getRegistration();
  let found = null;
  registration.addEventListener('updatefound', () => { found = registration.installing; });
  await registration.update().catch(() => {});
  const until = Date.now() + limit;
  // The event may come after update() has answered.
  while (!found && Date.now() < until) await new Promise((resolve) => setTimeout(resolve, 100));
  if (!found) return 'none';
  while (found.state !== 'installed' && found.state !== 'redundant' && Date.now() < until) {
    await new Promise((resolve) => setTimeout(resolve, 100));
  }
  return found.state;
}, timeout);

// The text of a build file as the page gets it (through its worker).
const pageFetch = (page, name) => page.evaluate((file) => fetch(file).then((r) => r.text()), name);

async function main() {
  // 1. The worker keeps the whole folder: every file but itself.
  cpSync(webDir, site, { recursive: true });
  const first = stampOf(site);
  const listed = Object.keys(first.files).sort();
  const present = readdirSync(site).filter((name) => name !== kWorker).sort();
  check(JSON.stringify(listed) === JSON.stringify(present),
        `sw.js keeps every file of the folder (${listed.length} files)`);

  session = await startSession(site);
  server = session.server;
  const { url, port } = server;
  const { errors } = session;
  let { page } = session;
  check(await waitForTitle(page), 'the first visit shows the title');
  writeFileSync(join(artefacts, 'offline-1-first-visit.png'),
                await (await page.$('#canvas')).screenshot({ type: 'png' }));

  const cdp = await page.createCDPSession();
  const manifest = await cdp.send('Page.getAppManifest');
  check(manifest.url.endsWith('/manifest.webmanifest') && manifest.errors.length === 0,
        `the page links its manifest, which the browser reads without error (${manifest.errors.map((e) => e.message).join('; ')})`);
  const installability = await cdp.send('Page.getInstallabilityErrors');
  check(installability.installabilityErrors.length === 0,
        `the browser finds the page installable (${installability.installabilityErrors.map((e) => e.errorId).join(', ') || 'no errors'})`);

  // 2. Active after one visit, with this build's cache alone.
  await page.waitForFunction(async () => {
    const registration = await navigator.serviceWorker.getRegistration();
    return registration && registration.active && registration.active.state === 'activated';
  }, { polling: 200, timeout: kWorkerLimitMs });
  let state = await workerState(page);
  check(JSON.stringify(state.caches) === JSON.stringify([kCachePrefix + first.id]),
        `one visit: the worker is active with this build's cache (${state.caches.join(', ')})`);

  await stopServer();
  check(!(await answers(port)), `the server is gone (nothing answers on port ${port})`);
  await page.reload();
  await firstFrame(page);
  check(await waitForTitle(page), 'without the server, a reload starts the game to its title');
  writeFileSync(join(artefacts, 'offline-2-no-server.png'),
                await (await page.$('#canvas')).screenshot({ type: 'png' }));
  state = await workerState(page);
  check(state.controlled, 'the page came from its service worker');

  // 3. A folder whose file is not the one its worker names: the new worker
  // fails to install, and the build that runs stays whole.
  appendFileSync(join(site, kChanged), '\n/* the second build */\n');
  execFileSync(process.execPath, [kStamper, site], { stdio: ['ignore', 'pipe', 'inherit'] });
  const second = stampOf(site);
  check(second.id !== first.id, `a changed file makes a new build id (${first.id} -> ${second.id})`);
  const secondCss = readFileSync(join(site, kChanged), 'utf8');
  appendFileSync(join(site, kChanged), '/* changed after stamping */\n');
  server = await serve(site, { port });
  const broken = await updateWorker(page, kWorkerLimitMs);
  state = await workerState(page);
  check(broken === 'redundant' && state.waiting === null &&
        JSON.stringify(state.caches) === JSON.stringify([kCachePrefix + first.id]),
        `a file not matching its worker fails the new worker's install, leaving no cache (${broken}; ${state.caches.join(', ')})`);

  // 4. The second build, whole: it installs beside the running one.
  writeFileSync(join(site, kChanged), secondCss);
  const installed = await updateWorker(page, kWorkerLimitMs);
  state = await workerState(page);
  check(installed === 'installed' && state.caches.includes(kCachePrefix + second.id) &&
        state.caches.includes(kCachePrefix + first.id),
        `the new build's worker installs beside the running one (${installed}; ${state.caches.join(', ')})`);
  const firstCss = readFileSync(join(webDir, kChanged), 'utf8');
  await page.reload();
  await firstFrame(page);
  check(await pageFetch(page, kChanged) === firstCss,
        'a reload meanwhile still gets the running build\'s files');

  // Left: with no page of the old build open, the new worker takes over and
  // drops the old cache. Watched from a page of the origin that no worker
  // serves, so it holds up nothing.
  await page.close();
  const watcher = await session.browser.newPage();
  await watcher.setBypassServiceWorker(true);
  await watcher.goto(`${url}LICENSE.txt`);
  await watcher.waitForFunction(async (name) => {
    const registration = await navigator.serviceWorker.getRegistration();
    return registration.active && registration.active.state === 'activated' &&
           (await caches.keys()).join() === name;
  }, { polling: 200, timeout: kWorkerLimitMs }, kCachePrefix + second.id).catch(() => {});
  state = await workerState(watcher);
  check(state.active === 'activated' && state.waiting === null &&
        JSON.stringify(state.caches) === JSON.stringify([kCachePrefix + second.id]),
        `the page left, the new worker is active and the old build's cache is gone (${state.caches.join(', ')})`);
  await watcher.close();

  // Opened again: the new build, and only it.
  ({ page } = await openGame(session.browser, `${url}?lang=en`, { errors }));
  check(await waitForTitle(page), 'opened again, the new build shows the title');
  state = await workerState(page);
  check(state.controlled, 'the page came from the new worker');
  check(await pageFetch(page, kChanged) === secondCss, `the changed ${kChanged} is served`);
  // Every file the new cache holds is the second build's own.
  const kept = await page.evaluate(async (name) => {
    const cache = await caches.open(name);
    const out = {};
    for (const request of await cache.keys()) {
      const bytes = new Uint8Array(await (await cache.match(request)).arrayBuffer());
      const digest = new Uint8Array(await crypto.subtle.digest('SHA-256', bytes));
      out[new URL(request.url).pathname.split('/').pop()] =
        Array.from(digest, (b) => b.toString(16).padStart(2, '0')).join('');
    }
    return out;
  }, kCachePrefix + second.id);
  const expected = Object.fromEntries(Object.keys(second.files).map((name) =>
    [name, sha256(readFileSync(join(site, name)))]));
  check(JSON.stringify(Object.keys(kept).sort()) === JSON.stringify(Object.keys(expected).sort()) &&
        Object.keys(expected).every((name) => kept[name] === expected[name]),
        `the new cache holds exactly the new build's ${Object.keys(expected).length} files`);
  writeFileSync(join(artefacts, 'offline-3-new-build.png'),
                await (await page.$('#canvas')).screenshot({ type: 'png' }));
  check(showsTitle(await captureCanvas(page)), 'the new build plays');

  check(errors.length === 0, `no error on the page${errors.length ? ': ' + errors.join('; ') : ''}`);
  await cleanUp();
  if (failures) {
    console.error(`${failures} check(s) failed; screenshots in ${artefacts}`);
    process.exit(1);
  }
  console.log(`offline test passed; screenshots in ${artefacts}`);
}

main().catch((error) => fail(error.stack || String(error)));
