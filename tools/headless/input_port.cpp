/*
 * Keeps its own copy of the keys, pointer, mouse buttons and pad, and passes a setting on to the
 * headless backend only when it differs from that copy. Apply turns demo events into calls of the
 * same setters a driver can call directly. The key, pointer, button and pad setters share one
 * change counter, from which ReleaseAll learns whether anything was held.
 */
#include "tools/headless/input_port.h"

#include "platform/headless/headless.h"

namespace pravonel::runner {

void InputPort::SetKey(int code, bool down) {
  // The range test comes first because it guards the index into keys_.
  if (code < 0 || code >= KIT_KEY_COUNT || keys_[code] == down) return;
  keys_[code] = down;
  headless::SetKey(code, down);
  ++changes_;
}

void InputPort::SetPointer(int x, int y) {
  if (x == pointerX_ && y == pointerY_) return;
  pointerX_ = x;
  pointerY_ = y;
  headless::SetPointer(x, y);
  ++changes_;
}

void InputPort::SetButton(int bit, bool down) {
  if (ButtonDown(bit) == down) return;
  // Only the given bit changes: with buttons_ at 3, releasing bit 1 leaves 3 & ~1 = 2.
  buttons_ = down ? (buttons_ | bit) : (buttons_ & ~bit);
  headless::SetButton(bit, down);
  ++changes_;
}

// Calls the backend directly, since the setters would return early on values the copy already
// holds. The change counter stays as it was.
void InputPort::Reassert() const {
  for (int code = 0; code < KIT_KEY_COUNT; ++code) headless::SetKey(code, keys_[code]);
  headless::SetPointer(pointerX_, pointerY_);
  for (const int bit : {KIT_MOUSE_LEFT, KIT_MOUSE_RIGHT}) headless::SetButton(bit, ButtonDown(bit));
  if (padPlugged_) headless::SetPad(0, pad_);
}

// A wheel step is a movement, not something held, so it is neither stored, counted nor handed over
// again by Reassert.
void InputPort::Wheel(int amount) {
  headless::AddWheel(amount);
}

void InputPort::Close() {
  headless::CloseWindow();
  closed_ = true;
}

void InputPort::PlugPad() {
  if (padPlugged_) return;
  padPlugged_ = true;
  pad_ = KitPad{};
  headless::PlugPad();
}

void InputPort::UnplugPad() {
  if (!padPlugged_) return;
  padPlugged_ = false;
  pad_ = KitPad{};
  headless::UnplugPad(0);
}

void InputPort::PadChanged(const KitPad& next) {
  if (!padPlugged_) return;
  // Compared field by field: a field added to KitPad must be added here too, or a change in it
  // alone would be dropped.
  const bool same = next.leftX == pad_.leftX && next.leftY == pad_.leftY &&
                    next.rightX == pad_.rightX && next.rightY == pad_.rightY &&
                    next.leftTrigger == pad_.leftTrigger &&
                    next.rightTrigger == pad_.rightTrigger && next.buttons == pad_.buttons;
  if (same) return;
  pad_ = next;
  headless::SetPad(0, pad_);
  ++changes_;
}

void InputPort::SetPadStick(int side, int x, int y) {
  // Any side other than kPadRight sets the left stick. With no pad plugged in, PadChanged drops
  // the edited copy.
  KitPad next = pad_;
  (side == demo::kPadRight ? next.rightX : next.leftX) = x;
  (side == demo::kPadRight ? next.rightY : next.leftY) = y;
  PadChanged(next);
}

void InputPort::SetPadButton(int index, bool down) {
  if (index < 0 || index >= KIT_PAD_BUTTON_COUNT) return;
  KitPad next = pad_;
  // The range test above keeps the shift valid; index 3 gives bit 8.
  const unsigned bit = 1u << index;
  next.buttons = down ? (next.buttons | bit) : (next.buttons & ~bit);
  PadChanged(next);
}

void InputPort::SetPadTrigger(int side, int value) {
  KitPad next = pad_;
  (side == demo::kPadRight ? next.rightTrigger : next.leftTrigger) = value;
  PadChanged(next);
}

void InputPort::Apply(const demo::Event& event) {
  switch (event.type) {
    case demo::EventType::Key: SetKey(event.a, event.down); break;
    case demo::EventType::Pointer: SetPointer(event.a, event.b); break;
    case demo::EventType::Button: SetButton(event.a, event.down); break;
    case demo::EventType::Wheel: Wheel(event.a); break;
    case demo::EventType::Close: Close(); break;
    case demo::EventType::PadAdded: PlugPad(); break;
    case demo::EventType::PadRemoved: UnplugPad(); break;
    case demo::EventType::PadStick: SetPadStick(event.side, event.a, event.b); break;
    case demo::EventType::PadButton: SetPadButton(event.a, event.down); break;
    case demo::EventType::PadTrigger: SetPadTrigger(event.side, event.a); break;
    case demo::EventType::Digest: break;  // a checkpoint, not input
  }
}

bool InputPort::ReleaseAll() {
  // The setters count only real changes, so one held key moves the counter from 7 to 8, while
  // nothing held leaves it at 7. The pointer stays where it is.
  const std::uint64_t before = changes_;
  for (int code = 0; code < KIT_KEY_COUNT; ++code) SetKey(code, false);
  SetButton(demo::kLeftButton, false);
  SetButton(demo::kRightButton, false);
  SetPadStick(demo::kPadLeft, 0, 0);
  SetPadStick(demo::kPadRight, 0, 0);
  SetPadTrigger(demo::kPadLeft, 0);
  SetPadTrigger(demo::kPadRight, 0);
  for (int i = 0; i < KIT_PAD_BUTTON_COUNT; ++i) SetPadButton(i, false);
  return releasesCount_ && changes_ != before;
}

}  // namespace pravonel::runner
