/*
 * Turns polled input into a demo's event list: each frame is compared with the state last
 * recorded, and only what changed becomes an event stamped with that frame. Digests of the game
 * state are mixed in at a fixed interval. The text is then built from the events before a given
 * frame plus a closing digest; the cut stops at the first later event, so frames must be observed
 * in rising order.
 */
#include "app/input_recorder.h"

#include "app/state_digest.h"
#include "services/demo_writer.h"
#include "services/input_manager.h"

namespace pravonel {

void InputRecorder::Add(demo::Event event, std::int64_t frame) {
  event.frame = frame;
  events_.push_back(event);
}

void InputRecorder::Observe(std::int64_t frame) {
  const InputManager& input = InputManager::Instance();
  for (int code = 0; code < KIT_KEY_COUNT; ++code) {
    const unsigned char held = input.keys[code] ? 1 : 0;
    if (held == keys_[code]) continue;
    keys_[code] = held;
    Add({.type = demo::EventType::Key, .a = code, .down = held != 0}, frame);
  }
  if (input.mouseX != pointerX_ || input.mouseY != pointerY_) {
    pointerX_ = input.mouseX;
    pointerY_ = input.mouseY;
    Add({.type = demo::EventType::Pointer, .a = pointerX_, .b = pointerY_}, frame);
  }
  // The middle button has no place in a demo; the game never reads it.
  for (const int bit : {demo::kLeftButton, demo::kRightButton}) {
    const bool down = (input.rawButtons & bit) != 0;
    if (down == ((buttons_ & bit) != 0)) continue;
    buttons_ = down ? (buttons_ | bit) : (buttons_ & ~bit);
    Add({.type = demo::EventType::Button, .a = bit, .down = down}, frame);
  }
  // Recorded whenever non-zero, with no earlier value to compare, so two frames with the same turn
  // give two events.
  if (input.rawWheel != 0) Add({.type = demo::EventType::Wheel, .a = input.rawWheel}, frame);
  // The digest carries the next frame's number: if kDigestEvery were 100, observing frame 99 would
  // stamp 100.
  if ((frame + 1) % kDigestEvery == 0) Checkpoint(frame + 1);
}

void InputRecorder::Checkpoint(std::int64_t frame) {
  Add({.type = demo::EventType::Digest, .digest = StateDigest()}, frame);
}

std::string RecordedDemoText(const std::vector<demo::Event>& events, std::int64_t frames,
                             std::uint64_t finalDigest, std::uint32_t seed, bool closed,
                             const std::vector<std::string>& moreHeader) {
  std::vector<demo::Event> kept;
  for (const demo::Event& event : events) {
    // An event stamped `frames` is dropped too, so a checkpoint there does not double the final
    // digest added below.
    if (event.frame >= frames) break;
    kept.push_back(event);
  }
  kept.push_back({.frame = frames, .type = demo::EventType::Digest, .digest = finalDigest});
  if (closed) kept.push_back({.frame = frames, .type = demo::EventType::Close});
  std::vector<std::string> header = {
      "pravonel demo, recorded by the game",
      "version: " PRAVONEL_VERSION,
      "run: --seed " + std::to_string(seed) + " --frames " + std::to_string(frames),
  };
  header.insert(header.end(), moreHeader.begin(), moreHeader.end());
  return demo::Text(kept, header);
}

}  // namespace pravonel
