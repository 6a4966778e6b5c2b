/*
 * Checks how each kind of bullet moves, turns and ends, by running whole frames and comparing the
 * result with numbers worked out by hand. Two things about the ship steer most cases: its hits
 * lower the factor that slows enemy shots, and its invulnerable frames bring that factor to 0. How
 * a bullet is made matters for the counts: one from PlaceNew already moves in the first frame run,
 * while one from Spawn stands still in that frame, called N below.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "app/scene_manager.h"
#include "bullets/effects.h"
#include "bullets/enemy_shots.h"
#include "platform/kit.h"
#include "services/image_table.h"
#include "services/session.h"
#include "support/stage_helpers.h"

namespace pravonel::testing {
namespace {

const double kDown = 1.570796325;
const double kPiExact = std::acos(-1.0);

double Distance(Vec2 a, Vec2 b) { return std::hypot(a.x - b.x, a.y - b.y); }

class BulletKinds : public StageWorld {
 protected:
  void SetUp() override {
    StageWorld::SetUp();
    // Some tests count the shots of a kind, so nothing but the test itself may add any.
    RemoveEnemy();
  }
  // Freeze(0) ends a freeze at once.
  static void Freeze(int frames) { Ship().SetInvulnerableFrames(frames); }
};

struct StepCase {
  const char* name;
  // A function rather than a bullet, because a case needs a fresh one for every hit count and
  // another for the freeze.
  std::function<Bullet*()> make;
  bool slowsWithTheShip;
};

// Enemy shots step speed x factor; reflected bullets and particles do not slow.
TEST_F(BulletKinds, EnemyShotsMoveByTheShipsFactorOthersAtFullSpeed) {
  const auto at = Vec2(200, 150);
  const StepCase cases[] = {
      {"curtain shot", [&] { return PlaceNew<EnemyShot1Bullet>(at); }, true},
      {"plain shot", [&] { return PlaceNew<EnemyShot2Bullet>(at); }, true},
      {"homing bomb", [&] { return PlaceNew<EnemyShot3Bullet>(at); }, true},
      {"dart", [&] { return PlaceNew<EnemyShot4Bullet>(at); }, true},
      {"stream shot", [&] { return PlaceNew<EnemyShot6Bullet>(at); }, true},
      {"reflected bullet", [&] { return Place(MakePlayerBullet(1, at, 0.3, 1.5)); }, false},
      {"explosion", [&] { return PlaceNew<ExplosionBullet>(VirtualBullet(at)); }, false},
      {"debris", [&] { return PlaceNew<DestroyedEnemyBullet>(at); }, false},
  };
  const int hitCounts[] = {0, 10, 45};
  for (const StepCase& c : cases) {
    for (int hits : hitCounts) {
      ClearBullets();
      Ship().SetHits(hits);
      const double factor = Ship().BulletSpeedFactor();
      Bullet* bullet = c.make();
      // Read before the frame runs: the curtain shot gains speed in the frame, after its move, so
      // a later reading would not be the speed it moved by.
      const double speed = bullet->speed;
      RunFrames(1);
      const double expected = c.slowsWithTheShip ? speed * factor : speed;
      EXPECT_NEAR(Distance(bullet->position, at), expected, 1e-9) << c.name << ", " << hits;
      EXPECT_EQ(bullet->prevPosition.x, at.x) << c.name;
    }
    // While the ship is frozen enemy shots stand still.
    ClearBullets();
    Ship().SetHits(0);
    Freeze(10);
    Bullet* bullet = c.make();
    const double speed = bullet->speed;
    RunFrames(3);
    EXPECT_NEAR(Distance(bullet->position, at), c.slowsWithTheShip ? 0.0 : 3 * speed, 1e-9)
        << c.name << " frozen";
    // Ends what is left of the ten frames, or the next kind would start out frozen.
    Freeze(0);
  }
}

TEST_F(BulletKinds, TheCurtainShotAcceleratesEveryFrameEvenWhilePaused) {
  auto* shot = Spawn<EnemyShot1Bullet>(Vec2(100, 0));  // made in frame N
  RunFrames(1);
  EXPECT_EQ(shot->position.y, 0.0);
  RunFrames(1);
  // The two moves are 0.55 and 0.85, a gain of 0.3 a frame, which makes y 0.55 + 0.85 = 1.4 after
  // the second.
  EXPECT_NEAR(shot->position.y, 0.55, 1e-12);
  RunFrames(1);
  EXPECT_NEAR(shot->position.y, 1.4, 1e-12);

  const double speed = shot->speed;
  const double y = shot->position.y;
  Session::Instance().isPlaying = false;
  RunFrames(100);
  EXPECT_EQ(shot->position.y, y);
  // A hundred paused frames at 0.3 each add 30, though the shot has not moved.
  EXPECT_NEAR(shot->speed, speed + 30, 1e-9);
  Session::Instance().isPlaying = true;
  RunFrames(1);
  // The first move after the pause uses all the speed gathered: 1.15 + 30 = 31.15, from y = 1.4 to
  // 32.55.
  EXPECT_NEAR(shot->position.y, y + speed + 30, 1e-9);

  // Frozen, it neither moves nor gathers speed.
  Freeze(5);
  const double frozenSpeed = shot->speed, frozenY = shot->position.y;
  RunFrames(3);
  EXPECT_EQ(shot->speed, frozenSpeed);
  EXPECT_EQ(shot->position.y, frozenY);
}

TEST_F(BulletKinds, TheHomingBombCreepsTowardWhereTheShipWasAtTheEndOfTheLastFrame) {
  auto* bomb = Spawn<EnemyShot3Bullet>(Vec2(100, 100));
  const Vec2 ship0 = Ship().position;
  EXPECT_DOUBLE_EQ(bomb->angle, std::atan2(ship0.y - 100, ship0.x - 100));
  RunFrames(1);
  // With the ship standing still, an aim at its old place and one at its new place would look the
  // same.
  Key(KIT_KEY_D, true);  // the ship drifts right from now on
  for (int frame = 0; frame < 5; ++frame) {
    const Vec2 from = bomb->position;
    const Vec2 ship = Ship().position;  // as the last late step saw it
    RunFrames(1);
    // The direction is taken from the two positions, because by now the bomb's own angle has been
    // set anew for the next frame.
    const double step = std::atan2(bomb->position.y - from.y, bomb->position.x - from.x);
    EXPECT_NEAR(step, std::atan2(ship.y - from.y, ship.x - from.x), 1e-9) << frame;
    EXPECT_NEAR(Distance(bomb->position, from), 0.75, 1e-9);
    // Re-aimed at the end of the frame, at the ship as it stands now.
    EXPECT_DOUBLE_EQ(bomb->angle, std::atan2(Ship().position.y - bomb->position.y,
                                             Ship().position.x - bomb->position.x));
  }
  Key(KIT_KEY_D, false);
  // Its picture always faces the ship.
  const auto draws = PictureDraws(ImageTable::Instance().bullet03);
  ASSERT_EQ(draws.size(), 2u);
  EXPECT_NEAR(draws[0].angle, std::atan2(Ship().position.y - bomb->position.y,
                                         Ship().position.x - bomb->position.x), 1e-12);
}

// The bomb's timer grows by the ship's factor. Without hits, 300 frames give 300 x 1 = 300; with
// one hit, 315 x 0.95 = 299.25 is still short, so the burst comes a frame later.
struct BurstCase {
  int hits;
  int burstFrame;  // counted from the frame that made the bomb
};

TEST_F(BulletKinds, TheHomingBombBurstsIntoThirtySixShotsAfter300FactorFrames) {
  const BurstCase cases[] = {{0, 300}, {1, 316}};  // 316 x 0.95 is the first past 300
  for (const BurstCase& c : cases) {
    ClearBullets();
    Ship().SetHits(c.hits);
    auto* bomb = Spawn<EnemyShot3Bullet>(Vec2(100, 100));  // frame N
    RunFrames(c.burstFrame);  // up to N + burstFrame - 1
    ASSERT_TRUE(InMain(bomb)) << c.hits;
    EXPECT_TRUE(MainOf<EnemyShot2Bullet>().empty()) << c.hits;
    // Copied now, since the bomb is gone after the next frame. The shots must start exactly here,
    // so neither the bomb nor its shots move in the frame of the burst.
    const Vec2 last = bomb->position;
    RunFrames(1);
    EXPECT_FALSE(InMain(bomb)) << c.hits;
    const auto shots = MainOf<EnemyShot2Bullet>();
    ASSERT_EQ(shots.size(), 36u) << c.hits;
    for (int i = 0; i < 36; ++i) {
      EXPECT_EQ(shots[i]->position.x, last.x);
      EXPECT_EQ(shots[i]->position.y, last.y);
      // The 36 shots stand 10 degrees apart and close the circle: shot 9 heads 90 degrees,
      // straight down the screen.
      EXPECT_NEAR(shots[i]->angle, i * 10 * kPiExact / 180, 1e-7) << i;
      EXPECT_EQ(shots[i]->graph->angle, shots[i]->angle) << i;
    }
  }
}

TEST_F(BulletKinds, TheHomingBombNeitherMovesNorRipensWhileTheShipIsFrozen) {
  auto* bomb = Spawn<EnemyShot3Bullet>(Vec2(100, 100));
  RunFrames(10);
  // The freeze outlasts the 50 frames run under it, and the ten frames before it have already set
  // the timer going.
  Freeze(100);
  const Vec2 at = bomb->position;
  const double timer = bomb->burstTimer;
  RunFrames(50);
  EXPECT_EQ(bomb->position.x, at.x);
  EXPECT_EQ(bomb->position.y, at.y);
  EXPECT_EQ(bomb->burstTimer, timer);
}

TEST_F(BulletKinds, TheDartHoversFor121FramesThenDashesAtTen) {
  auto* dart = Spawn<EnemyShot4Bullet>(Vec2(100, 10));  // heading down; frame N
  RunFrames(121);  // N .. N + 120
  // Frame N does not move it, so 121 frames make 120 steps of 0.25 and y = 10 + 30 = 40.
  EXPECT_NEAR(dart->position.y, 10 + 120 * 0.25, 1e-9);
  RunFrames(1);  // N + 121: still slow, the switch comes at its end
  EXPECT_NEAR(dart->position.y, 10 + 121 * 0.25, 1e-9);
  RunFrames(1);  // N + 122
  // One more slow step led to 40.25; the first step of the dash then takes it to 50.25.
  EXPECT_NEAR(dart->position.y, 10 + 121 * 0.25 + 10, 1e-9);
  RunFrames(1);
  EXPECT_NEAR(dart->position.y, 10 + 121 * 0.25 + 20, 1e-9);
  EXPECT_EQ(dart->speed, 10.0);
}

TEST_F(BulletKinds, TheDartsClockStopsWhileTheShipIsFrozen) {
  auto* dart = Spawn<EnemyShot4Bullet>(Vec2(100, 10));  // frame N
  RunFrames(100);
  Freeze(31);  // thirty late steps with the factor at 0
  // Unfrozen, the switch would come at the end of N + 121; the thirty steps lost put it at the end
  // of N + 151, one frame after these.
  RunFrames(51);  // up to N + 150
  EXPECT_LT(dart->speed, 0.3);
  RunFrames(1);  // N + 151: the dash comes thirty frames late
  EXPECT_EQ(dart->speed, 10.0);
}

struct OrbitCase {
  double anchorAge;
  int hits;
  double degrees;  // how far the shot goes round in one frame
};

TEST_F(BulletKinds, OrbitingShotsWaitUntilTheirAnchorIsPast300ThenCircleIt) {
  // An age of exactly 300 still waits. The anchor gains 1 in the same frame, so the shot must be
  // judging the age from before that gain. The last number is the factor after ten hits, 0.95 to
  // the tenth power.
  const OrbitCase cases[] = {
      {300.0, 0, 0.0}, {299.0, 0, 0.0}, {300.5, 0, 0.5}, {300.5, 10, 0.5 * 0.5987369392},
  };
  const Vec2 centre(320, 240);
  for (const OrbitCase& c : cases) {
    ClearBullets();
    Ship().SetHits(c.hits);
    auto* anchor = PlaceNew<VirtualBullet>(centre);
    anchor->age = c.anchorAge;
    // It starts 50 to the right of the centre, at angle 0 on its circle, so the angle measured
    // after the frame is the turn itself.
    auto* shot = PlaceNew<EnemyShot5Bullet>(Vec2(370, 240));
    shot->SetOrbitRadius(50);
    shot->SetOrbitCentre(anchor);
    RunFrames(1);
    const double turned = std::atan2(shot->position.y - 240, shot->position.x - 320);
    EXPECT_NEAR(turned * 180 / kPiExact, c.degrees, 1e-6) << c.anchorAge << " " << c.hits;
    EXPECT_NEAR(Distance(shot->position, centre), 50, 1e-9);
    if (c.degrees > 0) {  // it flies along its circle, clockwise on screen
      // The shot points along the chord of its step, not the tangent: from 0 to 0.5 degrees round
      // the circle, the chord heads 90.25 degrees. Since y grows downward, a growing angle is
      // clockwise.
      EXPECT_NEAR(shot->angle, (90 + c.degrees / 2) * kPiExact / 180, 1e-6);
    }
  }
}

TEST_F(BulletKinds, AFlaggedAnchorTakesItsOrbitingShotsWithItInTheSameFrame) {
  auto* anchor = PlaceNew<VirtualBullet>(Vec2(320, 240));
  auto* other = PlaceNew<VirtualBullet>(Vec2(100, 100));
  Bullet* shots[3];
  for (int i = 0; i < 3; ++i) {
    shots[i] = PlaceNew<EnemyShot5Bullet>(Vec2(330 + i, 240));
    shots[i]->SetOrbitRadius(10 + i);
    // Shots 0 and 1 circle the anchor to be flagged. Shot 2 is placed beside them but circles the
    // other one, so it shows that the link decides and not the place.
    shots[i]->SetOrbitCentre(i < 2 ? anchor : other);
  }
  anchor->age = other->age = 400;  // all circling
  RunFrames(2);
  anchor->removeFlag = true;  // as the creating form does in its attack
  RunFrames(1);
  EXPECT_FALSE(InMain(anchor));
  EXPECT_FALSE(InMain(shots[0]));
  EXPECT_FALSE(InMain(shots[1]));
  EXPECT_TRUE(InMain(shots[2]));
  EXPECT_TRUE(InMain(other));
  // A few frames more, in case the loss of the first anchor reached the remaining shot late.
  RunFrames(3);
  EXPECT_TRUE(InMain(shots[2]));
}

TEST_F(BulletKinds, AnAnchorSurvivesExplosionsItsShotsDoNot) {
  auto* anchor = PlaceNew<VirtualBullet>(Vec2(320, 240));
  auto* shot = PlaceNew<EnemyShot5Bullet>(Vec2(330, 240));
  shot->SetOrbitRadius(10);
  shot->SetOrbitCentre(anchor);
  Bullets().ExplodeAll();
  RunFrames(1);
  EXPECT_TRUE(InMain(anchor));
  EXPECT_FALSE(InMain(shot));
  // One explosion, for the shot; an anchor that blew up as well would have made it two.
  EXPECT_EQ(MainOf<ExplosionBullet>().size(), 1u);
  EXPECT_EQ(anchor->graph, nullptr);  // it is never drawn
  // Its clock runs by the ship's factor.
  const double age = anchor->age;
  Ship().SetHits(1);
  RunFrames(1);
  EXPECT_DOUBLE_EQ(anchor->age, age + 0.95);
}

// The expected angle points from the centre (320, 240) to the particle. At (320, 100) that is
// straight up, -90 degrees as y grows downward; at (100, 400) the offset is (-220, 160), down and
// to the left.
struct FlyAwayCase {
  Vec2 at;
  double angle;
};

TEST_F(BulletKinds, ExplosionsFlyAwayFromTheScreenCentreAtThree) {
  const FlyAwayCase cases[] = {
      {{400, 240}, 0.0},
      {{320, 100}, -kPiExact / 2},
      {{320, 240}, 0.0},  // exactly at the centre: right
      {{100, 400}, std::atan2(160.0, -220.0)},
  };
  for (const FlyAwayCase& c : cases) {
    ClearBullets();
    auto* particle = Spawn<ExplosionBullet>(VirtualBullet(c.at));
    EXPECT_NEAR(particle->angle, c.angle, 1e-12);
    RunFrames(1);
    EXPECT_EQ(particle->position.x, c.at.x);  // made this frame: not moved yet
    EXPECT_EQ(particle->graph->angle, particle->angle);
    RunFrames(1);
    // For (100, 400) the offset is about 272 long, so a step of 3 moves x by 3 x -220 / 272 =
    // -2.43 and y by 3 x 160 / 272 = 1.76.
    EXPECT_NEAR(particle->position.x, c.at.x + 3 * std::cos(c.angle), 1e-9);
    EXPECT_NEAR(particle->position.y, c.at.y + 3 * std::sin(c.angle), 1e-9);
  }
}

TEST_F(BulletKinds, DebrisWithoutAnAngleFliesRight) {
  auto* particle = PlaceNew<DestroyedEnemyBullet>(Vec2(200, 200));
  // Placed rather than spawned, it moves in both frames: 200 + 2 x 3 = 206.
  RunFrames(2);
  EXPECT_DOUBLE_EQ(particle->position.x, 206);
  EXPECT_DOUBLE_EQ(particle->position.y, 200);
}

}  // namespace
}  // namespace pravonel::testing
