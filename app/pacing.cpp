#include "app/pacing.h"

#include "platform/kit.h"

namespace pravonel {

int PacingSleepMs(int now, int lastFrameTick) {
  // The 31-bit wrap: elapsed time modulo 2^31 is never negative.
  const unsigned elapsed =
      (static_cast<unsigned>(now) - static_cast<unsigned>(lastFrameTick)) & 0x7FFFFFFFu;
  return elapsed < static_cast<unsigned>(kFrameMs) ? kFrameMs - static_cast<int>(elapsed) : 0;
}

void FramePacer::Pace() {
  const int now = KitTickMs();
  const int sleep = PacingSleepMs(now, lastFrameTick_);
  if (sleep > 0) KitSleepMs(sleep);
  lastFrameTick_ = KitTickMs();
}

}  // namespace pravonel
