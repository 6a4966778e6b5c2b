// Watching a demo in the real window: its input given to the kit's replayed
// input before each frame (by the one DemoPlayer, as the headless runner
// plays it), and its last frame held on screen when it ends.
#pragma once

#include "app/replay/demo_player.h"

namespace pravonel {

// A demo's events as the kit's replayed input, which stands in for every
// device while the demo plays.
class WindowReplayInput : public DemoInput {
 public:
  void Apply(const demo::Event& event) override;
  bool Closed() const override { return closed_; }

 private:
  bool closed_ = false;
};

// Keeps the last frame on screen until the window is closed.
void HoldLastFrame();

}  // namespace pravonel
