#include "platform/common/window_place.h"

#include <algorithm>

namespace kitview {
namespace {

bool ShowsEnough(const Rect& window, const Rect& screen) {
  const int left = std::max(window.x, screen.x);
  const int right = std::min(window.x + window.w, screen.x + screen.w);
  const int top = std::max(window.y, screen.y);
  const int bottom = std::min(window.y + window.h, screen.y + screen.h);
  return right - left >= kMinShown && bottom - top >= kMinShown;
}

}  // namespace

Placed PlaceWindow(Rect wanted, const std::vector<Rect>& screens) {
  wanted.w = std::max(wanted.w, kAreaWidth);
  wanted.h = std::max(wanted.h, kAreaHeight);
  const bool shown = std::any_of(screens.begin(), screens.end(), [&](const Rect& screen) {
    return ShowsEnough(wanted, screen);
  });
  return {wanted, !shown};
}

}  // namespace kitview
