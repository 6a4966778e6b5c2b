// The stage-2 forms: their first shots, the dart ring, the orbit-ring cycle
// with its anchor (also when the ship is hit as a cycle begins), and the
// debris and hand-over to stage 3.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <numbers>
#include <string>
#include <vector>

#include "app/scene_manager.h"
#include "characters/enemy1.h"
#include "characters/enemy2.h"
#include "characters/enemy3.h"
#include "objects/object.h"
#include "support/form_helpers.h"

namespace pravonel::testing {
namespace {

constexpr double kNear = 0.01;   // positions given to two decimals
constexpr double kTight = 1e-6;  // angles and exact placements
constexpr double kSilent = -1e9; // a timer that never reaches its period
// From a hit on the ship to the frame in which the cycle restarts: 58 more
// frozen frames, 127 late steps of 0.95 to climb from 1080 to 1200, then the
// frame whose attack sees it.
constexpr int kFramesToNextCycleAfterHit = 58 + 127 + 1;

class Stage2 : public FormWorld {
 protected:
  // A 2c form standing still at (320, 125) with its bombs and darts held back,
  // so only the orbit rings fire.
  Enemy2cCharacter* QuietOrbitForm() {
    auto* form = AdvanceTo<Enemy2cCharacter>();
    if (!form) return nullptr;
    form->position = Vec2(320, 125);
    form->age = 150;
    form->timerA = kSilent;
    form->timerB = kSilent;
    return form;
  }

  // Runs frames until a new orbit cycle has made its anchor (at most `limit`);
  // returns the frames run, or -1.
  int RunUntilNewAnchor(const Enemy2cCharacter* form, int limit) {
    const Bullet* old = form->anchor.Get();
    for (int n = 1; n <= limit; ++n) {
      RunFrames(1);
      const Bullet* now = form->anchor.Get();
      if (now && now != old) return n;
    }
    return -1;
  }
};

// Frames after the form is made in which each kind of shot first appears.
struct FirstShots {
  const char* form;
  std::map<std::string, int> frames;
};

TEST_F(Stage2, EachPatternFiresFirstOnItsFrame) {
  const std::map<std::string, int (*)()> counters = {
      {"bomb", &CountOf<EnemyShot3Bullet>},
      {"dart", &CountOf<EnemyShot4Bullet>},
      {"orbit", &CountOf<EnemyShot5Bullet>},
  };
  // The 2a form is made in frame 1 of the stage, so frame 240 after it is the
  // stage's frame 241.
  const FirstShots cases[] = {
      {"2a", {{"bomb", 240}, {"dart", -1}, {"orbit", -1}}},
      {"2b", {{"bomb", 240}, {"dart", 300}, {"orbit", -1}}},
      {"2c", {{"bomb", 240}, {"dart", 300}, {"orbit", 120}}},
  };
  for (const FirstShots& c : cases) {
    SCOPED_TRACE(c.form);
    BuildWorld();
    const std::string name = c.form;
    const bool reached = name == "2a"   ? AdvanceTo<Enemy2aCharacter>() != nullptr
                         : name == "2b" ? AdvanceTo<Enemy2bCharacter>() != nullptr
                                        : AdvanceTo<Enemy2cCharacter>() != nullptr;
    ASSERT_TRUE(reached);
    for (const auto& [kind, count] : counters) ASSERT_EQ(count(), 0) << kind;
    std::map<std::string, int> first = {{"bomb", -1}, {"dart", -1}, {"orbit", -1}};
    for (int n = 1; n <= 310; ++n) {
      RunFrames(1);
      for (const auto& [kind, count] : counters)
        if (first[kind] < 0 && count() > 0) first[kind] = n;
    }
    EXPECT_EQ(first, c.frames);
    EXPECT_EQ(Ship().hitCount, 0) << "a hit on the ship would have shifted the timers";
  }
}

TEST_F(Stage2, BombStartsOnTheFormAimedAtTheShip) {
  auto* form = AdvanceTo<Enemy2aCharacter>();
  ASSERT_NE(form, nullptr);
  form->position = Vec2(320, 125);
  form->age = 150;
  form->timerA = form->periodA;
  Ship().position = Vec2(420, 430);
  RunFrames(1);
  const auto bombs = BulletsOf<EnemyShot3Bullet>();
  ASSERT_EQ(bombs.size(), 1u);
  EXPECT_DOUBLE_EQ(bombs[0]->position.x, 320);
  EXPECT_DOUBLE_EQ(bombs[0]->position.y, 125);
  EXPECT_NEAR(bombs[0]->angle, std::atan2(305.0, 100.0), kTight);
  EXPECT_DOUBLE_EQ(form->timerA, 1.0) << "reset to 0 when it fired, then one late step";
}

TEST_F(Stage2, DartRingStandsAroundTheFormAllAimedFromTheForm) {
  const Vec2 expected[12] = {{360, 125},    {354.64, 145}, {340, 159.64}, {320, 165},
                             {300, 159.64}, {285.36, 145}, {280, 125},    {285.36, 105},
                             {300, 90.36},  {320, 85},     {340, 90.36},  {354.64, 105}};
  struct ShipCase {
    Vec2 ship;
    double angle;
  };
  // The darts point along the line from the form to the ship, not from each
  // dart, so the whole ring shares one angle.
  const ShipCase ships[] = {{{320, 430}, 1.5707963267948966}, {{420, 430}, std::atan2(305, 100)}};
  for (const ShipCase& s : ships) {
    SCOPED_TRACE(s.ship.x);
    BuildWorld();
    auto* form = AdvanceTo<Enemy2bCharacter>();
    ASSERT_NE(form, nullptr);
    form->position = Vec2(320, 125);
    form->age = 150;
    form->timerB = form->periodB;
    Ship().position = s.ship;
    RunFrames(1);
    const auto darts = BulletsOf<EnemyShot4Bullet>();
    ASSERT_EQ(darts.size(), 12u);
    for (int i = 0; i < 12; ++i) {
      EXPECT_NEAR(darts[i]->position.x, expected[i].x, kNear) << "dart " << i;
      EXPECT_NEAR(darts[i]->position.y, expected[i].y, kNear) << "dart " << i;
      EXPECT_NEAR(darts[i]->angle, s.angle, kTight) << "dart " << i;
      ASSERT_NE(darts[i]->graph, nullptr);
      EXPECT_NEAR(darts[i]->graph->angle, s.angle, kTight) << "the picture points the same way";
    }
  }
}

TEST_F(Stage2, FirstRingStandsOnTheDiagonalsAroundANewAnchor) {
  auto* form = QuietOrbitForm();
  ASSERT_NE(form, nullptr);
  form->timerC = form->periodC;
  form->timerD = 26;
  RunFrames(1);

  const auto anchors = BulletsOf<VirtualBullet>();
  ASSERT_EQ(anchors.size(), 1u);
  EXPECT_EQ(form->anchor.Get(), anchors[0]);
  EXPECT_DOUBLE_EQ(anchors[0]->position.x, 320);
  EXPECT_DOUBLE_EQ(anchors[0]->position.y, 125);
  EXPECT_EQ(anchors[0]->graph, nullptr) << "the anchor is invisible";

  const Vec2 expected[4] = {{351.82, 156.82}, {288.18, 156.82}, {288.18, 93.18}, {351.82, 93.18}};
  const auto shots = BulletsOf<EnemyShot5Bullet>();
  ASSERT_EQ(shots.size(), 4u);
  for (int i = 0; i < 4; ++i) {
    EXPECT_NEAR(shots[i]->position.x, expected[i].x, kNear) << "shot " << i;
    EXPECT_NEAR(shots[i]->position.y, expected[i].y, kNear) << "shot " << i;
    EXPECT_DOUBLE_EQ(shots[i]->prevPosition.x, shots[i]->position.x);
    EXPECT_DOUBLE_EQ(shots[i]->prevPosition.y, shots[i]->position.y);
    EXPECT_EQ(shots[i]->orbitRadius, 45);
    EXPECT_EQ(shots[i]->orbitCentre.Get(), anchors[0]);
  }
  EXPECT_EQ(form->ringIndex, 1);
}

TEST_F(Stage2, RingNeedsTimerDAboveTwentyFive) {
  auto* form = QuietOrbitForm();
  ASSERT_NE(form, nullptr);
  form->timerC = form->periodC;
  form->timerD = 26;
  RunFrames(1);
  ASSERT_EQ(form->ringIndex, 1);

  struct Case {
    double timerD;
    bool lays;
  };
  const Case cases[] = {{25.0, false}, {25.0001, true}, {24.0, false}, {30.0, true}};
  int rings = 1;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.timerD);
    form->timerD = c.timerD;
    RunFrames(1);
    if (c.lays) ++rings;
    EXPECT_EQ(form->ringIndex, rings);
    EXPECT_EQ(CountOf<EnemyShot5Bullet>(), 4 * rings);
    EXPECT_GE(form->timerC, form->periodC) << "timerC is not reset while a cycle runs";
  }
}

TEST_F(Stage2, TenRingsTwentySixFramesApartThenTheAnchorIsReplaced) {
  auto* form = QuietOrbitForm();
  ASSERT_NE(form, nullptr);
  // Frames after the form was made in which each ring appears, and its radius.
  std::vector<std::pair<int, int>> rings;
  for (int n = 1; n <= 400; ++n) {
    const int before = CountOf<EnemyShot5Bullet>();
    RunFrames(1);
    const auto shots = BulletsOf<EnemyShot5Bullet>();
    if (static_cast<int>(shots.size()) == before) continue;
    ASSERT_EQ(static_cast<int>(shots.size()), before + 4) << "frame " << n;
    const int radius = shots.back()->orbitRadius;
    for (std::size_t i = shots.size() - 4; i < shots.size(); ++i) {
      EXPECT_EQ(shots[i]->orbitRadius, radius);
      EXPECT_NEAR(std::hypot(shots[i]->position.x - 320, shots[i]->position.y - 125), radius,
                  kTight);
      EXPECT_EQ(shots[i]->orbitCentre.Get(), form->anchor.Get()) << "one anchor for the cycle";
    }
    rings.emplace_back(n, radius);
  }
  std::vector<std::pair<int, int>> expected;
  for (int k = 0; k < 10; ++k) expected.emplace_back(120 + 26 * k, 45 * (k + 1));
  EXPECT_EQ(rings, expected);
  EXPECT_EQ(form->ringIndex, 0);
  EXPECT_EQ(CountOf<VirtualBullet>(), 1);

  // The next cycle starts 1200 frames after the tenth ring; the first
  // cycle's anchor and its forty shots go in that same frame.
  const Bullet* firstAnchor = form->anchor.Get();
  ASSERT_NE(firstAnchor, nullptr);
  const Vec2 placed = BulletsOf<EnemyShot5Bullet>()[0]->position;
  RunFrames(1100);
  ASSERT_EQ(form->anchor.Get(), firstAnchor);
  ASSERT_EQ(CountOf<EnemyShot5Bullet>(), 40);
  const Vec2 now = BulletsOf<EnemyShot5Bullet>()[0]->position;
  EXPECT_GT(std::hypot(now.x - placed.x, now.y - placed.y), 1.0) << "its shots circle it";
  EXPECT_EQ(RunUntilNewAnchor(form, 100), 1554 - 1500);
  const auto anchors = BulletsOf<VirtualBullet>();
  ASSERT_EQ(anchors.size(), 1u);
  EXPECT_EQ(anchors[0], form->anchor.Get());
  const auto shots = BulletsOf<EnemyShot5Bullet>();
  ASSERT_EQ(shots.size(), 4u) << "only the new cycle's first ring is left";
  for (const auto* shot : shots) {
    EXPECT_EQ(shot->orbitRadius, 45);
    EXPECT_EQ(shot->orbitCentre.Get(), anchors[0]);
  }
}

TEST_F(Stage2, ShipHitAbandonsTheCycleUntilTimerCGrowsBack) {
  auto* form = QuietOrbitForm();
  ASSERT_NE(form, nullptr);
  RunFrames(120 + 26 * 2);  // three rings laid
  ASSERT_EQ(form->ringIndex, 3);
  const Bullet* anchor = form->anchor.Get();
  ASSERT_NE(anchor, nullptr);

  PlaceShotOnShip();
  RunFrames(1);
  ASSERT_EQ(Ship().hitCount, 1);
  EXPECT_EQ(form->ringIndex, 0);
  // Exact: the freeze after the hit keeps the late step from adding anything.
  EXPECT_EQ(form->timerC, 1080.0);
  EXPECT_EQ(form->timerD, 0.0);
  EXPECT_EQ(CountOf<EnemyShot5Bullet>(), 0) << "the hit turned the rings into explosions";
  EXPECT_EQ(form->anchor.Get(), anchor) << "the anchor stays until the next cycle";
  EXPECT_EQ(CountOf<VirtualBullet>(), 1);

  // The form has moved since: the new anchor is made where it stands then.
  form->position = Vec2(300, 140);
  int frames = 0;
  while (form->anchor.Get() == anchor && frames < 300) {
    ASSERT_EQ(CountOf<EnemyShot5Bullet>(), 0) << "no ring of the abandoned cycle, frame " << frames;
    RunFrames(1);
    ++frames;
  }
  EXPECT_EQ(frames, kFramesToNextCycleAfterHit);
  const auto anchors = BulletsOf<VirtualBullet>();
  ASSERT_EQ(anchors.size(), 1u) << "the old anchor is gone";
  EXPECT_EQ(anchors[0], form->anchor.Get());
  EXPECT_DOUBLE_EQ(anchors[0]->position.x, 300);
  EXPECT_DOUBLE_EQ(anchors[0]->position.y, 140);
  EXPECT_EQ(CountOf<EnemyShot5Bullet>(), 4) << "the first ring comes with the new anchor";
}

// The ship is hit in the very frame in which a cycle begins: the hit drops
// the new anchor and its first ring while they are still pending. The form
// must not touch that anchor again, and the next cycle must run normally.
TEST_F(Stage2, HitInTheFrameACycleBeginsLeavesTheNextCycleWorking) {
  struct Case {
    const char* name;
    int framesToCycleStart;  // after the form is made
  };
  const Case cases[] = {
      {"first cycle", 120},
      // The first cycle's anchor is old and its shots circle when the second
      // begins; that anchor is replaced in the same frame.
      {"second cycle", 120 + 26 * 9 + 1200},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BuildWorld();
    auto* form = QuietOrbitForm();
    ASSERT_NE(form, nullptr);
    RunFrames(c.framesToCycleStart - 1);
    ASSERT_EQ(form->ringIndex, 0);
    // The last late step brought timerC to its period: the next attack begins a cycle.
    ASSERT_GE(form->timerC, form->periodC);
    ASSERT_LT(form->timerC - 1.0, form->periodC);
    PlaceShotOnShip();
    RunFrames(1);

    ASSERT_EQ(Ship().hitCount, 1);
    EXPECT_EQ(form->anchor.Get(), nullptr) << "the new anchor was dropped with the pending list";
    EXPECT_EQ(CountOf<VirtualBullet>(), 0);
    EXPECT_EQ(CountOf<EnemyShot5Bullet>(), 0);
    EXPECT_EQ(form->ringIndex, 0);
    EXPECT_EQ(form->timerC, 1080.0);
    EXPECT_EQ(form->timerD, 0.0);

    // The next cycle: a new anchor, and ten rings around it.
    ASSERT_EQ(RunUntilNewAnchor(form, 300), kFramesToNextCycleAfterHit);
    EXPECT_EQ(CountOf<EnemyShot5Bullet>(), 4);
    // At the factor of 0.95 the rings come 27 frames apart.
    for (int i = 0; i < 9 * 27 && form->ringIndex != 0; ++i) RunFrames(1);
    EXPECT_EQ(form->ringIndex, 0) << "the cycle ran to its tenth ring";
    const Bullet* anchor = form->anchor.Get();
    ASSERT_NE(anchor, nullptr);
    EXPECT_EQ(BulletsOf<VirtualBullet>(), std::vector<VirtualBullet*>{
                                               static_cast<VirtualBullet*>(form->anchor.Get())});
    auto shots = BulletsOf<EnemyShot5Bullet>();
    ASSERT_EQ(shots.size(), 40u);
    for (const auto* shot : shots) EXPECT_EQ(shot->orbitCentre.Get(), anchor);
    // Let the shots circle it for a while.
    const Vec2 before = shots[0]->position;
    RunFrames(330);
    shots = BulletsOf<EnemyShot5Bullet>();
    ASSERT_EQ(shots.size(), 40u);
    EXPECT_EQ(Ship().hitCount, 1);
    EXPECT_GT(std::hypot(shots[0]->position.x - before.x, shots[0]->position.y - before.y), 1.0)
        << "the shots circle the new anchor";
  }
}

TEST_F(Stage2, RetryWhileShotsCircleRemovesThemWithTheirAnchor) {
  auto* form = QuietOrbitForm();
  ASSERT_NE(form, nullptr);
  RunFrames(120 + 26 * 9);
  ASSERT_EQ(CountOf<EnemyShot5Bullet>(), 40);
  form->anchor.Get()->age = 300.5;  // the shots move from the next frame on
  RunFrames(2);

  PressEscape();
  ClickAt(320, 362);  // RETRY GAME
  ASSERT_NE(EnemyAs<Enemy1aCharacter>(), nullptr);
  // The switch only flagged them: they move once more in the new stage's
  // first frame, reading their flagged anchor, and are gone at its end.
  RunFrames(1);
  EXPECT_EQ(CountOf<EnemyShot5Bullet>(), 0);
  EXPECT_EQ(CountOf<VirtualBullet>(), 0);
}

TEST_F(Stage2, ShipHitWhileShotsCircleKeepsTheAnchorForTheNextCycle) {
  auto* form = QuietOrbitForm();
  ASSERT_NE(form, nullptr);
  RunFrames(120 + 26 * 9);
  Bullet* anchor = form->anchor.Get();
  ASSERT_NE(anchor, nullptr);
  anchor->age = 300.5;
  RunFrames(1);
  PlaceShotOnShip();
  const int explosionsBefore = CountOf<ExplosionBullet>();
  RunFrames(1);
  EXPECT_EQ(CountOf<EnemyShot5Bullet>(), 0);
  EXPECT_EQ(CountOf<ExplosionBullet>(), explosionsBefore + 41) << "forty shots and the hitting one";
  EXPECT_EQ(form->anchor.Get(), anchor);
  ASSERT_EQ(RunUntilNewAnchor(form, 300), kFramesToNextCycleAfterHit);
  EXPECT_EQ(CountOf<VirtualBullet>(), 1);
  EXPECT_EQ(CountOf<EnemyShot5Bullet>(), 4);
}

TEST_F(Stage2, LastFormScattersArcsAndHandsOverToStage3) {
  auto* form = QuietOrbitForm();
  ASSERT_NE(form, nullptr);
  // Only an anchor and its first ring on the field.
  ClearBullets();
  form->timerC = form->periodC;
  form->timerD = 26;
  RunFrames(1);
  ASSERT_NE(form->anchor.Get(), nullptr);
  ASSERT_EQ(CountOf<EnemyShot5Bullet>(), 4);
  ASSERT_EQ(BulletManager::Instance().mainList.size(), 5u);

  PlaceReflected(Vec2(320, 125));
  RunFrames(1);

  auto* next = EnemyAs<Enemy3aCharacter>();
  ASSERT_NE(next, nullptr);
  EXPECT_DOUBLE_EQ(next->position.x, 320);
  EXPECT_DOUBLE_EQ(next->position.y, -100);
  EXPECT_EQ(next->age, 1.0) << "made afresh, then one late step";
  EXPECT_EQ(next->hitCount, 0);
  EXPECT_EQ(CountOf<VirtualBullet>(), 1) << "the anchor stays, harmless";
  EXPECT_EQ(CountOf<ExplosionBullet>(), 5) << "the ring and the bullet";

  const auto debris = BulletsOf<DestroyedEnemyBullet>();
  ASSERT_EQ(debris.size(), 270u);
  EXPECT_NEAR(debris[0]->position.x, 340, kTight);
  EXPECT_NEAR(debris[0]->position.y, 125, kTight);
  EXPECT_EQ(debris[0]->angle, 0.0);

  // Ring m has 6m particles at radius 20m from angle 0 clockwise, spaced by
  // 360 / (6m + 6) whole degrees, so no arc closes.
  const int counts[10] = {0, 6, 12, 18, 24, 30, 36, 42, 48, 54};
  const int lastDegrees[10] = {0, 150, 220, 255, 276, 290, 280, 287, 282, 318};
  int perRing[10] = {};
  double widest[10] = {};
  for (const auto* p : debris) {
    const double dx = p->position.x - 320, dy = p->position.y - 125;
    const double r = std::hypot(dx, dy);
    ASSERT_GT(r, 1.0) << "no particle at the form's own position";
    const int m = static_cast<int>(std::lround(r / 20));
    ASSERT_TRUE(m >= 1 && m <= 9 && std::abs(r - 20 * m) < kTight) << r;
    ++perRing[m];
    double degrees = std::atan2(dy, dx) * 180 / std::numbers::pi;
    if (degrees < -kTight) degrees += 360;
    widest[m] = std::max(widest[m], degrees);
    EXPECT_NEAR(p->angle, std::atan2(dy, dx), kTight) << "flies away from the form";
  }
  for (int m = 1; m <= 9; ++m) {
    EXPECT_EQ(perRing[m], counts[m]) << "ring " << m;
    EXPECT_NEAR(widest[m], lastDegrees[m], 1e-4) << "ring " << m;
  }

  RunFrames(1);
  const auto moved = BulletsOf<DestroyedEnemyBullet>();
  ASSERT_FALSE(moved.empty());
  EXPECT_NEAR(moved[0]->position.x, 343, kTight) << "the first particle flies right";
  EXPECT_NEAR(moved[0]->position.y, 125, kTight);
}

}  // namespace
}  // namespace pravonel::testing
