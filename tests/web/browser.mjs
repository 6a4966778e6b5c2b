// Debian's chromium, headless, driven by puppeteer-core, and the build
// served on 127.0.0.1 as a web host would: shared by the browser test and
// the browser benchmark.
import { mkdirSync, mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import puppeteer from 'puppeteer-core';

// The server lives apart: its own test needs no npm packages.
export { serve } from './server.mjs';

// No network of its own, no first-run or sync chatter, a fresh profile.
export const kChromiumFlags = [
  '--headless', '--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
  '--disable-background-networking', '--disable-component-update', '--disable-sync',
];

// The environment of a program given `home` as its home, with its XDG
// folders inside it (made here), so nothing it keeps lands in the real home.
export function privateHomeEnv(home) {
  const env = {
    ...process.env,
    HOME: home,
    XDG_CONFIG_HOME: join(home, '.config'),
    XDG_DATA_HOME: join(home, '.local/share'),
    XDG_CACHE_HOME: join(home, '.cache'),
    XDG_STATE_HOME: join(home, '.local/state'),
  };
  for (const dir of [env.XDG_CONFIG_HOME, env.XDG_DATA_HOME, env.XDG_CACHE_HOME, env.XDG_STATE_HOME]) {
    mkdirSync(dir, { recursive: true });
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

// Waits until the game has shown its first frame.
export const firstFrame = (page, timeout = 30000) =>
  page.waitForFunction(() => window.Module && Module.framesShown && Module.framesShown() > 0,
                       { polling: 'raf', timeout });
