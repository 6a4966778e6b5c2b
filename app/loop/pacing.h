// The game's clock: one frame every 16 ms or more. The desktop paces each
// frame by sleeping out the rest of its 16 ms; the browser's display frames
// run the frames the time owes (frame_budget.h). Both read the kit's tick.
#pragma once

namespace pravonel {

// One game frame, in milliseconds: 62.5 frames a second at most.
constexpr int kFrameMs = 16;

// One frame at `speedPercent` of the game's pace (50 to 100): 32 ms at 50.
int FrameMsAt(int speedPercent);

// Milliseconds from tick `before` to tick `now`. The kit's tick is 31-bit
// and wraps; the difference is taken modulo 2^31, so it is never negative
// and a wrap is one step like any other.
int TickElapsedMs(int now, int before);

// Milliseconds to sleep when the tick now reads `now` and read
// `lastFrameTick` after the previous frame's sleep: never more than a
// frame's `frameMs`.
int PacingSleepMs(int now, int lastFrameTick, int frameMs = kFrameMs);

// The pacing step of the desktop's frame loop over the kit's tick and sleep.
class FramePacer {
 public:
  void Pace();
  int LastFrameTick() const { return lastFrameTick_; }
  // The game slowed (or back at full speed) from the next frame on.
  void SetFrameMs(int frameMs) { frameMs_ = frameMs; }

 private:
  int frameMs_ = kFrameMs;
  int lastFrameTick_ = 0;  // 0 until the first frame, so the first frame does not sleep
};

}  // namespace pravonel
