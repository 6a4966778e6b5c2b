// A screenshot of the canvas as the game's 640 x 480 area: colour counts
// and comparisons over rectangles of the area's own coordinates.
import { PNG } from 'pngjs';

// The game's text colours.
export const kColours = {
  white: [250, 250, 250],
  red: [250, 100, 100],
  yellow: [250, 250, 100],
  lightBlue: [54, 151, 239],
};

// How far a scaled, smoothed pixel may be from the colour it shows.
const kTolerance = 40;
const kLit = 60;  // brighter than this in any channel: something is drawn

export class Area {
  constructor(png) {
    this.png = png;
    this.sx = png.width / 640;
    this.sy = png.height / 480;
  }

  static fromPng(buffer) { return new Area(PNG.sync.read(buffer)); }

  pixel(px, py) {
    const i = (py * this.png.width + px) * 4;
    const d = this.png.data;
    return [d[i], d[i + 1], d[i + 2]];
  }

  // Calls fn(r, g, b, areaX, areaY) for each screenshot pixel in the area's
  // rectangle [x0, x1) x [y0, y1).
  each(x0, y0, x1, y1, fn) {
    const px0 = Math.max(0, Math.floor(x0 * this.sx));
    const px1 = Math.min(this.png.width, Math.ceil(x1 * this.sx));
    const py0 = Math.max(0, Math.floor(y0 * this.sy));
    const py1 = Math.min(this.png.height, Math.ceil(y1 * this.sy));
    for (let py = py0; py < py1; py += 1)
      for (let px = px0; px < px1; px += 1) fn(...this.pixel(px, py), px / this.sx, py / this.sy, px, py);
  }

  count(colour, x0, y0, x1, y1) {
    let n = 0;
    this.each(x0, y0, x1, y1, (r, g, b) => {
      if (Math.abs(r - colour[0]) + Math.abs(g - colour[1]) + Math.abs(b - colour[2]) <= kTolerance) n += 1;
    });
    return n;
  }

  // Pixels of small text in `colour`, which smoothing blends into the black
  // around it: the colour's strongest channel well ahead of its weakest.
  countTinted(colour, x0, y0, x1, y1) {
    const strong = colour.indexOf(Math.max(...colour));
    const weak = colour.indexOf(Math.min(...colour));
    let n = 0;
    this.each(x0, y0, x1, y1, (...rgb) => {
      if (rgb[strong] > 150 && rgb[strong] - rgb[weak] > 60) n += 1;
    });
    return n;
  }

  lit(x0, y0, x1, y1) {
    let n = 0;
    this.each(x0, y0, x1, y1, (r, g, b) => { if (Math.max(r, g, b) > kLit) n += 1; });
    return n;
  }

  // The centre of what is drawn in the rectangle, in area coordinates.
  centreOfLight(x0, y0, x1, y1) {
    let n = 0, sx = 0, sy = 0;
    this.each(x0, y0, x1, y1, (r, g, b, x, y) => {
      if (Math.max(r, g, b) > kLit) { n += 1; sx += x; sy += y; }
    });
    return n ? { x: sx / n, y: sy / n, n } : null;
  }

  // Screenshot pixels in the rectangle that differ clearly from `other`'s.
  differs(other, x0, y0, x1, y1) {
    let n = 0;
    this.each(x0, y0, x1, y1, (r, g, b, x, y, px, py) => {
      const [r2, g2, b2] = other.pixel(px, py);
      if (Math.abs(r - r2) + Math.abs(g - g2) + Math.abs(b - b2) > kTolerance * 2) n += 1;
    });
    return n;
  }
}
