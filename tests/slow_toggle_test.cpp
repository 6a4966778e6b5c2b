// "Move slowly" toggled: a press of its key, of the mouse's right button or
// of its pad button turns slow movement on and the next turns it off, as
// the right button held in the snapshot the game reads; held, as ever,
// slow movement lasts while held. Menus take their clicks meanwhile.
#include <gtest/gtest.h>

#include "app/pads/pad_input.h"
#include "app/settings/player_options.h"
#include "characters/character_manager.h"
#include "services/input_manager.h"
#include "services/session.h"
#include "support/world.h"

namespace pravonel::testing {
namespace {

constexpr double kFull = 3.0, kSlow = 1.5;  // the ship's step, in pixels a frame

class SlowToggle : public World {
 protected:
  void SetUp() override {
    World::SetUp();
    PlayerOptions::ApplyControls(controls::Controls::Defaults());  // Left Shift, the right button, LB
  }
  void Use(bool toggles) {
    AssistSettings assist;
    assist.slowToggles = toggles;
    PadInput::Instance().SetAssists(assist);
  }
  enum class Source { kKey, kMouse, kPad };
  // A press and its release, by one of the action's keys or buttons.
  void Tap(Source source) {
    Hold(source, true);
    RunFrames(1);
    Hold(source, false);
    RunFrames(1);
  }
  void Hold(Source source, bool down) {
    switch (source) {
      case Source::kKey: Key(KIT_KEY_LEFT_SHIFT, down); break;
      case Source::kMouse: headless::SetButton(KIT_MOUSE_RIGHT, down); break;
      case Source::kPad: {
        KitPad pad;
        pad.buttons = down ? unsigned{KIT_PAD_LEFT_SHOULDER} : 0u;
        headless::SetPad(0, pad);
        break;
      }
    }
  }
  // How far the ship moves right in a frame with the arrow held.
  double Step() {
    const double before = CharacterManager::Instance().player->position.x;
    Key(KIT_KEY_RIGHT, true);
    RunFrames(1);
    Key(KIT_KEY_RIGHT, false);
    return CharacterManager::Instance().player->position.x - before;
  }
};

TEST_F(SlowToggle, EachPressTurnsSlowMovementOnAndOffWhateverItComesFrom) {
  for (const Source source : {Source::kKey, Source::kMouse, Source::kPad}) {
    SCOPED_TRACE(static_cast<int>(source));
    BuildWorld();
    PlayerOptions::ApplyControls(controls::Controls::Defaults());
    Use(true);
    StartGame();
    headless::PlugPad();
    headless::SetPointer(320, 100);
    RunFrames(70);  // the first game's ship faces up for 61 frames
    EXPECT_EQ(Step(), kFull);
    Tap(source);
    EXPECT_EQ(Step(), kSlow) << "turned on, nothing held";
    EXPECT_NE(InputManager::Instance().rawButtons & KIT_MOUSE_RIGHT, 0) << "as the right button";
    EXPECT_EQ(Step(), kSlow);
    Tap(source);
    EXPECT_EQ(Step(), kFull) << "turned off";
  }
}

TEST_F(SlowToggle, HeldItLastsWhileHeldAsEver) {
  StartGame();
  RunFrames(70);
  Hold(Source::kKey, true);
  EXPECT_EQ(Step(), kSlow);
  Hold(Source::kKey, false);
  RunFrames(1);
  EXPECT_EQ(Step(), kFull);
}

TEST_F(SlowToggle, ThePauseMenuTakesItsClicksAndPlayResumesSlowly) {
  Use(true);
  StartGame();
  RunFrames(70);
  Tap(Source::kKey);
  Key(KIT_KEY_ESCAPE, true);
  RunFrames(1);
  Key(KIT_KEY_ESCAPE, false);
  RunFrames(1);
  ASSERT_FALSE(Session::Instance().isPlaying);
  RunFrames(1);  // the frame that opened the menu was still played
  EXPECT_EQ(InputManager::Instance().rawButtons & KIT_MOUSE_RIGHT, 0) << "no right button in the menu";
  Tap(Source::kKey);  // in the menu: turns nothing
  Key(KIT_KEY_ESCAPE, true);
  RunFrames(1);
  Key(KIT_KEY_ESCAPE, false);
  RunFrames(1);
  ASSERT_TRUE(Session::Instance().isPlaying);
  EXPECT_EQ(Step(), kSlow) << "still on after the menu";
}

}  // namespace
}  // namespace pravonel::testing
