/*
 * Records input as changes and turns a recording into demo text. Observe compares the
 * InputManager's state with the copies held from its last call, appends an event for each
 * difference, and updates the copy. It must run once per frame, in frame order: events are only
 * appended, and the wheel is a per-frame amount with no held copy.
 */
#include "app/replay/input_recorder.h"

#include <algorithm>

#include "app/replay/state_digest.h"
#include "app/replay/demo_writer.h"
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
  // A demo line turns the wheel by kMaxWheel at most; a larger sum (a storm
  // of turns before one read) is written as several lines that add up to it.
  for (int rest = input.rawWheel; rest != 0;) {
    // Clamping keeps the sign: 2,500,000 becomes turns of 1,000,000, 1,000,000 and 500,000.
    const int turn = std::clamp(rest, -demo::kMaxWheel, demo::kMaxWheel);
    Add({.type = demo::EventType::Wheel, .a = turn}, frame);
    rest -= turn;
  }
  // The frame has already run, so the digest belongs before the next one: after frame 599 it is
  // stamped 600.
  if ((frame + 1) % kDigestEvery == 0) Checkpoint(frame + 1);
}

void InputRecorder::Checkpoint(std::int64_t frame) {
  Add({.type = demo::EventType::Digest, .digest = StateDigest()}, frame);
}

std::string RecordedDemoText(const std::vector<demo::Event>& events, const DemoHeader& header,
                             std::uint64_t finalDigest, bool closed) {
  std::vector<demo::Event> kept;
  for (const demo::Event& event : events) {
    // Stopping here relies on frame order. It also drops a checkpoint Observe made at this frame,
    // so the final digest stands there alone.
    if (event.frame >= header.frames) break;
    kept.push_back(event);
  }
  kept.push_back({.frame = header.frames, .type = demo::EventType::Digest, .digest = finalDigest});
  if (closed) kept.push_back({.frame = header.frames, .type = demo::EventType::Close});
  // `moreRun` is joined as it is, so it must bring its own leading space.
  std::vector<std::string> lines = {
      header.origin,
      "version: " PRAVONEL_VERSION,
      "run: --seed " + std::to_string(header.seed) + " --frames " + std::to_string(header.frames) +
          header.moreRun,
      DigestHeaderLine(),
  };
  lines.insert(lines.end(), header.more.begin(), header.more.end());
  return demo::Text(kept, lines);
}

}  // namespace pravonel
