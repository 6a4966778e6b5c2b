/*
 * Works out frame lengths and sleeps out what is left of a frame, measuring from the tick read
 * after the previous sleep.
 */
#include "app/loop/pacing.h"

#include <cmath>

#include "platform/kit.h"

namespace pravonel {

int TickElapsedMs(int now, int before) {
  // Across the wrap, from 2147483640 to 5 gives 13.
  return static_cast<int>((static_cast<unsigned>(now) - static_cast<unsigned>(before)) &
                          0x7FFFFFFFu);
}

int FrameMsAt(int speedPercent) {
  // Rounded to whole milliseconds: 75 percent gives 21.
  return static_cast<int>(std::lround(kFrameMs * 100.0 / speedPercent));
}

int PacingSleepMs(int now, int lastFrameTick, int frameMs) {
  const int elapsed = TickElapsedMs(now, lastFrameTick);
  return elapsed < frameMs ? frameMs - elapsed : 0;
}

void FramePacer::Pace() {
  const int sleep = PacingSleepMs(KitTickMs(), lastFrameTick_, frameMs_);
  if (sleep > 0) KitSleepMs(sleep);
  lastFrameTick_ = KitTickMs();
}

}  // namespace pravonel
