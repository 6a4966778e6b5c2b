// Practice: each of the nine forms alone, with a fresh ship and no bullets;
// its defeat ends the practice with its results at once, R tries it again;
// the practice screen locks the forms not reached yet.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <typeinfo>
#include <vector>

#include "app/progress/progress_keeper.h"
#include "app/replay/recording.h"
#include "app/scene_manager.h"
#include "bullets/bullet_manager.h"
#include "characters/character_manager.h"
#include "characters/forms.h"
#include "objects/object_manager.h"
#include "scenes/menus/practice_page.h"
#include "scenes/menus/results_page.h"
#include "scenes/scene.h"
#include "scenes/title_record.h"
#include "services/input_manager.h"
#include "services/session.h"
#include "support/world.h"

namespace pravonel::testing {
namespace {

// Drives practice from request to result: a form is asked for through Session, the next frame puts
// it in place, and the tests then look at the enemy, the ship, the page and the drawn text. The
// fixture adds a progress keeper to the test world and steps it along with the frames, so that
// results are offered after a defeat. Forms are numbered 0 to 8, three to a stage, so 4 is 2b. The
// last test feeds a recording instead and reads back the file it keeps.
constexpr int kR = 0x13;

class Practice : public World {
 protected:
  void SetUp() override {
    World::SetUp();
    // Built only once the world stands; the optional lets the keeper wait for that, as a plain
    // member would be built before SetUp runs.
    keeper_.emplace(std::filesystem::path(), true);
  }
  // Frames followed as the program follows them, its results offered.
  void Frames(int count) {
    // The keeper is called after every single frame, as one RunFrames(count) would show it only
    // the last state and hide what happened between.
    for (int i = 0; i < count; ++i) {
      RunFrames(1);
      keeper_->AfterFrame();
    }
  }
  void Practise(int form) {
    Session::Instance().Ask(Session::Request::kPractice, form);
    Frames(1);
  }
  EnemyCharacter* Enemy() { return CharacterManager::Instance().enemy.get(); }
  // -1 stands for no enemy and cannot be mistaken for the first form, 0.
  int FormNow() { return Enemy() ? FormIndex(*Enemy()) : -1; }
  const MenuPage* Page() { return SceneManager::Instance().scene->Page(); }
  // Press and release get a frame each, so the press is seen before the key is up again; a tap
  // therefore takes two frames.
  void Tap(int code) {
    Key(code, true);
    Frames(1);
    Key(code, false);
    Frames(1);
  }

 private:
  std::optional<ProgressKeeper> keeper_;
};

TEST_F(Practice, EachFormStartsAloneWithAFreshShipAndNoBullets) {
  for (int form = 0; form < kFormCount; ++form) {
    SCOPED_TRACE(FormClassName(form));
    BuildWorld();
    StartGame();  // a game with bullets and hits to leave behind
    CharacterManager::Instance().player->SetHits(3);
    RunFrames(200);
    Practise(form);
    ASSERT_EQ(SceneManager::Instance().sceneNumber, SCENE_STAGE);
    EXPECT_EQ(FormNow(), form);
    EXPECT_EQ(Session::Instance().practiceForm, form);
    const PlayerCharacter& ship = *CharacterManager::Instance().player;
    EXPECT_EQ(ship.hitCount, 0);
    EXPECT_EQ(ship.position.x, kShipStart.x);
    EXPECT_EQ(ship.position.y, kShipStart.y);
    RunFrames(1);
    int live = 0;
    // Bullets flagged for removal may still be in the manager, so only those without the flag
    // count as live.
    BulletManager::Instance().ForEach([&live](Bullet& bullet) { live += !bullet.removeFlag; });
    EXPECT_EQ(live, 0) << "no bullets";
    int drawnForms = 0;
    ObjectManager::Instance().ForEachMain([&](const Object& object) {
      drawnForms += Enemy() && &object == Enemy()->graph;
    });
    EXPECT_EQ(drawnForms, 1) << "the form is drawn, and no form before it";
    RunFrames(30);
    EXPECT_EQ(FormNow(), form) << "it stays until it falls";
  }
}

TEST_F(Practice, ItsDefeatShowsItsResultsAtOnceAndRTriesItAgain) {
  Practise(4);
  Frames(10);
  // One hit is enough to fell the form. The next frame removes the enemy while the game still
  // counts as playing, and the frame after that brings the results page.
  Enemy()->hitCount = 1;  // a star has struck it
  Frames(1);
  EXPECT_EQ(Enemy(), nullptr) << "the next form never comes";
  EXPECT_TRUE(Session::Instance().isPlaying);
  Frames(1);
  ASSERT_NE(dynamic_cast<const ResultsPage*>(Page()), nullptr) << "the results at once";
  // Counted before the tap, so that one more shows R built exactly one new stage over the tap's
  // two frames.
  const int built = SceneManager::Instance().stagesBuilt;
  Tap(kR);
  EXPECT_EQ(SceneManager::Instance().stagesBuilt, built + 1);
  EXPECT_EQ(FormNow(), 4) << "the same form again";
  EXPECT_EQ(Page(), nullptr);

  // The last form: no clear message, the results, and Escape: the title.
  Practise(8);
  Frames(5);
  Enemy()->hitCount = 1;
  Frames(2);
  EXPECT_FALSE(Session::Instance().clearDue);
  ASSERT_NE(dynamic_cast<const ResultsPage*>(Page()), nullptr);
  Tap(KIT_KEY_ESCAPE);
  EXPECT_EQ(SceneManager::Instance().sceneNumber, SCENE_OPENING);
  EXPECT_EQ(Session::Instance().practiceForm, -1);
}

TEST_F(Practice, RetryGameInAPracticeTriesTheFormAgain) {
  Practise(2);
  RunFrames(20);
  Tap(KIT_KEY_ESCAPE);
  ClickAt(320, 360);  // RETRY GAME
  EXPECT_EQ(FormNow(), 2);
  EXPECT_EQ(Session::Instance().practiceForm, 2);
}

TEST_F(Practice, TheScreenLocksTheFormsNotReachedYet) {
  PracticeRecord record;
  // Forms 0 to 3 are open and 4 to 8 locked, which gives the counts below: five locked, and four
  // forms with BACK make five clickable.
  record.furthestForm = 3;  // 2a reached
  // At 16 ms a frame, 625 frames are 10,000 ms, drawn as 0:10.00.
  record.bestFormFrames[1] = 625;
  ShowPracticeRecord(record);
  const Object* practice = nullptr;
  for (const Object* object : SceneManager::Instance().scene->objects)
    if (object->text == "PRACTICE") practice = object;
  ASSERT_NE(practice, nullptr);
  ClickAt(static_cast<int>(practice->textPosition.x + 5), static_cast<int>(practice->textPosition.y + 5));
  ASSERT_NE(dynamic_cast<const PracticePage*>(Page()), nullptr);
  RunFrames(1);
  int locked = 0, clickable = 0;
  bool best = false;
  for (const auto& call : headless::Calls()) {
    locked += call.text == "???";
    best |= call.text == "0:10.00";
  }
  ObjectManager::Instance().ForEachMain([&](const Object& object) { clickable += object.clickable; });
  EXPECT_EQ(locked, 5) << "2b to 3c";
  EXPECT_EQ(clickable, 5) << "1a to 2a and BACK";
  EXPECT_TRUE(best) << "1b's best, 625 frames";
  // 2a: the fourth form, on the second stage's line.
  const Object* form2a = nullptr;
  ObjectManager::Instance().ForEachMain([&](const Object& object) {
    if (object.clickable && object.text == "2a") form2a = &object;
  });
  ASSERT_NE(form2a, nullptr);
  ClickAt(static_cast<int>(form2a->textPosition.x + 3), static_cast<int>(form2a->textPosition.y + 3));
  EXPECT_EQ(SceneManager::Instance().sceneNumber, SCENE_STAGE);
  EXPECT_EQ(FormNow(), 3);
}

TEST_F(Practice, AKeptPracticeNamesItsForm) {
  const std::filesystem::path dir = std::filesystem::path(::testing::TempDir()) / "kept-practice";
  std::filesystem::remove_all(dir);
  Recording recording(1, {}, dir);
  GameFollower games;
  std::int64_t frame = 0;
  const auto step = [&](int count) {
    for (int i = 0; i < count; ++i) {
      RunFrames(1);
      recording.AfterFrame(frame++);
      // The order matters: AfterGames hands the recording what the follower has found, so Observe
      // must come before it in the same frame.
      games.Observe();
      recording.AfterGames(games);
    }
  };
  Session::Instance().Ask(Session::Request::kPractice, 4);
  step(20);
  Session::Instance().Ask(Session::Request::kPractice, 4);  // tried again: the first is kept
  step(1);
  std::vector<std::filesystem::path> kept;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) kept.push_back(entry.path());
  ASSERT_EQ(kept.size(), 1u);
  std::ifstream in(kept[0]);
  // The extra brackets round the first iterator keep the line from being read as a function
  // declaration.
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_NE(text.find("\n# practice: 2b\n"), std::string::npos) << text.substr(0, 400);
  // Left for another try before 2b fell: a retry, timed to that moment.
  EXPECT_NE(text.find("\n# outcome: retry\n"), std::string::npos) << text.substr(0, 400);
  EXPECT_NE(text.find("\n# time: 20\n"), std::string::npos) << text.substr(0, 400);
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace pravonel::testing
