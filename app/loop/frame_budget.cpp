#include "app/loop/frame_budget.h"

#include <algorithm>

#include "app/loop/pacing.h"

namespace pravonel {

int FrameBudget::FramesAt(int nowMs, int frameMs) {
  if (!started_) {
    started_ = true;
    lastMs_ = nowMs;
    return 1;
  }
  const int elapsed = TickElapsedMs(nowMs, lastMs_);
  lastMs_ = nowMs;
  // Capped before adding, so a tab hidden for days cannot overflow it.
  const int owed = owedMs_ + std::min(elapsed, kMostFramesPerDisplayFrame * frameMs);
  const int frames = std::min(owed / frameMs, kMostFramesPerDisplayFrame);
  // What is left beyond one frame's worth is dropped: never a fast-forward.
  owedMs_ = std::min(owed - frames * frameMs, frameMs - 1);
  return frames;
}

}  // namespace pravonel
