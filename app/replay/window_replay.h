// Watching a demo in the real window: its input given to the kit's replayed
// input before each frame (by the one DemoPlayer, as the headless runner
// plays it), and its last frame held on screen when it ends.
#pragma once

#include <array>

#include "app/replay/demo_player.h"
#include "platform/kit.h"

namespace pravonel {

// A demo's events as the kit's replayed input, which stands in for every
// device while the demo plays. It holds what it gave, so that a replay
// sought to another frame (or one of several worlds sharing the kit) can
// give the kit that frame's input again, whole.
class WindowReplayInput : public DemoInput {
 public:
  void Apply(const demo::Event& event) override;
  bool Closed() const override { return closed_; }
  // Hands the kit everything held again: the keys, the pointer, the
  // buttons, and no wheel turned yet.
  void Reassert() const;
  // The keys held, the pointer and the buttons, as a recording of the same
  // game would have them at this point.
  const std::array<unsigned char, KIT_KEY_COUNT>& Keys() const { return keys_; }
  int PointerX() const { return x_; }
  int PointerY() const { return y_; }
  int Buttons() const { return buttons_; }

 private:
  std::array<unsigned char, KIT_KEY_COUNT> keys_{};
  int x_ = 0, y_ = 0;  // where a fresh run starts it
  int buttons_ = 0;
  bool closed_ = false;
};

// Keeps the last frame on screen until the window is closed.
void HoldLastFrame();

}  // namespace pravonel
