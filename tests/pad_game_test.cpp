// A pad plays the real game through the frame loop over the headless
// backend: the title's menu, moving, aiming and placing a mirror, the pause
// menu, RETRY GAME, and unplugging in the middle of a move.
#include <cmath>

#include "bullets/mirror.h"
#include "services/input_manager.h"
#include "services/session.h"
#include "support/stage_helpers.h"

namespace pravonel::testing {
namespace {

class PadGame : public StageWorld {
 protected:
  void SetUp() override {
    World::SetUp();  // the title: the pad starts the game itself
    pad_ = headless::PlugPad();
  }

  void Set(const KitPad& state) { headless::SetPad(pad_, state); }
  // A button pressed in one frame and let go in the next.
  void Tap(unsigned button) {
    state.buttons |= button;
    Set(state);
    RunFrames(1);
    state.buttons &= ~button;
    Set(state);
    RunFrames(1);
  }

  KitPad state;
  int pad_ = 0;
};

TEST_F(PadGame, StartsMovesAimsPlacesAMirrorPausesAndRetries) {
  Tap(KIT_PAD_A);  // off every button: onto START GAME
  EXPECT_EQ(SceneManager::Instance().sceneNumber, SCENE_OPENING);
  Tap(KIT_PAD_A);  // the click
  ASSERT_EQ(SceneManager::Instance().sceneNumber, SCENE_STAGE);
  RemoveEnemy();
  RunFrames(62);  // the first game's ship faces up for its first 61 frames

  const Vec2 start = Ship().position;
  state.leftX = 30000;
  Set(state);
  RunFrames(10);
  EXPECT_DOUBLE_EQ(Ship().position.x, start.x + 30.0);
  EXPECT_DOUBLE_EQ(Ship().position.y, start.y);
  state.leftX = 0;

  // Aim up and to the right, then pull the right trigger and let it go.
  state.rightX = 20000;
  state.rightY = -20000;
  Set(state);
  RunFrames(1);
  state.rightTrigger = 30000;
  Set(state);
  RunFrames(1);
  state.rightTrigger = 0;
  Set(state);
  RunFrames(1);
  const auto mirrors = MainOf<MirrorBullet>();
  ASSERT_EQ(mirrors.size(), 1u);
  EXPECT_NEAR(mirrors[0]->angle, std::atan2(-1.0, 1.0), 0.02);

  Tap(KIT_PAD_START);
  EXPECT_FALSE(Session::Instance().isPlaying);
  Ship().SetHits(3);
  Tap(KIT_PAD_A);  // the pointer is on no button: onto RETRY GAME
  EXPECT_EQ(Ship().hitCount, 3);
  Tap(KIT_PAD_A);  // RETRY GAME
  EXPECT_TRUE(Session::Instance().isPlaying);
  EXPECT_EQ(Ship().hitCount, 0) << "a new ship: the game was rebuilt";
  EXPECT_EQ(ClickableObjects(), 0);
}

TEST_F(PadGame, BClosesThePauseMenuAndStartOpensItAgain) {
  Tap(KIT_PAD_A);
  Tap(KIT_PAD_A);
  ASSERT_EQ(SceneManager::Instance().sceneNumber, SCENE_STAGE);
  Tap(KIT_PAD_START);
  EXPECT_FALSE(Session::Instance().isPlaying);
  Tap(KIT_PAD_B);
  EXPECT_TRUE(Session::Instance().isPlaying);
  Tap(KIT_PAD_B);
  EXPECT_TRUE(Session::Instance().isPlaying) << "B only closes the menu";
}

TEST_F(PadGame, UnpluggingWithEverythingHeldLeavesNothingHeldAndTogglesNoMenu) {
  Tap(KIT_PAD_A);
  Tap(KIT_PAD_A);
  ASSERT_EQ(SceneManager::Instance().sceneNumber, SCENE_STAGE);
  state.leftX = -30000;
  state.leftTrigger = 30000;
  state.buttons = KIT_PAD_START | KIT_PAD_B | KIT_PAD_DPAD_UP;
  Set(state);
  RunFrames(3);
  ASSERT_FALSE(Session::Instance().isPlaying) << "Start opened the menu";
  headless::UnplugPad(pad_);
  RunFrames(2);
  EXPECT_FALSE(Session::Instance().isPlaying) << "unplugging closed the menu";
  const InputManager& input = InputManager::Instance();
  for (int code = 0; code < KIT_KEY_COUNT; ++code) EXPECT_EQ(input.keys[code], 0) << code;
  EXPECT_EQ(input.GetMouseState(), MOUSE_NONE);
  TapEscape();
  ASSERT_TRUE(Session::Instance().isPlaying);
  const Vec2 at = Ship().position;
  RunFrames(3);
  EXPECT_EQ(Ship().position.x, at.x) << "the ship stands still";
}

}  // namespace
}  // namespace pravonel::testing
