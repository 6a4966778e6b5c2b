// The game's page as the browser tests play it: its frames, screenshots of
// its canvas as the 640 x 480 area, points of the area on the page, the
// places of the title's and menus' texts and of the ship; and the run of
// checks each test makes, with its own time limit and clean-up.
import { writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { Area } from './area.mjs';
import { framesShown } from './browser.mjs';

// Places on the 640 x 480 area, as [x0, y0, x1, y1].
export const kTitleWord = [230, 300, 410, 350];     // PRAVONEL
export const kUpperButton = [240, 350, 400, 390];   // START GAME, RETRY GAME
export const kLowerButton = [240, 400, 400, 440];   // EXIT GAME
export const kButtons = [240, 350, 400, 440];
export const kHitCounter = [0, 0, 80, 40];
export const kEnemyBand = [120, 0, 520, 200];
export const kUpperButtonCentre = [320, 368];
export const kLowerButtonCentre = [320, 418];

// Waits for `count` more game frames: the game's own time, not the wall's.
export async function waitFrames(page, count) {
  const start = await framesShown(page);
  await page.waitForFunction((until) => Module.framesShown() >= until,
                             { polling: 'raf', timeout: 20000 }, start + count);
}

// The drawing area as shown, read from a screenshot of the canvas, scaled
// back to 640 x 480; the screenshot is kept in `artefacts` as NAME.png.
export async function capture(page, artefacts, name) {
  const canvas = await page.$('#canvas');
  const png = await canvas.screenshot({ type: 'png' });
  writeFileSync(join(artefacts, `${name}.png`), png);
  return Area.fromPng(png);
}

// A point of the 640 x 480 area on the page, through the canvas's place and
// scale, as a person's pointer or finger would be.
export async function pagePoint(page, x, y) {
  const box = await (await page.$('#canvas')).boundingBox();
  return { x: box.x + (x * box.width) / 640, y: box.y + (y * box.height) / 480 };
}

// The ship's place: the centre of what is drawn along the bottom rows,
// from `left` to `right`.
export const shipIn = (area, left = 200, right = 440) => area.centreOfLight(left, 380, right, 480);
export const xOf = (ship) => (ship ? ship.x.toFixed(0) : 'none');

export const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// One test's checks: each printed as it is made; fail() ends the test at
// once, finish() with the count. `cleanUp` closes what the test opened; a
// test that runs past `limitMs` fails instead of hanging CI.
export class Checks {
  constructor(artefacts, limitMs) {
    this.artefacts = artefacts;
    this.failures = 0;
    this.cleanUp = async () => {};
    setTimeout(() => this.fail(`the test did not finish within ${limitMs / 1000} s`), limitMs).unref();
  }

  check(ok, what) {
    console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}`);
    if (!ok) this.failures += 1;
  }

  async fail(message) {
    console.error(`FAIL: ${message}`);
    await this.cleanUp();
    process.exit(1);
  }

  async finish(passed) {
    await this.cleanUp();
    if (this.failures) {
      console.error(`${this.failures} check(s) failed; screenshots in ${this.artefacts}`);
      process.exit(1);
    }
    console.log(`${passed}; screenshots in ${this.artefacts}`);
  }
}
