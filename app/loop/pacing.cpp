#include "app/loop/pacing.h"

#include "platform/kit.h"

namespace pravonel {

int TickElapsedMs(int now, int before) {
  return static_cast<int>((static_cast<unsigned>(now) - static_cast<unsigned>(before)) &
                          0x7FFFFFFFu);
}

int PacingSleepMs(int now, int lastFrameTick) {
  const int elapsed = TickElapsedMs(now, lastFrameTick);
  return elapsed < kFrameMs ? kFrameMs - elapsed : 0;
}

void FramePacer::Pace() {
  const int sleep = PacingSleepMs(KitTickMs(), lastFrameTick_);
  if (sleep > 0) KitSleepMs(sleep);
  lastFrameTick_ = KitTickMs();
}

}  // namespace pravonel
