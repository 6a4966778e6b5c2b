// Debian's chromium, headless, driven by puppeteer-core, and the build
// served on 127.0.0.1 as a web host would: shared by the browser tests and
// the browser benchmark. startSession is how a browser test starts: the
// server, chromium in a home of its own, and the game's page at its title.
import { execFileSync } from 'node:child_process';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import puppeteer from 'puppeteer-core';
import { serve } from './server.mjs';
import { waitForTitle } from './title.mjs';

// The server lives apart: its own test needs no npm packages.
export { serve };

// No network of its own, no first-run or sync chatter, a fresh profile.
export const kChromiumFlags = [
  '--headless', '--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
  '--disable-background-networking', '--disable-component-update', '--disable-sync',
];

const kPrivateHome = new URL('../support/private_home.sh', import.meta.url).pathname;

// The environment of a program given the folder `home` for its own, with
// HOME and the XDG folders inside it as tests/support/private_home.sh lays
// them out (and makes them), so nothing it keeps lands in the real home.
export function privateHomeEnv(home) {
  const env = { ...process.env };
  const lines = execFileSync('sh', [kPrivateHome, '--print', home], { encoding: 'utf8' });
  for (const line of lines.split('\n').filter(Boolean)) {
    const at = line.indexOf('=');
    env[line.slice(0, at)] = line.slice(at + 1);
  }
  return env;
}

// Resolves to { browser, close }: close also removes the fresh profile.
// The browser gets a home and XDG folders of its own beside the profile,
// so nothing it keeps (caches, fonts' caches, keyrings) lands in the real home.
// Given `keepIn`, a folder of the caller's, the profile and home live there
// and close leaves them: a later launch in it is the same browser restarted.
export async function launchChromium({ keepIn } = {}) {
  const top = keepIn || mkdtempSync(join(tmpdir(), 'pravonel-chromium-'));
  const env = privateHomeEnv(join(top, 'home'));
  const browser = await puppeteer.launch({
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
    headless: true,
    userDataDir: join(top, 'profile'),
    args: kChromiumFlags,
    env,
  });
  return {
    browser,
    close: async () => {
      await browser.close().catch(() => {});
      if (!keepIn) rmSync(top, { recursive: true, force: true });
    },
  };
}

// Game frames shown so far (the page's counter), or 0 before the game runs.
// (The page's own counter answers 0 until the game's code is ready: the
// exported function itself may not be called before.)
export const framesShown = (page) =>
  page.evaluate(() => (window.Module && Module.framesShown ? Module.framesShown() : 0));

// Waits until the game has shown its first frame; resolves to the page's
// clock (performance.now(), in ms) then.
export const firstFrame = (page, timeout = 30000) =>
  page.waitForFunction(
    () => window.Module && Module.framesShown && Module.framesShown() > 0 && performance.now(),
    { polling: 'raf', timeout }).then((at) => at.jsonValue());

// Opens the game at `url` in a new tab of `target` (the browser, or one of
// its contexts), 1000 x 800 (a touch screen with `touch`), the page's errors
// gathered in `errors`, `beforeScripts` run before the page's own; waits
// for the first frame and, unless `title` is false, for the title.
// Resolves to { page, shownAt } (the page's clock at the first frame).
export async function openGame(target, url, { errors, touch = false, beforeScripts, title = true } = {}) {
  const page = await target.newPage();
  await page.setViewport({ width: 1000, height: 800, hasTouch: touch });
  if (errors) page.on('pageerror', (error) => errors.push(error.message));
  if (beforeScripts) await page.evaluateOnNewDocument(beforeScripts);
  await page.goto(url);
  const shownAt = await firstFrame(page);
  if (title && !(await waitForTitle(page))) throw new Error(`${url}: the game did not show its title`);
  return { page, shownAt };
}

// A browser test's start: `dir` served, chromium launched (`keepIn`: see
// launchChromium), and unless `address` is null the game opened at the
// server's `address` (openGame's options too). Resolves to { server,
// chromium, browser, page, errors, restart, close }: restart closes the
// browser and launches it again (on the same profile, with `keepIn`);
// close ends the browser and the server, and is safe to call twice. What
// was started is ended again when a later step fails.
export async function startSession(dir, { keepIn, address = '?lang=en', ...options } = {}) {
  const server = await serve(dir);
  const session = { server, errors: [] };
  session.close = async () => {
    if (session.chromium) await session.chromium.close();
    server.stop();
    session.chromium = null;
  };
  session.restart = async () => {
    if (session.chromium) await session.chromium.close();
    session.chromium = await launchChromium({ keepIn });
    session.browser = session.chromium.browser;
  };
  try {
    await session.restart();
    if (address !== null) {
      const { page } = await openGame(session.browser, `${server.url}${address}`,
                                      { errors: session.errors, ...options });
      session.page = page;
    }
  } catch (error) {
    await session.close();
    throw error;
  }
  return session;
}
