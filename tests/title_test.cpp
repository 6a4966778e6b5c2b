/*
 * Checks the title scene: the objects it lists, what a frame draws, which pixels a button answers
 * to, and what clicks and keys do to the scene and the session. World's SetUp gives each test a
 * fresh game with the title current. The tests find buttons by their index in the scene's list, so
 * they lean on the order that the first test pins down: 0 is the caption, 1 START GAME, 2 EXIT
 * GAME. Input takes effect through whole frames, and the state is read from the managers
 * afterwards.
 */
#include <gtest/gtest.h>

#include <string>
#include <typeinfo>
#include <vector>

#include "app/scene_manager.h"
#include "characters/character_manager.h"
#include "objects/object_manager.h"
#include "objects/text_objects.h"
#include "platform/kit.h"
#include "scenes/game_texts.h"
#include "characters/enemy1.h"
#include "scenes/opening_scene.h"
#include "scenes/stage_scene.h"
#include "services/color_table.h"
#include "services/font_manager.h"
#include "services/image_table.h"
#include "services/session.h"
#include "support/world.h"

namespace pravonel::testing {
namespace {

class Title : public World {
 protected:
  // Returns a copy of the list, which does not follow later changes; ask again once the scene or
  // the world has been replaced.
  std::vector<Object*> TitleObjects() { return SceneManager::Instance().scene->objects; }
  // at() throws on an index past the end, so a list that is too short fails the test instead of
  // reading beyond it.
  Object& Button(int index) { return *TitleObjects().at(index); }
  // Where a button's click rectangle starts.
  Vec2 Corner(int index) { return Button(index).textPosition; }
};

TEST_F(Title, CaptionAndButtonsAsTheTitleShowsThem) {
  const auto objects = TitleObjects();
  // Must stop the test on a mismatch, because the loop below indexes six objects. The manager
  // holding six as well shows that the title has no drawable outside its own list.
  ASSERT_EQ(objects.size(), 6u);
  EXPECT_EQ(ObjectManager::Instance().MainCount(), 6u);
  struct Expect {
    const std::type_info& type;
    const char* text;
    int font, colour, layer;
    double y, height;
    // The x that the text is centred on, from which the loop works out the left edge.
    int centre;
  } expected[] = {
      {typeid(ShowStringObject), "PRAVONEL", GetFont32(), GetLightBlue(), 0, 300, 0, 320},
      {typeid(StartGameButtonObject), "START GAME", GetFont24(), GetYellow(), 4, 350, 24, 320},
      {typeid(EndGameButtonObject), "EXIT GAME", GetFont24(), GetYellow(), 4, 400, 24, 320},
      {typeid(ActionButtonObject), "OPTIONS", GetFont24(), GetYellow(), 4, 440, 24, 320},
      {typeid(ActionButtonObject), "PRACTICE", GetFont24(), GetYellow(), 4, 440, 24, 140},
      {typeid(ActionButtonObject), "REPLAYS", GetFont24(), GetYellow(), 4, 440, 24, 500},
  };
  for (int i = 0; i < 6; ++i) {
    const Object& o = *objects[i];
    SCOPED_TRACE(expected[i].text);
    // typeid on a reference gives the object's own class, so a button of another class fails even
    // if its text and place are right.
    EXPECT_EQ(typeid(o), expected[i].type);
    EXPECT_EQ(o.text, expected[i].text);
    EXPECT_EQ(o.textStyle.font, expected[i].font);
    EXPECT_EQ(o.textStyle.colour, expected[i].colour);
    EXPECT_EQ(o.layer, expected[i].layer);
    EXPECT_EQ(o.textPosition.y, expected[i].y);
    EXPECT_EQ(o.size.y, expected[i].height);
    // Measured with the kit rather than written down, so the check holds for whatever face is
    // loaded. The halving drops the remainder: a width of 121 around 320 starts at 320 - 60 = 260.
    const int width = KitTextWidth(o.text.c_str(), static_cast<int>(o.text.size()), o.textStyle.font);
    EXPECT_EQ(o.textPosition.x, expected[i].centre - width / 2);
    // The caption is left out: its row expects a height of 0, and its width is not checked.
    if (i > 0) {
      EXPECT_EQ(o.size.x, width);
    }
  }
}

TEST_F(Title, AFrameDrawsInstructionsUnderCaptionAndButtons) {
  RunFrames(1);
  std::vector<headless::DrawCall> texts;
  for (const auto& call : headless::Calls())
    if (call.type == headless::DrawCall::Type::Text) texts.push_back(call);
  // Eleven instruction lines and the six listed objects. The calls stand in drawing order, so the
  // instructions coming first means that the rest is drawn over them. The last line, i = 10, sits
  // at y 50 + 180 = 230.
  ASSERT_EQ(texts.size(), 17u);
  for (int i = 0; i < 11; ++i) {
    EXPECT_EQ(texts[i].text, texts::kJapanese.instructions[i]);
    EXPECT_EQ(texts[i].x, 100);
    EXPECT_EQ(texts[i].y, 50 + 18 * i);
    EXPECT_EQ(texts[i].font, -1) << "the instructions use the default face";
    EXPECT_EQ(texts[i].colour, GetWhite());
  }
  EXPECT_EQ(texts[11].text, "PRAVONEL");
  EXPECT_EQ(texts[12].text, "START GAME");
  EXPECT_EQ(texts[13].text, "EXIT GAME");
  EXPECT_EQ(texts[14].text, "OPTIONS");
  EXPECT_EQ(texts[15].text, "PRACTICE");
  EXPECT_EQ(texts[16].text, "REPLAYS");
  // Nothing of the stage exists yet: not even the pictures are loaded.
  EXPECT_EQ(headless::PictureLoadAttempts(), 0);
  EXPECT_FALSE(ImageTable::Exists());
  EXPECT_FALSE(CharacterManager::Exists());
}

TEST_F(Title, ClickRectangleIsTheTextWidthAnd24PixelsDown) {
  // Corner and width are kept as plain values, since the loop replaces the world and the button
  // they came from.
  const Vec2 start = Corner(1);
  const int width = static_cast<int>(Button(1).size.x);
  struct Click {
    int dx, dy;
    // Both far edges belong to the button: an offset of exactly `width` or 24 still acts, and one
    // pixel more does not.
    bool acts;
  } clicks[] = {
      {0, 0, true}, {width, 24, true}, {width / 2, 24, true}, {width / 2, 25, false},
      {-1, 10, false}, {width + 1, 10, false}, {width / 2, -1, false},
  };
  for (const Click& c : clicks) {
    // A click that acts leaves the title, so each offset starts from a new world.
    BuildWorld();
    ClickAt(static_cast<int>(start.x) + c.dx, static_cast<int>(start.y) + c.dy);
    EXPECT_EQ(SceneManager::Instance().sceneNumber == SCENE_STAGE, c.acts)
        << "offset " << c.dx << "," << c.dy;
  }
}

TEST_F(Title, CaptionEscapeAndDragsDoNothing) {
  const Vec2 caption = Corner(0);
  ClickAt(static_cast<int>(caption.x) + 5, static_cast<int>(caption.y) + 5);
  Key(KIT_KEY_ESCAPE, true);
  RunFrames(1);
  Key(KIT_KEY_ESCAPE, false);
  RunFrames(1);
  // A press on START GAME released after the pointer moved is a drag.
  const Vec2 start = Corner(1);
  // Press and release both lie well inside the button, at offsets (2, 5) and (3, 5), so only the
  // one pixel of movement between them can keep the click from counting.
  headless::SetPointer(static_cast<int>(start.x) + 2, static_cast<int>(start.y) + 5);
  headless::SetButton(KIT_MOUSE_LEFT, true);
  RunFrames(1);
  headless::SetPointer(static_cast<int>(start.x) + 3, static_cast<int>(start.y) + 5);
  RunFrames(1);
  headless::SetButton(KIT_MOUSE_LEFT, false);
  RunFrames(1);
  // Checked once for the caption click, Escape and the drag together: the scene, the session and
  // the number of objects must all be as they were at the start.
  EXPECT_EQ(SceneManager::Instance().sceneNumber, SCENE_OPENING);
  EXPECT_TRUE(Session::Instance().isPlaying);
  EXPECT_EQ(Session::Instance().frameCount, 0) << "title frames are not stage frames";
  EXPECT_EQ(TitleObjects().size(), 6u);
}

TEST_F(Title, StartGameReplacesTheTitleAtTheEndOfThatFrame) {
  StartGame();
  SceneManager& scenes = SceneManager::Instance();
  EXPECT_EQ(scenes.sceneNumber, SCENE_STAGE);
  EXPECT_EQ(typeid(*scenes.scene), typeid(Stage1SceneClass));
  EXPECT_TRUE(scenes.scene->objects.empty());
  // The title's three objects are gone; the ship's drawable is drawn and the
  // first form's waits for the next update.
  EXPECT_EQ(ObjectManager::Instance().MainCount(), 1u);
  EXPECT_EQ(ObjectManager::Instance().PendingCount(), 1u);
  // The next line dereferences the enemy, so a null has to end the test here.
  ASSERT_NE(CharacterManager::Instance().enemy, nullptr);
  EXPECT_EQ(typeid(*CharacterManager::Instance().enemy), typeid(Enemy1aCharacter));
  EXPECT_EQ(headless::LoadedPictures(), 20) << "all twenty pictures load on the first START GAME";
}

TEST_F(Title, ExitGameEndsAfterTheRestOfTheFrame) {
  // Only the difference counts, so flips made before the click do not matter. ClickAt runs two
  // frames, press and release, and both must flip although the quit is asked for during them.
  const int flips = headless::Flips();
  const Vec2 exit = Corner(2);
  ClickAt(static_cast<int>(exit.x) + 3, static_cast<int>(exit.y) + 3);
  EXPECT_TRUE(Session::Instance().QuitAsked());
  EXPECT_EQ(headless::Flips(), flips + 2) << "the frame of the click still flips";
  EXPECT_NE(SceneManager::Instance().scene, nullptr) << "the scene is not deleted by quitting";
  EXPECT_EQ(SceneManager::Instance().sceneNumber, SCENE_OPENING);
}

}  // namespace
}  // namespace pravonel::testing
