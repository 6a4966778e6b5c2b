/*
 * Clicks a list of on-screen buttons in turn, found by their text, through the kit's replayed
 * input. Each BeforeFrame call takes one step: move the pointer onto the button, press, or
 * release, so a click spans three frames once the button is there. It returns false when the words
 * run out or a button stays missing too long, after ending the replayed input.
 */
#include "app/pads/button_presses.h"

#include <optional>

#include "objects/object_manager.h"
#include "platform/kit.h"
#include "services/geometry.h"

namespace pravonel {
namespace {

constexpr int kAllButtons = KIT_MOUSE_LEFT | KIT_MOUSE_RIGHT | KIT_MOUSE_MIDDLE;

// The middle of the clickable button on screen that says `word`.
std::optional<Vec2> ButtonSaying(const std::string& word) {
  if (!ObjectManager::Exists()) return std::nullopt;
  std::optional<Vec2> found;
  ObjectManager::Instance().ForEachMain([&](const Object& object) {
    if (!found && object.clickable && object.text == word)
      found = Vec2(object.textPosition.x + object.size.x / 2, object.textPosition.y + object.size.y / 2);
  });
  return found;
}

}  // namespace

ButtonPresses::~ButtonPresses() { Finish(); }

// The player's hands are off while the buttons are pressed: nothing held.
bool ButtonPresses::BeforeFrame() {
  if (finished_) return false;
  if (!started_) {
    started_ = true;
    KitReplayInput(1);
    for (int code = 0; code < KIT_KEY_COUNT; ++code) KitReplayKey(code, 0);
    KitReplayButton(kAllButtons, 0);
  }
  if (next_ >= words_.size()) {
    Finish();
    return false;
  }
  switch (step_) {
    case Step::kFind:
      if (const std::optional<Vec2> at = ButtonSaying(words_[next_])) {
        KitReplayPointer(at->XAsInt(), at->YAsInt());
        step_ = Step::kPress;
      } else if (++waited_ > kWaitFrames) {
        Finish();
        return false;
      }
      break;
    case Step::kPress:
      KitReplayButton(KIT_MOUSE_LEFT, 1);
      step_ = Step::kRelease;
      break;
    case Step::kRelease:
      KitReplayButton(KIT_MOUSE_LEFT, 0);
      step_ = Step::kFind;
      // Each word gets a full wait of its own.
      waited_ = 0;
      ++next_;
      break;
  }
  return true;
}

void ButtonPresses::Finish() {
  // Does nothing before the first frame or on a second call, so the destructor may follow a Finish
  // from BeforeFrame.
  if (!started_ || finished_) return;
  finished_ = true;
  KitReplayInput(0);
}

}  // namespace pravonel
