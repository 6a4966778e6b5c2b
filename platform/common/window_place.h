// Where a window asked for at a remembered place really opens: never
// smaller than the drawing area, never larger than its screen, and never
// somewhere no screen shows it.
#pragma once

#include <vector>

#include "platform/common/viewport.h"

namespace kitview {

// At least this much of a window, each way, must lie on one screen for its
// place to be kept (enough to see it and grab its title bar).
constexpr int kMinShown = 64;

// What a window manager draws around the window's own area (its title bar
// and borders); all 0 without one, or before it has framed the window.
struct Frame {
  int left, top, right, bottom;
};

// `wanted`: the corner of the window's frame (x or y kKitCentred: centred
// on the first screen) and the size of its own area. `screens`: the usable
// part of each screen (less its panels), the first the main one.
//
// The size is raised to the drawing area's where smaller. A place from
// which no screen shows kMinShown square of the window is dropped for the
// first screen's centre. Then a window that, with its frame, is larger
// than the screen it lies most on is shrunk in its own shape (a scaled
// window keeps 4:3) to fit it, though never below the drawing area, and a
// shrunk or centred window is moved wholly onto that screen. A window that
// fits keeps the place it was left at, even partly off the screen.
//
// `centred`: no screen is known, and the system should centre the window.
struct Placed {
  Rect rect;
  bool centred;
};
Placed PlaceWindow(Rect wanted, const std::vector<Rect>& screens, Frame frame = {});

// The largest whole multiple n of the drawing area whose window, 640n x 480n
// with `frame` around it, fits `screen` (the usable part of a screen); 1 at
// least, even where not even the drawing area fits.
int LargestScale(const Rect& screen, Frame frame = {});

// `window` (the corner of its frame and the size of its own area) moved the
// least that puts it with its frame wholly on `screen`; where larger than
// the screen, at the screen's top left. The size is kept.
Rect KeepOnScreen(Rect window, const Rect& screen, Frame frame = {});

}  // namespace kitview
