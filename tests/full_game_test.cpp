// A whole game from the title to the clear: START GAME through the input,
// then each of the nine forms fights for a while and is defeated by a
// five-times reflected bullet placed in it.
#include <gtest/gtest.h>

#include <string>
#include <typeinfo>

#include "app/scene_manager.h"
#include "characters/enemy1.h"
#include "characters/enemy2.h"
#include "characters/enemy3.h"
#include "support/form_helpers.h"

namespace pravonel::testing {
namespace {

class FullGame : public FormWorld {};

TEST_F(FullGame, FromTheTitleThroughAllNineFormsToTheClear) {
  ASSERT_EQ(SceneManager::Instance().sceneNumber, SCENE_OPENING);
  RunFrames(1);
  bool titleShown = false;
  for (const headless::DrawCall& call : headless::Calls()) titleShown |= call.text == "START GAME";
  ASSERT_TRUE(titleShown);
  StartGame();  // a click on START GAME through the input
  ASSERT_EQ(SceneManager::Instance().sceneNumber, SCENE_STAGE);

  struct Step {
    const std::type_info& form;
    bool firstOfStage;
  };
  const Step steps[] = {
      {typeid(Enemy1aCharacter), true},  {typeid(Enemy1bCharacter), false},
      {typeid(Enemy1cCharacter), false}, {typeid(Enemy2aCharacter), true},
      {typeid(Enemy2bCharacter), false}, {typeid(Enemy2cCharacter), false},
      {typeid(Enemy3aCharacter), true},  {typeid(Enemy3bCharacter), false},
      {typeid(Enemy3cCharacter), false},
  };
  Vec2 defeatedAt;
  for (const Step& step : steps) {
    SCOPED_TRACE(step.form.name());
    EnemyCharacter* form = Enemy();
    ASSERT_NE(form, nullptr);
    ASSERT_EQ(typeid(*form), step.form);
    if (step.firstOfStage) {
      EXPECT_EQ(form->position.x, 320) << "a stage begins above the screen";
      EXPECT_EQ(form->position.y, -100);
    } else {
      // Where its form fell; a patrolling form takes one step (0.2 or less)
      // in that frame before it is hit.
      EXPECT_NEAR(form->position.x, defeatedAt.x, 0.2 + 1e-9) << "a successor takes the place";
      EXPECT_NEAR(form->position.y, defeatedAt.y, 1e-6);
    }
    // Long enough for every pattern of the form to fire at least once.
    RunFrames(400);
    ASSERT_EQ(Enemy(), form) << "nothing but a reflected bullet defeats a form";
    PlaceReflected(form->position);
    defeatedAt = form->position;
    RunFrames(1);
  }

  EXPECT_EQ(Enemy(), nullptr);
  EXPECT_TRUE(DrewText("ゲームクリア", 50, 50));
  EXPECT_TRUE(DrewText("お疲れ様でした", 50, 70));
  EXPECT_TRUE(DrewText("制作　ケルナ/灯火堂", 200, 130));
  const std::string counter = "被弾回数 " + std::to_string(Ship().hitCount);
  EXPECT_TRUE(DrewText(counter, 5, 5));

  // The game stays cleared while the ship plays on.
  RunFrames(300);
  EXPECT_EQ(Enemy(), nullptr);
  EXPECT_TRUE(DrewText("ゲームクリア", 50, 50));
  for (const auto& bullet : BulletManager::Instance().mainList)
    EXPECT_NE(bullet->kind, BULLET_ENEMY) << "no enemy is left to fire";
}

}  // namespace
}  // namespace pravonel::testing
