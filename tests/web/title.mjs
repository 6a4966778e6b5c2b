// The title screen as the browser test tells it: the word PRAVONEL in the
// game's light blue, read from the 640 x 480 area. Shared by the offline
// test and the browser benchmark.
import { Area, kColours } from './area.mjs';

// Where PRAVONEL is drawn, as [x0, y0, x1, y1] of the 640 x 480 area.
export const kTitleWord = [230, 300, 410, 350];
// Light blue pixels of a screenshot (at any scale of the area) that make
// the word: fewer are a blank or a half-drawn canvas.
export const kTitlePixels = 200;

// The canvas as shown, read back from a screenshot.
export async function captureCanvas(page) {
  const canvas = await page.$('#canvas');
  return Area.fromPng(await canvas.screenshot({ type: 'png' }));
}

export const showsTitle = (area) => area.count(kColours.lightBlue, ...kTitleWord) > kTitlePixels;

// Waits (screenshot after screenshot) until the canvas shows the title;
// resolves to whether it did within `timeoutMs`.
export async function waitForTitle(page, timeoutMs = 30000) {
  const until = Date.now() + timeoutMs;
  while (Date.now() < until) {
    if (showsTitle(await captureCanvas(page))) return true;
    await new Promise((resolve) => setTimeout(resolve, 100));
  }
  return false;
}
