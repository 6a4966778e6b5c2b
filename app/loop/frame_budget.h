// How many game frames a display frame runs when the host paces the loop
// (the browser's animation frames). The game keeps its own 16 ms frames
// whatever the display's rate: on a 60 Hz display most display frames run
// one game frame and every 25th runs two; on a 144 Hz display many run none.
// Never more than two: after a long pause (a hidden tab, a slow machine)
// the time owed is dropped instead of fast-forwarding the game.
#pragma once

#include "app/loop/pacing.h"

namespace pravonel {

inline constexpr int kMostFramesPerDisplayFrame = 2;

class FrameBudget {
 public:
  // The game frames to run at tick `nowMs` (the kit's tick, which wraps at
  // 2^31), a frame lasting `frameMs` (longer when the game is slowed). The
  // first call runs one frame at once.
  int FramesAt(int nowMs, int frameMs = kFrameMs);

 private:
  bool started_ = false;
  int lastMs_ = 0;
  int owedMs_ = 0;  // time passed and not yet run as frames, under one frame after a call
};

}  // namespace pravonel
