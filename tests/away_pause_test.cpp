// The window going during play opens the pause menu as Escape would: the
// key held for a frame and let go in the next, in the snapshot the game
// reads (so a recording holds it); nowhere else, and not when the player
// has turned it off.
#include <gtest/gtest.h>

#include "app/pads/pad_input.h"
#include "app/scene_manager.h"
#include "scenes/scene.h"
#include "services/input_manager.h"
#include "services/session.h"
#include "support/world.h"

namespace pravonel::testing {
namespace {

class AwayPause : public World {
 protected:
  void Turn(bool on) {
    AssistSettings assist;
    assist.pauseWhenAway = on;
    PadInput::Instance().SetAssists(assist);
  }
  void TapEscape() {
    Key(KIT_KEY_ESCAPE, true);
    RunFrames(1);
    Key(KIT_KEY_ESCAPE, false);
    RunFrames(1);
  }
};

TEST_F(AwayPause, DuringPlayTheMenuOpensAsEscapeOpensIt) {
  StartGame();
  RunFrames(10);
  headless::SetActive(false);
  RunFrames(1);
  EXPECT_EQ(InputManager::Instance().keys[KIT_KEY_ESCAPE], 1) << "Escape, as the game reads it";
  EXPECT_TRUE(Session::Instance().isPlaying) << "held: the menu opens on its release";
  RunFrames(1);
  EXPECT_EQ(InputManager::Instance().keys[KIT_KEY_ESCAPE], 0);
  EXPECT_FALSE(Session::Instance().isPlaying) << "the pause menu is open";
  headless::SetActive(true);
  RunFrames(5);
  EXPECT_FALSE(Session::Instance().isPlaying) << "coming back leaves it open";
  TapEscape();
  EXPECT_TRUE(Session::Instance().isPlaying) << "and Escape closes it as ever";
}

TEST_F(AwayPause, NothingIsPressedOutsidePlayOrWhenTurnedOff) {
  enum class Where { kTitle, kPauseMenu, kPlay };
  const struct Case {
    const char* what;
    bool on;
    Where where;
    bool playingAfter;
  } cases[] = {
      {"turned off, in play", false, Where::kPlay, true},
      {"on the title", true, Where::kTitle, true},
      {"in the pause menu: it stays open", true, Where::kPauseMenu, false},
  };
  for (const Case& c : cases) {
    BuildWorld();
    Turn(c.on);
    if (c.where != Where::kTitle) StartGame();
    if (c.where == Where::kPauseMenu) TapEscape();
    RunFrames(5);
    headless::SetActive(false);
    bool escape = false;
    for (int i = 0; i < 4; ++i) {
      RunFrames(1);
      escape = escape || InputManager::Instance().keys[KIT_KEY_ESCAPE] != 0;
    }
    headless::SetActive(true);
    RunFrames(2);
    EXPECT_FALSE(escape) << c.what;
    EXPECT_EQ(Session::Instance().isPlaying, c.playingAfter) << c.what;
    EXPECT_EQ(SceneManager::Instance().scene->Page(), nullptr) << c.what;
    EXPECT_EQ(SceneManager::Instance().sceneNumber, c.where == Where::kTitle ? SCENE_OPENING : SCENE_STAGE)
        << c.what;
  }
}

// A going noticed in a menu is not taken for one when play resumes.
TEST_F(AwayPause, AGoingSeenInTheMenuIsNotKeptForLater) {
  StartGame();
  TapEscape();
  headless::SetActive(false);
  RunFrames(1);
  headless::SetActive(true);
  RunFrames(1);
  TapEscape();
  ASSERT_TRUE(Session::Instance().isPlaying);
  RunFrames(5);
  EXPECT_TRUE(Session::Instance().isPlaying);
}

}  // namespace
}  // namespace pravonel::testing
