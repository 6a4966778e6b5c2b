#include "app/pads/away_pause.h"

#include "platform/kit.h"

namespace pravonel {

bool AwayPause::EscapeHeld(bool wanted) {
  // Read every frame, so that a window that went during a menu is not
  // taken for one going once play resumes.
  const bool left = KitWindowLeft() != 0;
  if (held_) {
    held_ = false;  // the release: the pause menu opens now
    return false;
  }
  held_ = wanted && left;
  return held_;
}

}  // namespace pravonel
