// The frame loop: one frame is clear, input, the scene's input and update,
// the draw pass, the scene's overlay and late update, the scene switch, the
// pacing and the flip, always in this order.
#pragma once

#include <cstdint>
#include <functional>
#include <utility>

#include "app/pacing.h"

namespace pravonel {

// Ways for tools and tests to take part in the loop without changing it.
struct FrameHooks {
  // Before the loop tests for a closed window, with the number of the frame
  // about to run (0 first); false ends the loop like a closed window.
  std::function<bool(std::int64_t frame)> beforeFrame;
  // After the frame's flip.
  std::function<void(std::int64_t frame)> afterFrame;
};

// One frame. `pacer` waits out the rest of the frame's 16 ms before the
// flip; without one the caller paces the frames (the browser does).
void RunFrame(FramePacer* pacer);
inline void RunFrame(FramePacer& pacer) { RunFrame(&pacer); }

// The loop one step at a time, so that a driver which must return between
// frames (the browser's animation frames) runs the very same loop.
class FrameLoop {
 public:
  explicit FrameLoop(FrameHooks hooks) : hooks_(std::move(hooks)) {}
  // Runs the next frame; false, without running it, once the window is
  // closed, a quit was requested or a hook said stop. `paced`: wait out the
  // frame's 16 ms as the native loop does.
  bool Step(bool paced);
  bool Ended() const { return ended_; }

 private:
  FrameHooks hooks_;
  FramePacer pacer_;
  std::int64_t frame_ = 0;
  bool ended_ = false;
};

// Runs paced frames while the window is open and no quit was requested.
void RunFrameLoop(const FrameHooks& hooks = {});

}  // namespace pravonel
