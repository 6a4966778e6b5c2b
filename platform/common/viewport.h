// How the 640 x 480 drawing area sits in a window of any size: scaled with
// its aspect kept and centred between black bars, and how a pointer position
// in the window maps back to drawing-area pixels.
#pragma once

#include "platform/kit.h"

namespace kitview {

// The drawing area's size, named once in the Kit.
constexpr int kAreaWidth = kScreenWidth;
constexpr int kAreaHeight = kScreenHeight;

struct Rect {
  int x, y, w, h;
};

// The part of a window's output (in device pixels) that shows the area.
Rect FitArea(int outputWidth, int outputHeight);

// A pointer at (pointX, pointY) window points, with the window `windowWidth`
// x `windowHeight` points and its output `outputWidth` x `outputHeight`
// device pixels (more than the points on high-DPI screens), in drawing-area
// pixels. Not clamped: a pointer over a bar lies outside 0..639 x 0..479.
void PointerToArea(int pointX, int pointY, int windowWidth, int windowHeight,
                   int outputWidth, int outputHeight, int* areaX, int* areaY);

}  // namespace kitview
