// One frame of the game's loop in its fixed order (as FrameLoop::Step runs it),
// with each part timed: what the benchmarks use to tell the simulation from
// the drawing. There is no pacing sleep: the frame's own cost is measured.
#pragma once

#include <cstdint>

namespace bench {

struct FrameParts {
  double input = 0.0;    // messages, clear, input snapshot, the scene's input
  double update = 0.0;   // the scene's Update (the simulation step on a stage)
  double draw = 0.0;     // the object manager's draw pass
  double overlay = 0.0;  // the scene's overlay texts
  double late = 0.0;     // the scene's LateUpdate and the scene switch
  double sound = 0.0;    // the sound director: the frame's cues to effects and music
  double flip = 0.0;     // the flip
  double stepCpu = 0.0;  // processor time of update and late together
  double Total() const { return input + update + draw + overlay + late + sound + flip; }
  double Step() const { return update + late; }
  // Allocations made while drawing: the clear, the draw pass, the overlay
  // and the flip (with a counter given).
  std::uint64_t drawAllocations = 0;
};

// `allocations` reads a running count of heap allocations (or is null).
FrameParts TimedFrame(std::uint64_t (*allocations)() = nullptr);

}  // namespace bench
