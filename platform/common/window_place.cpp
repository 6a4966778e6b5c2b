#include "platform/common/window_place.h"

#include <algorithm>
#include <cstdint>

namespace kitview {
namespace {

// The overlap of two spans (negative: none), wide enough for any place the
// game may be asked for.
std::int64_t Overlap(std::int64_t startA, std::int64_t sideA, std::int64_t startB,
                     std::int64_t sideB) {
  return std::min(startA + sideA, startB + sideB) - std::max(startA, startB);
}

// The screen showing most of the window among those showing enough of it;
// null if none does.
const Rect* ScreenShowing(const Rect& window, const std::vector<Rect>& screens) {
  const Rect* best = nullptr;
  std::int64_t bestArea = 0;
  for (const Rect& screen : screens) {
    const std::int64_t w = Overlap(window.x, window.w, screen.x, screen.w);
    const std::int64_t h = Overlap(window.y, window.h, screen.y, screen.h);
    if (w < kMinShown || h < kMinShown) continue;
    const std::int64_t area = w * h;
    if (area > bestArea) best = &screen, bestArea = area;
  }
  return best;
}

// The window's size shrunk in its own shape until, with its frame, it fits
// the screen; then raised again to the drawing area's where smaller.
void FitSize(Rect& window, const Rect& screen, const Frame& frame) {
  const std::int64_t roomW = std::max(screen.w - frame.left - frame.right, 1);
  const std::int64_t roomH = std::max(screen.h - frame.top - frame.bottom, 1);
  const std::int64_t w = window.w, h = window.h;
  if (w > roomW || h > roomH) {
    const bool widthLimits = w * roomH > h * roomW;
    window.w = static_cast<int>(widthLimits ? roomW : w * roomH / h);
    window.h = static_cast<int>(widthLimits ? h * roomW / w : roomH);
  }
  window.w = std::max(window.w, kAreaWidth);
  window.h = std::max(window.h, kAreaHeight);
}

// The frame's corner moved the least that puts the framed window wholly on
// the screen, or to the screen's corner where it is larger than the screen.
int Within(int corner, int outerSide, int screenStart, int screenSide) {
  return std::max(screenStart, std::min(corner, screenStart + screenSide - outerSide));
}

}  // namespace

Placed PlaceWindow(Rect wanted, const std::vector<Rect>& screens, Frame frame) {
  wanted.w = std::max(wanted.w, kAreaWidth);
  wanted.h = std::max(wanted.h, kAreaHeight);
  if (screens.empty()) return {wanted, true};
  const bool askedCentred = wanted.x == kKitCentred || wanted.y == kKitCentred;
  const Rect* shown = askedCentred ? nullptr : ScreenShowing(wanted, screens);
  const Rect& screen = shown ? *shown : screens.front();
  Rect placed = wanted;
  FitSize(placed, screen, frame);
  const bool shrunk = placed.w != wanted.w || placed.h != wanted.h;
  if (!shown) {
    // Where the system would centre it: its own area, the frame left out,
    // so that a window opened before it is framed and after it stay put.
    placed.x = screen.x + (screen.w - placed.w) / 2;
    placed.y = screen.y + (screen.h - placed.h) / 2;
  }
  if (shrunk || !shown) {
    placed.x = Within(placed.x, frame.left + placed.w + frame.right, screen.x, screen.w);
    placed.y = Within(placed.y, frame.top + placed.h + frame.bottom, screen.y, screen.h);
  }
  return {placed, false};
}

int LargestScale(const Rect& screen, Frame frame) {
  const std::int64_t roomW = std::int64_t{screen.w} - frame.left - frame.right;
  const std::int64_t roomH = std::int64_t{screen.h} - frame.top - frame.bottom;
  const std::int64_t scale = std::min(roomW / kAreaWidth, roomH / kAreaHeight);
  return static_cast<int>(std::max<std::int64_t>(scale, 1));
}

Rect KeepOnScreen(Rect window, const Rect& screen, Frame frame) {
  window.x = Within(window.x, frame.left + window.w + frame.right, screen.x, screen.w);
  window.y = Within(window.y, frame.top + window.h + frame.bottom, screen.y, screen.h);
  return window;
}

}  // namespace kitview
