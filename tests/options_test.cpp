// The options screen in a running game: reached from the title and the
// pause menu and left for where it was opened, worked by keyboard alone,
// each change made at once and kept when the screen is left, keys bound
// and swapped.
#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <vector>

#include "app/scene_manager.h"
#include "app/settings/player_options.h"
#include "characters/character_manager.h"
#include "scenes/menus/options_page.h"
#include "scenes/scene.h"
#include "services/input_manager.h"
#include "services/session.h"
#include "support/world.h"

namespace pravonel::testing {
namespace {

using controls::Action;
using Entry = OptionsPage::Entry;

constexpr int kJ = 0x24;

// Runs the game with an options model installed whose save callback appends to `kept`, so a test
// can tell both what was saved and how often.
class Options : public World {
 protected:
  void SetUp() override {
    World::SetUp();
    // Starts from the default controls, which the tests compare with, and takes the place of a
    // real save by recording the values.
    model_.emplace(controls::Controls::Defaults(),
                   [this](const OptionsValues& values) { kept.push_back(values); });
    model_->Apply();
    // Hands out the address of the object inside model_, so model_ must stay in place until
    // TearDown() has withdrawn it.
    InstallOptions(&*model_);
  }
  // The order matters: the pointer is withdrawn before the model it refers to is destroyed. The
  // language is global and one test switches it to English, so it is put back for the tests that
  // follow.
  void TearDown() override {
    InstallOptions(nullptr);
    model_.reset();
    texts::UseLanguage(texts::Language::kJapanese);
    World::TearDown();
  }

  // Null when no options screen is open, which is how the tests tell that it was left.
  const OptionsPage* Page() { return SceneManager::Instance().scene->Options(); }
  Vec2 Pointer() { return InputManager::Instance().GetMousePos(); }
  // One frame down and one frame up, so that two taps of the same key in a row count as two
  // presses.
  void Tap(int code) {
    Key(code, true);
    RunFrames(1);
    Key(code, false);
    RunFrames(1);
  }
  // The place of an entry of the open screen.
  const OptionsPage::Spot& SpotOf(Entry entry, Action action = Action::kMoveUp, int column = 0) {
    // Only key and pad entries are told apart by action and column; for the others both arguments
    // are ignored.
    for (const auto& spot : Page()->Spots())
      if (spot.entry == entry && ((entry != Entry::kKey && entry != Entry::kPad) ||
                                  (spot.action == static_cast<int>(action) && spot.column == column)))
        return spot;
    // Entries of a page that is not shown end up here too, and the test of the second page relies
    // on this exception.
    throw std::logic_error("no such entry");
  }
  bool PointerOn(const OptionsPage::Spot& spot) {
    return PointInRect(spot.topLeft, spot.size, Pointer());
  }
  // Steps down through the screen by keyboard until the entry is chosen.
  void KeyDownTo(const OptionsPage::Spot& spot) {
    // The keyboard chooses an entry by moving the pointer onto it, so the pointer tells when to
    // stop. The limit of 64 steps ends the search if the entry cannot be reached, and the check
    // below then fails.
    for (int i = 0; i < 64 && !PointerOn(spot); ++i) Tap(KIT_KEY_DOWN);
    ASSERT_TRUE(PointerOn(spot));
  }
  void ClickSpot(const OptionsPage::Spot& spot, bool leftHalf = false) {
    // Clicks 2 pixels inside the left or right edge, because the half that is hit decides the
    // direction: left turns a value down, right turns it up.
    ClickAt(static_cast<int>(spot.topLeft.x + (leftHalf ? 2 : spot.size.x - 2)),
            static_cast<int>(spot.topLeft.y + 5));
  }
  // Looks the button up by its text, so it works in the title and in the pause menu wherever the
  // button stands.
  void ClickOptionsButton() {
    for (Object* object : SceneManager::Instance().scene->objects)
      if (object->text == texts::kOptions)
        return ClickAt(static_cast<int>(object->textPosition.x + 5),
                       static_cast<int>(object->textPosition.y + 5));
    FAIL() << "no OPTIONS";
  }
  double ShipX() { return CharacterManager::Instance().player->position.x; }

  // Gains one entry each time the screen is left, whether or not anything was changed.
  std::vector<OptionsValues> kept;

 private:
  std::optional<PlayerOptions> model_;
};

TEST_F(Options, TheKeyboardAloneRebindsMoveLeftAndPlaysWithIt) {
  Tap(KIT_KEY_UP);  // from no button up: the last, REPLAYS
  Tap(KIT_KEY_UP);  // and the one before it, OPTIONS
  ASSERT_EQ(InputManager::Instance().pointerHeld, true);
  Tap(KIT_KEY_ENTER);
  ASSERT_NE(Page(), nullptr);

  KeyDownTo(SpotOf(Entry::kKey, Action::kMoveLeft, 0));
  // Space on a key entry makes the page wait, and the next key tapped becomes the binding instead
  // of steering the screen.
  Tap(KIT_KEY_SPACE);
  ASSERT_TRUE(Page()->Waiting());
  Tap(kJ);
  ASSERT_FALSE(Page()->Waiting());
  Tap(KIT_KEY_ESCAPE);
  ASSERT_EQ(Page(), nullptr) << "Escape leaves the screen";
  ASSERT_EQ(kept.size(), 1u) << "and keeps what it changed";
  EXPECT_EQ(kept[0].controls.Key(Action::kMoveLeft, 0), kJ);
  EXPECT_EQ(SceneManager::Instance().sceneNumber, SCENE_OPENING);

  Tap(KIT_KEY_DOWN);  // from no button down: the first, START GAME
  Tap(KIT_KEY_ENTER);
  ASSERT_EQ(SceneManager::Instance().sceneNumber, SCENE_STAGE);
  RunFrames(5);
  const double start = ShipX();
  Key(kJ, true);
  RunFrames(10);
  Key(kJ, false);
  RunFrames(1);
  // The ship moves 3 pixels a frame, so ten frames come to about 30; asking for more than 20
  // leaves some room.
  EXPECT_LT(ShipX(), start - 20) << "J moves the ship left";
  const double afterJ = ShipX();
  // J replaced the left arrow in column 0 only. A sits in column 1 and must go on working, as the
  // last step checks.
  Key(KIT_KEY_LEFT, true);
  RunFrames(10);
  Key(KIT_KEY_LEFT, false);
  RunFrames(1);
  EXPECT_EQ(ShipX(), afterJ) << "the left arrow is no longer bound";
  Key(KIT_KEY_A, true);
  RunFrames(10);
  Key(KIT_KEY_A, false);
  EXPECT_LT(ShipX(), afterJ) << "A still is";
}

TEST_F(Options, FromThePauseMenuTheGameStaysPausedAndTheMenuComesBack) {
  StartGame();
  Tap(KIT_KEY_ESCAPE);
  ASSERT_FALSE(Session::Instance().isPlaying);
  ClickOptionsButton();
  ASSERT_NE(Page(), nullptr);
  const Vec2 ship = CharacterManager::Instance().player->position;
  // Right would move the ship in a running game, so holding it for 30 frames shows that the pause
  // lasts while the screen is open.
  Key(KIT_KEY_RIGHT, true);
  RunFrames(30);
  Key(KIT_KEY_RIGHT, false);
  EXPECT_FALSE(Session::Instance().isPlaying);
  EXPECT_EQ(CharacterManager::Instance().player->position.x, ship.x) << "nothing moves";
  EXPECT_EQ(CharacterManager::Instance().player->position.y, ship.y);

  ClickSpot(SpotOf(Entry::kBack));
  ASSERT_EQ(Page(), nullptr);
  EXPECT_FALSE(Session::Instance().isPlaying) << "back in the pause menu";
  int clickable = 0;
  // Adds up the clickable flags, so the sum is the number of buttons that can be clicked.
  for (Object* object : SceneManager::Instance().scene->objects) clickable += object->clickable;
  EXPECT_EQ(clickable, 3) << "RETRY GAME, EXIT GAME and OPTIONS again";
  Tap(KIT_KEY_ESCAPE);
  EXPECT_TRUE(Session::Instance().isPlaying);
}

TEST_F(Options, EachChangeTakesEffectAtOnceAndIsKeptOnLeaving) {
  ClickOptionsButton();
  ASSERT_NE(Page(), nullptr);
  ClickSpot(SpotOf(Entry::kEffects));  // the right half: up
  ClickSpot(SpotOf(Entry::kMusic), true);  // the left half: down
  ClickSpot(SpotOf(Entry::kLanguage));
  EXPECT_EQ(texts::CurrentLanguage(), texts::Language::kEnglish) << "at once";
  // Left and right turn the value under the pointer.
  const auto& effects = SpotOf(Entry::kEffects);
  // Puts the pointer on the entry without a click, which would itself change the value.
  headless::SetPointer(static_cast<int>(effects.topLeft.x + 5), static_cast<int>(effects.topLeft.y + 5));
  Tap(KIT_KEY_RIGHT);
  Tap(KIT_KEY_RIGHT);
  Tap(KIT_KEY_LEFT);
  // The changes are already in force at this point, but the save callback has not run.
  EXPECT_TRUE(kept.empty()) << "kept only when the screen is left";
  ClickSpot(SpotOf(Entry::kBack));
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_EQ(kept[0].sound.effectsVolume, 90) << "80 up to 90, 100, held at 100, down to 90";
  EXPECT_EQ(kept[0].sound.musicVolume, 40);
  EXPECT_EQ(kept[0].language, texts::Language::kEnglish);
}

TEST_F(Options, TheSecondPageTurnsTheAssistsAndTheyTakeEffectAtOnce) {
  ClickOptionsButton();
  ASSERT_NE(Page(), nullptr);
  ClickSpot(SpotOf(Entry::kPage));  // the right half: the next page
  ASSERT_EQ(Page()->PageShown(), 1);
  EXPECT_THROW(SpotOf(Entry::kKey), std::logic_error) << "the controls stay on the first page";
  ClickSpot(SpotOf(Entry::kPauseWhenAway));
  ClickSpot(SpotOf(Entry::kSlowToggles));
  ClickSpot(SpotOf(Entry::kHitPoint));
  ClickSpot(SpotOf(Entry::kShotOutlines));
  const auto& speed = SpotOf(Entry::kGameSpeed);
  headless::SetPointer(static_cast<int>(speed.topLeft.x + 5), static_cast<int>(speed.topLeft.y + 5));
  // The taps go 90, 80, 70; the Right and Left after them go up to 80 and back to 70, so both
  // directions are tried.
  for (int i = 0; i < 3; ++i) Tap(KIT_KEY_LEFT);  // 100 down to 70
  Tap(KIT_KEY_RIGHT);
  Tap(KIT_KEY_LEFT);
  // Left and Right on the page entry turn the pages, round and round.
  const auto& turn = SpotOf(Entry::kPage);
  headless::SetPointer(static_cast<int>(turn.topLeft.x + 5), static_cast<int>(turn.topLeft.y + 5));
  // Page 1 is the last, so Right wraps round to page 0, and Left from there wraps back to page 1.
  Tap(KIT_KEY_RIGHT);
  EXPECT_EQ(Page()->PageShown(), 0);
  Tap(KIT_KEY_LEFT);
  EXPECT_EQ(Page()->PageShown(), 1);
  ClickSpot(SpotOf(Entry::kBack));
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_FALSE(kept[0].assist.pauseWhenAway);
  EXPECT_TRUE(kept[0].assist.slowToggles);
  EXPECT_TRUE(kept[0].assist.showHitPoint);
  EXPECT_TRUE(kept[0].assist.shotOutlines);
  EXPECT_EQ(kept[0].assist.gameSpeed, 70);

  // The screen has been left by now, so this shows that the setting reaches the game itself and
  // not just the saved values.
  StartGame();
  headless::SetActive(false);
  RunFrames(3);
  EXPECT_TRUE(Session::Instance().isPlaying) << "turned off: the window going pauses nothing";
}

// Escape has two meanings here: while the page waits for a key it calls the binding off, and
// otherwise it leaves the screen. It is not bound as a key itself.
TEST_F(Options, EscapeWhileWaitingCancelsTheBindingOnly) {
  ClickOptionsButton();
  ClickSpot(SpotOf(Entry::kKey, Action::kPause, 0));
  ASSERT_TRUE(Page()->Waiting());
  Tap(KIT_KEY_ESCAPE);
  ASSERT_NE(Page(), nullptr) << "the screen stays";
  EXPECT_FALSE(Page()->Waiting());
  Tap(KIT_KEY_ESCAPE);
  ASSERT_EQ(Page(), nullptr) << "a second Escape leaves";
  // Leaving saves once even though nothing changed, and the saved controls are still the defaults.
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_EQ(kept[0].controls, controls::Controls::Defaults());
}

TEST_F(Options, AKeyOfAnotherActionSwapsAndResetRestoresTheDefaults) {
  ClickOptionsButton();
  ClickSpot(SpotOf(Entry::kKey, Action::kMoveLeft, 1));
  // W belongs to moving up and A to moving left, both in column 1. Giving W to moving left hands A
  // to moving up, so neither action loses a key.
  Tap(KIT_KEY_W);  // moving up's second key
  ClickSpot(SpotOf(Entry::kPad, Action::kPlaceMirror));
  // The pad is plugged in as the argument is evaluated, so it appears while the page is already
  // waiting for a button.
  TapPadButton(headless::PlugPad(), KIT_PAD_A);
  ClickSpot(SpotOf(Entry::kBack));
  ASSERT_EQ(kept.size(), 1u);
  const controls::Controls& c = kept[0].controls;
  EXPECT_EQ(c.Key(Action::kMoveLeft, 1), KIT_KEY_W);
  EXPECT_EQ(c.Key(Action::kMoveUp, 1), KIT_KEY_A) << "swapped";
  EXPECT_EQ(c.PadButton(Action::kPlaceMirror), unsigned{KIT_PAD_A});

  // Opens the screen again with the swapped keys in force, so the reset has something to undo; the
  // second save must equal the defaults.
  ClickOptionsButton();
  ClickSpot(SpotOf(Entry::kReset));
  ClickSpot(SpotOf(Entry::kBack));
  ASSERT_EQ(kept.size(), 2u);
  EXPECT_EQ(kept[1].controls, controls::Controls::Defaults());
}

}  // namespace
}  // namespace pravonel::testing
