#include "app/replay/window_replay.h"

#include "app/loop/pacing.h"
#include "platform/kit.h"

namespace pravonel {

void WindowReplayInput::Apply(const demo::Event& event) {
  if (closed_) return;  // nothing after the close reaches the game
  switch (event.type) {
    case demo::EventType::Key:
      keys_[static_cast<std::size_t>(event.a)] = event.down ? 1 : 0;
      KitReplayKey(event.a, event.down);
      break;
    case demo::EventType::Pointer:
      x_ = event.a;
      y_ = event.b;
      KitReplayPointer(event.a, event.b);
      break;
    case demo::EventType::Button:
      buttons_ = event.down ? (buttons_ | event.a) : (buttons_ & ~event.a);
      KitReplayButton(event.a, event.down);
      break;
    case demo::EventType::Wheel: KitReplayWheel(event.a); break;
    case demo::EventType::Close: closed_ = true; break;
    case demo::EventType::Digest: break;  // checked by ReplayCheck
    // The window records what the pads made (keys, pointer, buttons);
    // the pad lines of a hand-written demo have no device to stand in for
    // here (see docs/quirks.md).
    case demo::EventType::PadAdded:
    case demo::EventType::PadRemoved:
    case demo::EventType::PadStick:
    case demo::EventType::PadButton:
    case demo::EventType::PadTrigger: break;
  }
}

void WindowReplayInput::Reassert() const {
  for (int code = 0; code < KIT_KEY_COUNT; ++code) KitReplayKey(code, keys_[code]);
  KitReplayPointer(x_, y_);
  for (const int bit : {KIT_MOUSE_LEFT, KIT_MOUSE_RIGHT})
    KitReplayButton(bit, (buttons_ & bit) != 0 ? 1 : 0);
  KitWheelDelta(1);
}

void HoldLastFrame() {
  // The drawing area keeps the last frame; every flip shows it again.
  FramePacer pacer;
  while (KitProcessMessages() == 0) {
    pacer.Pace();
    KitFlip();
  }
}

}  // namespace pravonel
