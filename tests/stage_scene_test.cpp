/*
 * Drives the stage scene frame by frame through simulated keys and pointer, then checks both the
 * world's state and the draw calls recorded for the last frame. The tests follow one game through
 * its start, the hit counter, the pause menu, a retry and the exit. Pausing stops movement while
 * ages, timers and the frame count run on, so several expectations are frame sums. Menu actions
 * happen on a release, which is why input is set, a frame is run, and the input is let go before
 * another frame.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/scene_manager.h"
#include "bullets/enemy_shots.h"
#include "bullets/mirror.h"
#include "characters/enemy1.h"
#include "objects/text_objects.h"
#include "platform/kit.h"
#include "services/color_table.h"
#include "services/font_manager.h"
#include "services/image_table.h"
#include "services/session.h"
#include "support/stage_helpers.h"

namespace pravonel::testing {
namespace {

class StageScene : public StageWorld {
 protected:
  static SceneManager& Scenes() { return SceneManager::Instance(); }
  static bool Paused() { return !Session::Instance().isPlaying; }

  // The hit counter as drawn in the last frame.
  static std::vector<headless::DrawCall> Counters() {
    // Returns the whole list of matches, so a test can require exactly one counter per frame and
    // notice a second one.
    std::vector<headless::DrawCall> found;
    for (const headless::DrawCall& call : TextDraws())
      if (call.text.rfind("被弾回数 ", 0) == 0) found.push_back(call);
    return found;
  }
};

TEST_F(StageScene, TheGameStartsWithTheShipAtTheBottomAndTheFirstFormAbove) {
  EXPECT_DOUBLE_EQ(Ship().position.x, 320);
  EXPECT_DOUBLE_EQ(Ship().position.y, 430);
  EXPECT_EQ(Ship().hitCount, 0);
  ASSERT_NE(dynamic_cast<const Enemy1aCharacter*>(Enemy()), nullptr);
  EXPECT_DOUBLE_EQ(Enemy()->position.y, -100);
  EXPECT_EQ(ClickableObjects(), 0);  // the title's buttons are gone
  RunFrames(1);
  const ImageTable& pictures = ImageTable::Instance();
  const auto ship = PictureDraws(pictures.player02);
  ASSERT_EQ(ship.size(), 1u);
  EXPECT_EQ(ship[0].x, 320);
  EXPECT_EQ(ship[0].y, 430);
  EXPECT_EQ(ship[0].cx, 12);
  const auto form = PictureDraws(pictures.enemy01);
  ASSERT_EQ(form.size(), 1u);
  EXPECT_EQ(form[0].y, -98);  // drawn from the first frame, after its first step
  RunFrames(89);
  // 90 frames at 2 pixels each carry the form 180 pixels, from -100 to 80.
  EXPECT_NEAR(Enemy()->position.y, 80, 1e-6);
}

TEST_F(StageScene, TheHitCounterIsDrawnTopLeftEveryFrameAlsoWhilePaused) {
  // With no form to fire, the shots placed below account for the hits.
  RemoveEnemy();
  RunFrames(1);
  auto counters = Counters();
  ASSERT_EQ(counters.size(), 1u);
  EXPECT_EQ(counters[0].text, "被弾回数 0");
  EXPECT_EQ(counters[0].x, 5);
  EXPECT_EQ(counters[0].y, 5);
  EXPECT_EQ(counters[0].colour, GetRed());
  EXPECT_EQ(counters[0].font, GetFont14());

  for (int hit = 1; hit <= 2; ++hit) {
    // The previous hit leaves the ship invulnerable, so without this reset the second shot would
    // not raise the counter to 2.
    Ship().SetInvulnerableFrames(0);
    PlaceNew<EnemyShot2Bullet>(Ship().position);
    RunFrames(1);
    counters = Counters();
    ASSERT_EQ(counters.size(), 1u);
    EXPECT_EQ(counters[0].text, "被弾回数 " + std::to_string(hit));
  }

  TapEscape();
  ASSERT_TRUE(Paused());
  RunFrames(1);
  counters = Counters();
  ASSERT_EQ(counters.size(), 1u);
  EXPECT_EQ(counters[0].text, "被弾回数 2");
  // On top of everything, the menu included.
  const auto texts = TextDraws();
  // Two menu labels and the counter make at least three texts, so the last one is compared with
  // the menu really on screen.
  ASSERT_GE(texts.size(), 3u);
  EXPECT_EQ(texts.back().text, "被弾回数 2");
  EXPECT_EQ(headless::Calls().back().type, headless::DrawCall::Type::Text);
}

TEST_F(StageScene, EscapeOpensAndClosesThePauseMenu) {
  TapEscape();
  EXPECT_TRUE(Paused());
  auto* retry = SceneObject<StartGameButtonObject>();
  auto* exit = SceneObject<EndGameButtonObject>();
  ASSERT_NE(retry, nullptr);
  ASSERT_NE(exit, nullptr);
  EXPECT_EQ(retry->text, "RETRY GAME");
  EXPECT_EQ(exit->text, "EXIT GAME");
  EXPECT_EQ(retry->textPosition.y, 350.0);
  EXPECT_EQ(exit->textPosition.y, 400.0);
  EXPECT_EQ(retry->size.y, 24.0);
  EXPECT_EQ(retry->textStyle.colour, GetYellow());
  EXPECT_EQ(retry->textStyle.font, GetFont24());
  EXPECT_EQ(ClickableObjects(), 3) << "RETRY GAME, EXIT GAME and OPTIONS";
  // The menu toggles on the release: holding Escape changes nothing.
  Key(KIT_KEY_ESCAPE, true);
  RunFrames(3);
  EXPECT_TRUE(Paused());
  Key(KIT_KEY_ESCAPE, false);
  RunFrames(1);
  EXPECT_FALSE(Paused());
  EXPECT_TRUE(Scenes().scene->objects.empty());
  EXPECT_EQ(ClickableObjects(), 0);
  // Draw calls are those of the last frame, so one more frame is run to look at a picture made
  // wholly after the menu closed.
  RunFrames(1);
  for (const headless::DrawCall& call : TextDraws()) EXPECT_NE(call.text, "RETRY GAME");
}

TEST_F(StageScene, WhilePausedNothingMovesButClocksAndAgesRunOn) {
  RunFrames(10);
  auto* shot = PlaceNew<EnemyShot2Bullet>(Vec2(100, 200));
  // At angle 0 the shot flies along x, so comparing x alone is enough to show that it stands
  // still.
  shot->SetAngle(0.0);
  auto* mirror = static_cast<MirrorBullet*>(Place(MakeMirror({500, 300}, 0.0)));
  TapEscape();
  ASSERT_TRUE(Paused());
  auto* form = dynamic_cast<Enemy1aCharacter*>(Enemy());
  ASSERT_NE(form, nullptr);
  // Taken after the menu has opened, so the frames spent opening it do not enter the sums below.
  const Vec2 shotAt = shot->position, formAt = form->position, shipAt = Ship().position;
  const double timer = form->timerA, age = form->age, mirrorAge = mirror->age;
  const int frames = Session::Instance().frameCount;
  // Shorter than the 30 paused frames, so the run covers both the frozen part of the form's timer
  // and the part where it counts again.
  Ship().SetInvulnerableFrames(20);
  Key(KIT_KEY_D, true);
  headless::SetPointer(100, 100);
  headless::SetButton(KIT_MOUSE_LEFT, true);
  RunFrames(1);
  headless::SetButton(KIT_MOUSE_LEFT, false);  // a click: no mirror while paused
  RunFrames(29);
  Key(KIT_KEY_D, false);

  EXPECT_EQ(shot->position.x, shotAt.x);
  EXPECT_EQ(form->position.y, formAt.y);
  EXPECT_EQ(Ship().position.x, shipAt.x);
  EXPECT_EQ(MainOf<MirrorBullet>().size(), 1u);
  // The timer gains 30 - 19 = 11, while the ages below gain the full 30 because the freeze does
  // not touch them.
  EXPECT_DOUBLE_EQ(form->timerA, timer + 30 - 19);  // frozen for 19 of the 30
  EXPECT_DOUBLE_EQ(form->age, age + 30);
  EXPECT_DOUBLE_EQ(mirror->age, mirrorAge + 30);
  EXPECT_EQ(Ship().InvulnerableFrames(), 0);
  EXPECT_EQ(Session::Instance().frameCount, frames + 30);
  // Everything is still drawn, the buttons on top.
  EXPECT_EQ(PictureDraws(ImageTable::Instance().bullet02).size(), 2u);
  EXPECT_EQ(PictureDraws(ImageTable::Instance().enemy01).size(), 1u);
}

TEST_F(StageScene, AMirrorThatAgedPastItsLimitDuringAPauseGoesInTheFirstFrameAfter) {
  RemoveEnemy();
  auto* mirror = static_cast<MirrorBullet*>(Place(MakeMirror({500, 300}, 0.0)));
  // Ten short of the limit of 300, so the 20 paused frames alone take it past, to at least 310.
  mirror->age = 290;
  TapEscape();
  RunFrames(20);
  Key(KIT_KEY_ESCAPE, true);
  RunFrames(1);
  // Escape is still held here, so the game is still paused: the mirror is over age but stays
  // listed until play resumes.
  ASSERT_TRUE(InMain(mirror));
  EXPECT_GT(mirror->age, 300);
  Key(KIT_KEY_ESCAPE, false);
  RunFrames(1);  // the menu closes and play resumes in this frame
  EXPECT_FALSE(Paused());
  EXPECT_TRUE(MainOf<MirrorBullet>().empty());
}

TEST_F(StageScene, RetryRestartsAtTheFirstFormWithANewShip) {
  // Hits, ship position, form and bullets are all moved away from their starting values first, so
  // that the checks after the retry can tell a reset from an untouched value.
  RunFrames(100);
  Ship().SetHits(3);
  Ship().position = Vec2(100, 100);
  StandEnemyAt({320, 80});
  Place(MakePlayerBullet(5, Enemy()->position));
  RunFrames(1);  // now the second form
  ASSERT_NE(dynamic_cast<const Enemy1bCharacter*>(Enemy()), nullptr);
  auto* shot = PlaceNew<EnemyShot2Bullet>(Vec2(50, 300));
  shot->SetAngle(0.0);
  const int frames = Session::Instance().frameCount;

  Retry();
  EXPECT_FALSE(Paused());
  EXPECT_EQ(Scenes().sceneNumber, SCENE_STAGE);
  // The retry itself takes four frames, and the count simply continues through them.
  EXPECT_EQ(Session::Instance().frameCount, frames + 4);  // never reset
  EXPECT_EQ(Ship().hitCount, 0);
  EXPECT_DOUBLE_EQ(Ship().position.x, 320);
  EXPECT_DOUBLE_EQ(Ship().position.y, 430);
  EXPECT_EQ(Ship().InvulnerableFrames(), 0);
  const auto* form = dynamic_cast<const Enemy1aCharacter*>(Enemy());
  ASSERT_NE(form, nullptr);
  EXPECT_DOUBLE_EQ(form->position.y, -100);
  EXPECT_EQ(form->age, 0);
  EXPECT_TRUE(Scenes().scene->objects.empty());
  EXPECT_EQ(ClickableObjects(), 0);
  // The old bullets are only flagged: they move once more, then go.
  ASSERT_FALSE(Bullets().mainList.empty());
  for (const auto& bullet : Bullets().mainList) EXPECT_TRUE(bullet->removeFlag);
  // Confirms that the list still holds the shot before its pointer is read; after the next frame
  // the list is empty and the pointer must not be used.
  ASSERT_TRUE(InMain(shot));
  const double x = shot->position.x;
  RunFrames(1);
  EXPECT_TRUE(Bullets().mainList.empty());
  const auto drawn = PictureDraws(ImageTable::Instance().bullet02);
  ASSERT_EQ(drawn.size(), 2u);
  // At angle 0 the shot moves 1.5 pixels in its last frame and is drawn at the result cut to a
  // whole number, so x = 100 would give 101.
  EXPECT_EQ(drawn[0].x, static_cast<int>(x + 1.5));
  ASSERT_EQ(Counters().size(), 1u);
  EXPECT_EQ(Counters()[0].text, "被弾回数 0");
  // The old ship and forms are not drawn any more: one ship, one form.
  EXPECT_EQ(PictureDraws(ImageTable::Instance().player02).size(), 1u);
  EXPECT_EQ(PictureDraws(ImageTable::Instance().enemy01).size(), 1u);
  EXPECT_TRUE(PictureDraws(ImageTable::Instance().enemy01b).empty());
}

TEST_F(StageScene, TheNextGameRunsLikeTheFirst) {
  RunFrames(50);
  Retry();
  int firstShot = 0;
  // Zero means no shot seen yet, which ends the loop at the first one; 140 leaves a small margin
  // over the expected 136, and a late shot fails the check with 0.
  for (int frame = 1; frame <= 140 && !firstShot; ++frame) {
    RunFrames(1);
    if (!MainOf<EnemyShot2Bullet>().empty()) firstShot = frame;
  }
  EXPECT_EQ(firstShot, 136);
  EXPECT_NEAR(Enemy()->position.y, 80, 1e-6);
}

TEST_F(StageScene, AClickOnRetryWinsOverAnEscapeReleasedInTheSameFrame) {
  TapEscape();
  auto* retry = SceneObject<StartGameButtonObject>();
  ASSERT_NE(retry, nullptr);
  // The middle of the button's width, and y 360, which lies inside its height of 350 to 374.
  headless::SetPointer(static_cast<int>(retry->textPosition.x + retry->size.x / 2), 360);
  headless::SetButton(KIT_MOUSE_LEFT, true);
  Key(KIT_KEY_ESCAPE, true);
  RunFrames(1);
  headless::SetButton(KIT_MOUSE_LEFT, false);
  Key(KIT_KEY_ESCAPE, false);
  // Both releases are seen in this one frame, so the click and the Escape compete.
  RunFrames(1);
  EXPECT_FALSE(Paused());
  EXPECT_EQ(ClickableObjects(), 0);
  // The menu being gone fits either outcome; the height decides, since a single step already takes
  // a form from -100 to -98.
  EXPECT_DOUBLE_EQ(Enemy()->position.y, -100);  // a new game, not a closed menu
}

TEST_F(StageScene, ADraggedPressOnRetryDoesNothing) {
  TapEscape();
  auto* retry = SceneObject<StartGameButtonObject>();
  ASSERT_NE(retry, nullptr);
  const int x = static_cast<int>(retry->textPosition.x + retry->size.x / 2);
  headless::SetPointer(x, 360);
  headless::SetButton(KIT_MOUSE_LEFT, true);
  RunFrames(1);
  // Still on the button, as 362 is below 374: the movement between press and release cancels the
  // click, not leaving the button.
  headless::SetPointer(x + 2, 362);
  RunFrames(1);
  headless::SetButton(KIT_MOUSE_LEFT, false);
  RunFrames(1);
  EXPECT_TRUE(Paused());
  EXPECT_EQ(ClickableObjects(), 3);
}

TEST_F(StageScene, ExitGameEndsTheLoopAfterThisFrame) {
  TapEscape();
  auto* exit = SceneObject<EndGameButtonObject>();
  ASSERT_NE(exit, nullptr);
  ClickOn(*exit);
  EXPECT_TRUE(Session::Instance().QuitAsked());
  // Quitting is only a request at this point, so the scene must still exist when the frame of the
  // click has ended.
  EXPECT_NE(Scenes().scene, nullptr);
}

}  // namespace
}  // namespace pravonel::testing
