// Frame pacing: every frame lasts at least 16 ms from one pacing step to the
// next; a slow frame does not wait at all.
#pragma once

namespace pravonel {

constexpr int kFrameMs = 16;

// Milliseconds to sleep when the tick now reads `now` and read
// `lastFrameTick` after the previous frame's sleep. Ticks are 31-bit and
// wrap; the elapsed time is taken modulo 2^31 so a wrap never makes a frame
// sleep longer than 16 ms.
int PacingSleepMs(int now, int lastFrameTick);

// The pacing step of the frame loop over the Kit's tick and sleep.
class FramePacer {
 public:
  void Pace();
  int LastFrameTick() const { return lastFrameTick_; }

 private:
  int lastFrameTick_ = 0;  // 0 until the first frame, so the first frame does not sleep
};

}  // namespace pravonel
