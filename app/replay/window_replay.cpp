#include "app/replay/window_replay.h"

#include "app/loop/pacing.h"
#include "platform/kit.h"

namespace pravonel {

void WindowReplayInput::Apply(const demo::Event& event) {
  if (closed_) return;  // nothing after the close reaches the game
  switch (event.type) {
    case demo::EventType::Key: KitReplayKey(event.a, event.down); break;
    case demo::EventType::Pointer: KitReplayPointer(event.a, event.b); break;
    case demo::EventType::Button: KitReplayButton(event.a, event.down); break;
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

void HoldLastFrame() {
  // The drawing area keeps the last frame; every flip shows it again.
  FramePacer pacer;
  while (KitProcessMessages() == 0) {
    pacer.Pace();
    KitFlip();
  }
}

}  // namespace pravonel
