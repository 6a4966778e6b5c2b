#include "app/window_replay.h"

#include "app/loop/pacing.h"
#include "platform/kit.h"

namespace pravonel {

bool ReplayFeed::Feed(std::int64_t frame) {
  while (next_ < events_.size() && events_[next_].frame <= frame) {
    const demo::Event& event = events_[next_++];
    switch (event.type) {
      case demo::EventType::Key: KitReplayKey(event.a, event.down); break;
      case demo::EventType::Pointer: KitReplayPointer(event.a, event.b); break;
      case demo::EventType::Button: KitReplayButton(event.a, event.down); break;
      case demo::EventType::Wheel: KitReplayWheel(event.a); break;
      case demo::EventType::Close: return false;
      case demo::EventType::Digest: break;  // checked by ReplayCheck
      // The window records what the pads made (keys, pointer, buttons);
      // the pad lines of a headless run's demo have no device to stand in
      // for here (see docs/quirks.md).
      case demo::EventType::PadAdded:
      case demo::EventType::PadRemoved:
      case demo::EventType::PadStick:
      case demo::EventType::PadButton:
      case demo::EventType::PadTrigger: break;
    }
  }
  return true;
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
