// Watching a demo in the real window: its input given to the kit before
// each frame, as the headless runner gives it, and its last frame held on
// screen when it ends.
#pragma once

#include <cstdint>
#include <vector>

#include "services/demo.h"

namespace pravonel {

class ReplayFeed {
 public:
  explicit ReplayFeed(std::vector<demo::Event> events) : events_(std::move(events)) {}
  // Before frame `frame` runs: every input event up to it, in order. False
  // once the demo's window is closed: the recorded game ended there.
  bool Feed(std::int64_t frame);

 private:
  std::vector<demo::Event> events_;
  std::size_t next_ = 0;
};

// Keeps the last frame on screen until the window is closed.
void HoldLastFrame();

}  // namespace pravonel
