#include "app/pads/slow_toggle.h"

namespace pravonel {

// Kept as the right button held, whatever toggled it: a replay plays the same on either setting.
bool SlowToggle::RightHeld(bool toggles, bool play, bool held) {
  // Followed in menus too: a key held on into play is no press there.
  const bool pressed = held && !wasHeld_;
  wasHeld_ = held;
  if (!toggles) {
    on_ = false;
    return false;
  }
  if (!play) return false;  // paused, it stays as it was for the return
  if (pressed) on_ = !on_;
  return on_;
}

}  // namespace pravonel
