#include "app/frame_budget.h"

#include <algorithm>

#include "app/pacing.h"

namespace pravonel {

int FrameBudget::FramesAt(int nowMs) {
  if (!started_) {
    started_ = true;
    lastMs_ = nowMs;
    return 1;
  }
  // The 31-bit wrap, as in the paced loop: elapsed time is never negative.
  const unsigned elapsed = (static_cast<unsigned>(nowMs) - static_cast<unsigned>(lastMs_)) &
                           0x7FFFFFFFu;
  lastMs_ = nowMs;
  // Capped before adding, so a tab hidden for days cannot overflow it.
  const int owed = owedMs_ + static_cast<int>(std::min<unsigned>(
                                 elapsed, kMostFramesPerDisplayFrame * kFrameMs));
  const int frames = std::min(owed / kFrameMs, kMostFramesPerDisplayFrame);
  // What is left beyond one frame's worth is dropped: never a fast-forward.
  owedMs_ = std::min(owed - frames * kFrameMs, kFrameMs - 1);
  return frames;
}

}  // namespace pravonel
