#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <string>

#include "app/scene_manager.h"
#include "bullets/effects.h"
#include "bullets/enemy_shots.h"
#include "bullets/mirror.h"
#include "characters/enemy1.h"
#include "platform/kit.h"
#include "services/image_table.h"
#include "services/session.h"
#include "support/stage_helpers.h"

namespace pravonel::testing {
namespace {

enum Key {
  W = KIT_KEY_W, A = KIT_KEY_A, S = KIT_KEY_S, D = KIT_KEY_D,
  Up = KIT_KEY_UP, Left = KIT_KEY_LEFT, Right = KIT_KEY_RIGHT, Down = KIT_KEY_DOWN,
};

const double kDiag = 3.0 / std::sqrt(2.0);  // one diagonal step per axis at full speed
const double kFacingUp = 4.712388975;

class PlayerShip : public StageWorld {
 protected:
  // One frame with exactly these keys and buttons held, from `from`.
  Vec2 StepFrom(Vec2 from, std::initializer_list<int> keys, int buttons = 0) {
    Ship().position = from;
    for (int key : keys) Key(key, true);
    if (buttons) headless::SetButton(buttons, true);
    RunFrames(1);
    headless::ReleaseAllKeys();
    headless::SetButton(7, false);
    RunFrames(1);  // the release frame, with nothing held
    return Ship().position;
  }

  // An enemy shot that stands still until the next move, then travels.
  EnemyShot2Bullet* ShotAt(Vec2 at, double angle, double speed) {
    auto* shot = PlaceNew<EnemyShot2Bullet>(at);
    shot->SetAngle(angle);
    shot->speed = speed;
    return shot;
  }
};

struct StepCase {
  const char* name;
  std::initializer_list<int> keys;
  int buttons;
  double dx, dy;
};

TEST_F(PlayerShip, KeysMoveInTheirFixedOrderOfPrecedence) {
  RemoveEnemy();
  const double half = 1.5, halfDiag = kDiag / 2;
  const StepCase cases[] = {
      {"W and D", {W, D}, 0, kDiag, -kDiag},
      {"up and right arrows", {Up, Right}, 0, kDiag, -kDiag},
      {"S and D", {S, D}, 0, kDiag, kDiag},
      {"down and right arrows", {Down, Right}, 0, kDiag, kDiag},
      {"S and A", {S, A}, 0, -kDiag, kDiag},
      {"down and left arrows", {Down, Left}, 0, -kDiag, kDiag},
      {"A and W", {A, W}, 0, -kDiag, -kDiag},
      {"left and up arrows", {Left, Up}, 0, -kDiag, -kDiag},
      // An arrow with a letter never makes a diagonal.
      {"W and right arrow: up", {W, Right}, 0, 0, -3},
      {"up arrow and D: up", {Up, D}, 0, 0, -3},
      {"D and down arrow: right", {D, Down}, 0, 3, 0},
      {"right arrow and S: right", {Right, S}, 0, 3, 0},
      {"left arrow and S: down", {Left, S}, 0, 0, 3},
      {"A and down arrow: down", {A, Down}, 0, 0, 3},
      {"A and up arrow: up", {A, Up}, 0, 0, -3},
      // Opposite keys: the earlier in the straight order wins.
      {"up and down arrows", {Up, Down}, 0, 0, -3},
      {"left and right arrows", {Left, Right}, 0, 3, 0},
      {"W and S", {W, S}, 0, 0, -3},
      {"A and D", {A, D}, 0, 3, 0},
      // Several diagonals: the first in the order up-right, down-right,
      // down-left, up-left.
      {"up, right and down arrows", {Up, Right, Down}, 0, kDiag, -kDiag},
      {"down, left and right arrows", {Down, Left, Right}, 0, kDiag, kDiag},
      {"up, left and down arrows", {Up, Left, Down}, 0, -kDiag, kDiag},
      {"all four letters", {W, A, S, D}, 0, kDiag, -kDiag},
      {"S, A and W", {S, A, W}, 0, -kDiag, kDiag},
      {"up arrow alone", {Up}, 0, 0, -3},
      {"S alone", {S}, 0, 0, 3},
      {"left arrow alone", {Left}, 0, -3, 0},
      {"D alone", {D}, 0, 3, 0},
      {"nothing", {}, 0, 0, 0},
      // The right button halves the step; the left alone does not.
      {"right button, up arrow", {Up}, 2, 0, -half},
      {"right button, W and D", {W, D}, 2, halfDiag, -halfDiag},
      {"both buttons, A", {A}, 3, -half, 0},
      {"left button, A", {A}, 1, -3, 0},
  };
  for (const StepCase& c : cases) {
    const Vec2 from(320, 300);
    const Vec2 to = StepFrom(from, c.keys, c.buttons);
    EXPECT_NEAR(to.x - from.x, c.dx, 1e-6) << c.name;
    EXPECT_NEAR(to.y - from.y, c.dy, 1e-6) << c.name;
  }
}

struct ClampCase {
  Vec2 from;
  std::initializer_list<int> keys;
  Vec2 expected;
};

TEST_F(PlayerShip, StaysWithItsPictureOnTheScreen) {
  RemoveEnemy();
  const ClampCase cases[] = {
      {{627, 300}, {Right}, {627, 300}},  // 630 is pulled back to 627 in the same move
      {{626, 300}, {D}, {627, 300}},
      {{12, 300}, {Left}, {12, 300}},
      {{13.5, 300}, {A}, {12, 300}},
      {{320, 12}, {Up}, {320, 12}},
      {{320, 467}, {Down}, {320, 467}},
      {{626, 13}, {W, D}, {627, 12}},  // a corner clamps both ways
      {{700, -50}, {}, {627, 12}},     // outside without a key: pulled in
      {{-40, 900}, {}, {12, 467}},
  };
  for (const ClampCase& c : cases) {
    const Vec2 to = StepFrom(c.from, c.keys);
    EXPECT_DOUBLE_EQ(to.x, c.expected.x) << c.from.x << "," << c.from.y;
    EXPECT_DOUBLE_EQ(to.y, c.expected.y) << c.from.x << "," << c.from.y;
  }
}

TEST_F(PlayerShip, FacesUpForTheFirst61FramesAfterStartUpThenThePointer) {
  headless::SetPointer(100, 100);
  RunFrames(61);
  EXPECT_EQ(Ship().angle, kFacingUp);
  const int shipPicture = ImageTable::Instance().player02;
  ASSERT_EQ(PictureDraws(shipPicture).size(), 1u);
  EXPECT_EQ(PictureDraws(shipPicture)[0].angle, kFacingUp);

  RunFrames(1);
  const double aim = std::atan2(100 - 430.0, 100 - 320.0);
  EXPECT_DOUBLE_EQ(Ship().angle, aim);
  EXPECT_DOUBLE_EQ(PictureDraws(shipPicture)[0].angle, aim);

  // It aims from where it stands after this frame's move.
  Key(D, true);
  RunFrames(1);
  EXPECT_DOUBLE_EQ(Ship().angle, std::atan2(100 - 430.0, 100 - 323.0));
}

TEST_F(PlayerShip, ARetriedGameAimsFromItsFirstFrame) {
  RunFrames(70);
  const int framesBefore = Session::Instance().frameCount;
  Retry();
  EXPECT_GT(Session::Instance().frameCount, framesBefore);  // never reset
  EXPECT_EQ(Ship().angle, kFacingUp);  // the new ship, not yet moved
  headless::SetPointer(500, 100);
  RunFrames(1);
  EXPECT_DOUBLE_EQ(Ship().angle, std::atan2(100 - 430.0, 500 - 320.0));
}

struct SweepCase {
  const char* name;
  Vec2 from;
  double angle, speed;
  bool hit;
};

// Combined radius of a 3-pixel shot and the 3-pixel ship: sqrt(18) = 4.243.
TEST_F(PlayerShip, IsHitWhenTheShotsLastMovePassesWithinTheCombinedRadius) {
  RemoveEnemy();
  const double down = 1.570796325, right = 0.0;
  const SweepCase cases[] = {
      {"passing 4.2 below", {319, 434.2}, right, 1.5, true},
      {"passing 4.2 above", {319, 425.8}, right, 1.5, true},
      {"passing 4.25 below", {319, 434.25}, right, 1.5, false},
      {"stopping 4.2 short", {314.3, 430}, right, 1.5, true},
      {"stopping 4.25 short", {314.25, 430}, right, 1.5, false},
      {"jumping over the ship", {320, 400}, down, 60, true},
      {"jumping past 10 away", {330, 400}, down, 60, false},
      {"stopping 10 short", {320, 380}, down, 40, false},
      {"starting 4.2 behind and leaving", {320, 425.8}, -down, 30, true},
  };
  for (const SweepCase& c : cases) {
    ClearBullets();
    Ship().SetHits(0);
    Ship().SetInvulnerableFrames(0);
    Ship().position = Vec2(320, 430);
    ShotAt(c.from, c.angle, c.speed);
    RunFrames(1);
    EXPECT_EQ(Ship().hitCount, c.hit ? 1 : 0) << c.name;
  }
}

TEST_F(PlayerShip, ReflectedBulletsParticlesAndMirrorsNeverHurtIt) {
  RemoveEnemy();
  const Vec2 ship = Ship().position;
  Place(MakePlayerBullet(5, ship));
  Place(MakeMirror(ship, 0.0));
  PlaceNew<DestroyedEnemyBullet>(ship);
  RunFrames(3);
  EXPECT_EQ(Ship().hitCount, 0);
  EXPECT_GT(Ship().BulletSpeedFactor(), 0.0);
}

TEST_F(PlayerShip, AHitExplodesEverythingOnceAndFreezesEnemyFireFor60Frames) {
  StandEnemyAt({320, 80});
  auto* form = dynamic_cast<Enemy1aCharacter*>(Enemy());
  ASSERT_NE(form, nullptr);
  const Vec2 ship = Ship().position;
  // Two shots on the ship in one frame, and other things on the field.
  ShotAt({ship.x - 1, ship.y}, 0.0, 1.0);
  ShotAt({ship.x + 1, ship.y}, 3.14159265, 1.0);
  ShotAt({100, 100}, 0.0, 1.5);
  Place(MakeMirror({200, 300}, 0.0));
  Place(MakePlayerBullet(2, {500, 300}));
  auto* anchor = PlaceNew<VirtualBullet>(Vec2(50, 50));
  const std::size_t before = Bullets().mainList.size();

  RunFrames(1);
  EXPECT_EQ(Ship().hitCount, 1);  // two shots, one hit
  EXPECT_TRUE(MainOf<EnemyShot2Bullet>().empty());
  EXPECT_TRUE(MainOf<MirrorBullet>().empty());
  EXPECT_TRUE(MainOf<PlayerBullet>().empty());
  EXPECT_EQ(MainOf<ExplosionBullet>().size(), before - 1);  // all but the anchor
  EXPECT_TRUE(InMain(anchor));
  EXPECT_FALSE(anchor->removeFlag);

  // Frozen: the factor is 0 and the enemy's shot timer stands still, while
  // its stage clock runs on and a shot made now does not move.
  EXPECT_EQ(Ship().BulletSpeedFactor(), 0.0);
  const double timer = form->timerA, age = form->age;
  auto* late = ShotAt({100, 200}, 0.0, 1.5);
  RunFrames(58);
  EXPECT_EQ(Ship().BulletSpeedFactor(), 0.0);
  EXPECT_EQ(form->timerA, timer);
  EXPECT_EQ(form->age, age + 58);
  EXPECT_EQ(late->position.x, 100.0);
  RunFrames(1);  // the 60th frame counted from the hit
  EXPECT_DOUBLE_EQ(Ship().BulletSpeedFactor(), 0.95);
  EXPECT_DOUBLE_EQ(form->timerA, timer + 0.95);
  EXPECT_EQ(late->position.x, 100.0);
  RunFrames(1);
  EXPECT_DOUBLE_EQ(late->position.x, 100.0 + 1.5 * 0.95);
  EXPECT_EQ(Ship().hitCount, 1);
}

TEST_F(PlayerShip, IsStillHitWhileFrozenAndTheFreezeCountsDownWhilePaused) {
  RemoveEnemy();
  Ship().SetHits(1);
  Ship().SetInvulnerableFrames(30);
  // The hit test itself does not look at the freeze.
  ShotAt(Ship().position, 0.0, 1.5);
  RunFrames(1);
  EXPECT_EQ(Ship().hitCount, 2);
  EXPECT_EQ(Ship().InvulnerableFrames(), 59);

  Session::Instance().isPlaying = false;
  RunFrames(59);
  EXPECT_EQ(Ship().InvulnerableFrames(), 0);
  EXPECT_DOUBLE_EQ(Ship().BulletSpeedFactor(), 0.95 * 0.95);
}

struct FactorCase {
  int hits;
  int frozenFrames;
  double factor;
};

TEST_F(PlayerShip, SpeedFactorShrinksByHitsDownToATenthAndIsZeroWhileFrozen) {
  const FactorCase cases[] = {
      {0, 0, 1.0},  {1, 0, 0.95},  {10, 0, 0.5987369392}, {44, 0, 0.1046739547},
      {45, 0, 0.1}, {400, 0, 0.1}, {0, 1, 0.0},           {10, 60, 0.0},
      {45, 1, 0.0},
  };
  for (const FactorCase& c : cases) {
    Ship().SetHits(c.hits);
    Ship().SetInvulnerableFrames(c.frozenFrames);
    EXPECT_NEAR(Ship().BulletSpeedFactor(), c.factor, 1e-9)
        << c.hits << " hits, " << c.frozenFrames << " frozen";
  }
}

}  // namespace
}  // namespace pravonel::testing
