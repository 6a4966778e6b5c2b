#include "tools/headless/input_port.h"

#include "platform/headless/headless.h"

namespace pravonel::runner {

void InputPort::Record(demo::Event event) {
  if (!recording_) return;
  event.frame = frame_;
  recorded_.push_back(event);
}

void InputPort::SetKey(int code, bool down) {
  if (code < 0 || code > 255 || keys_[code] == down) return;
  keys_[code] = down;
  headless::SetKey(code, down);
  Record({.type = demo::EventType::Key, .a = code, .down = down});
}

void InputPort::SetPointer(int x, int y) {
  if (x == pointerX_ && y == pointerY_) return;
  pointerX_ = x;
  pointerY_ = y;
  headless::SetPointer(x, y);
  Record({.type = demo::EventType::Pointer, .a = x, .b = y});
}

void InputPort::SetButton(int bit, bool down) {
  if (ButtonDown(bit) == down) return;
  buttons_ = down ? (buttons_ | bit) : (buttons_ & ~bit);
  headless::SetButton(bit, down);
  Record({.type = demo::EventType::Button, .a = bit, .down = down});
}

void InputPort::Wheel(int amount) {
  headless::AddWheel(amount);
  Record({.type = demo::EventType::Wheel, .a = amount});
}

void InputPort::Close() {
  headless::CloseWindow();
  Record({.type = demo::EventType::Close});
}

void InputPort::Apply(const demo::Event& event) {
  switch (event.type) {
    case demo::EventType::Key: SetKey(event.a, event.down); break;
    case demo::EventType::Pointer: SetPointer(event.a, event.b); break;
    case demo::EventType::Button: SetButton(event.a, event.down); break;
    case demo::EventType::Wheel: Wheel(event.a); break;
    case demo::EventType::Close: Close(); break;
    case demo::EventType::Digest: break;  // a checkpoint, not input
  }
}

bool InputPort::ReleaseAll() {
  const std::size_t before = recorded_.size();
  for (int code = 0; code < 256; ++code) SetKey(code, false);
  SetButton(demo::kLeftButton, false);
  SetButton(demo::kRightButton, false);
  return recorded_.size() != before;
}

void DemoPlayer::Feed(std::int64_t frame, InputPort& port) {
  while (next_ < events_.size() && events_[next_].frame <= frame) port.Apply(events_[next_++]);
}

}  // namespace pravonel::runner
