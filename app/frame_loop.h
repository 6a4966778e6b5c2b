// The frame loop: one frame is clear, input, the scene's input and update,
// the draw pass, the scene's overlay and late update, the scene switch, the
// pacing and the flip, always in this order.
#pragma once

#include <cstdint>
#include <functional>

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

void RunFrame(FramePacer& pacer);
// Runs frames while the window is open and no quit was requested.
void RunFrameLoop(const FrameHooks& hooks = {});

}  // namespace pravonel
