// Turning a small ARGB picture about its middle in whole degrees: the room
// each turn needs, where it goes on the screen and its pixels. The SDL
// backend's software drawing keeps every turn of a picture it has computed
// (see platform/sdl/turned_picture.h); this part needs no SDL.
#pragma once

#include <cstdint>

namespace kitturn {

struct Size {
  int w = 0, h = 0;
};

struct Box {
  int x = 0, y = 0, w = 0, h = 0;
};

// The whole degree, 0 to 359, nearest to `degrees` (0 for no number).
int WholeDegree(double degrees);
// Sine and cosine of a whole number of degrees, exact at right angles.
void SinCos(int degree, double* sine, double* cosine);

// Room for a w x h picture turned clockwise by `degree`: its bounding box
// and a pixel of margin all round for the smoothing. Each side has the
// parity of the picture side it lies along, so that a right-angle turn
// lands every pixel exactly on a pixel.
Size TurnedSize(int w, int h, int degree);

// The top left on screen of the turned picture (of `size`) that places the
// middle of picture pixel (cx, cy) on the middle of screen pixel (x, y).
void TurnedOrigin(int w, int h, int degree, Size size, int x, int y, int cx, int cy, int* left,
                  int* top);

// Fills `out` (size.w x size.h, ARGB, not premultiplied) with the picture
// turned clockwise by `degree` about its middle and centred in `size`:
// each pixel a bilinear mix of the four nearest, weighted by their alpha;
// outside the picture is transparent.
void Turn(const std::uint32_t* picture, int w, int h, int degree, Size size, std::uint32_t* out);

// The pixel as the additive blend will add it: each colour times alpha / 255,
// the way SDL's blitter weighs it, and then fully opaque. A picture kept this
// way and drawn without an alpha channel adds exactly what the unweighted picture adds
// at full strength, and SDL copies it with less work per pixel.
inline std::uint32_t Premultiplied(std::uint32_t argb) {
  const std::uint32_t a = argb >> 24;
  const std::uint32_t r = ((argb >> 16) & 0xFF) * a / 255, g = ((argb >> 8) & 0xFF) * a / 255,
                      b = (argb & 0xFF) * a / 255;
  return 0xFF000000u | r << 16 | g << 8 | b;
}

// The smallest box holding every pixel of `pixels` (size.w x size.h, ARGB)
// that is not fully transparent; empty (w 0) when there is none. Copying
// only that part draws the same: a transparent pixel changes nothing.
Box InkBox(const std::uint32_t* pixels, Size size);

}  // namespace kitturn
