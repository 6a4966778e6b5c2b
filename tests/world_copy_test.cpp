// A world copied with a menu open: each copy's entries answer its own page
// and scene, never its source's; a copy thrown away leaves its source
// whole.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "app/scene_manager.h"
#include "app/world.h"
#include "bullets/bullet_manager.h"
#include "characters/character_manager.h"
#include "objects/object_manager.h"
#include "platform/kit.h"
#include "scenes/game_texts.h"
#include "scenes/menus/options_page.h"
#include "scenes/scene.h"
#include "services/session.h"
#include "support/world.h"

namespace pravonel::testing {
namespace {

class WorldCopy : public World {
 protected:
  const MenuPage* Page() { return SceneManager::Instance().scene->Page(); }
  // A click on the scene's button saying `text`.
  void ClickButton(const char* text) {
    for (Object* object : SceneManager::Instance().scene->objects)
      if (object->text == text)
        return ClickAt(static_cast<int>(object->textPosition.x + 5),
                       static_cast<int>(object->textPosition.y + 5));
    FAIL() << "no " << text;
  }
  // A click on the open page's BACK: its entry answers the page it was made by.
  void ClickBack() {
    Vec2 at(-1, -1);
    if (const OptionsPage* options = SceneManager::Instance().scene->Options()) {
      for (const auto& spot : options->Spots())
        if (spot.entry == OptionsPage::Entry::kBack) at = spot.topLeft;
    } else {
      ObjectManager::Instance().ForEachMain([&](const Object& object) {
        if (object.clickable && object.text == texts::kBack) at = object.textPosition;
      });
    }
    ASSERT_GE(at.x, 0) << "no BACK";
    ClickAt(static_cast<int>(at.x + 5), static_cast<int>(at.y + 5));
  }
  void Escape() {
    Key(KIT_KEY_ESCAPE, true);
    RunFrames(1);
    Key(KIT_KEY_ESCAPE, false);
    RunFrames(1);
  }
};

// Each page of the title, and the pause menu's options: closed in a copy,
// it stays open in the source, and the other way round.
TEST_F(WorldCopy, APageOpenInACopyAnswersTheCopyAlone) {
  struct Case {
    const char* what;
    std::function<void()> open;
  } cases[] = {
      {"OPTIONS on the title", [this] { ClickButton(texts::kOptions); }},
      {"PRACTICE", [this] { ClickButton(texts::kPractice); }},
      {"REPLAYS", [this] { ClickButton(texts::kReplays); }},
      {"OPTIONS in the pause menu",
       [this] {
         StartGame();
         Escape();
         ClickButton(texts::kOptions);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    BuildWorld();
    c.open();
    ASSERT_NE(Page(), nullptr);
    pravonel::World& source = CurrentTestWorld();
    std::unique_ptr<pravonel::World> copy = source.Copy();
    EXPECT_TRUE(source.Current()) << "copying leaves the source current";
    copy->Enter();
    ASSERT_NE(Page(), nullptr) << "the copy has its page";
    ClickBack();
    EXPECT_EQ(Page(), nullptr) << "the copy's BACK closed the copy's page";
    copy.reset();  // thrown away while current: no world is
    source.Enter();
    ASSERT_NE(Page(), nullptr) << "the source's page is still open";
    ClickBack();
    EXPECT_EQ(Page(), nullptr);
  }
}

// A copy of a running stage goes its own way: what happens in it (a game
// started anew, every bullet gone) is not its source's, and the source
// plays on after the copy is gone.
TEST_F(WorldCopy, AStageCopiedGoesItsOwnWay) {
  StartGame();
  RunFrames(300);
  const std::size_t bullets = BulletManager::Instance().mainList.size();
  ASSERT_GT(bullets, 0u);
  const Vec2 ship = CharacterManager::Instance().player->position;
  pravonel::World& source = CurrentTestWorld();
  {
    std::unique_ptr<pravonel::World> copy = source.Copy();
    copy->Enter();
    EXPECT_EQ(BulletManager::Instance().mainList.size(), bullets);
    EXPECT_EQ(CharacterManager::Instance().player->position.x, ship.x);
    EXPECT_EQ(Session::Instance().ship.position, &CharacterManager::Instance().player->position)
        << "the copy's session reads the copy's ship";
    Session::Instance().Ask(Session::Request::kNewGame);
    RunFrames(2);
    EXPECT_LT(BulletManager::Instance().mainList.size(), bullets);
  }
  source.Enter();
  EXPECT_EQ(BulletManager::Instance().mainList.size(), bullets);
  EXPECT_EQ(Session::Instance().ship.position, &CharacterManager::Instance().player->position);
  RunFrames(100);
  EXPECT_EQ(SceneManager::Instance().sceneNumber, SCENE_STAGE);
}

}  // namespace
}  // namespace pravonel::testing
