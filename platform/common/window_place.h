// Where a window asked for at a remembered place really opens: never
// smaller than the drawing area and never somewhere no screen shows it.
#pragma once

#include <vector>

#include "platform/common/viewport.h"

namespace kitview {

// At least this much of a window, each way, must lie on one screen for its
// place to be kept (enough to see it and grab its title bar).
constexpr int kMinShown = 64;

// `wanted` with its size raised to the drawing area's where smaller, and
// `centred` set when its place cannot be kept: no screen shows kMinShown
// square of it. `screens` are the desktop rectangles of the screens.
struct Placed {
  Rect rect;
  bool centred;
};
Placed PlaceWindow(Rect wanted, const std::vector<Rect>& screens);

}  // namespace kitview
