#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <vector>

#include "bullets/enemy_shots.h"
#include "bullets/mirror.h"
#include "platform/kit.h"
#include "services/image_table.h"
#include "support/stage_helpers.h"

namespace pravonel::testing {
namespace {

const double kUp = 4.712388975;  // the ship's aim during the first frames
const double kDown = 1.570796325;

class Mirror : public StageWorld {
 protected:
  void SetUp() override {
    StageWorld::SetUp();
    RemoveEnemy();  // nothing fires at the ship and explodes the mirror
  }

  // An enemy shot that stays where it is put (speed 0) unless told otherwise.
  template <class T = EnemyShot2Bullet>
  static T* ShotAt(Vec2 at, double angle = 0.0, double speed = 0.0) {
    auto* shot = PlaceNew<T>(at);
    shot->SetAngle(angle);
    shot->speed = speed;
    return shot;
  }

  // The left button goes down in one frame and up in the next, where the
  // mirror is placed; `beforeRelease` runs between the two.
  void PressAndRelease(const std::function<void()>& beforeRelease = {}) {
    headless::SetButton(KIT_MOUSE_LEFT, true);
    RunFrames(1);
    if (beforeRelease) beforeRelease();
    headless::SetButton(KIT_MOUSE_LEFT, false);
    RunFrames(1);
  }

  // The reflected bullets on the battlefield, in list order.
  static std::vector<PlayerBullet*> Reflected() { return MainOf<PlayerBullet>(); }
};

struct SegmentCase {
  Vec2 at;
  double angle;
  Vec2 end1, end2;
};

TEST_F(Mirror, LiesAcrossItsAngleFortyEightPixelsLong) {
  const double d = 24 / std::sqrt(2.0);
  const SegmentCase cases[] = {
      {{100, 100}, 0.0, {100, 124}, {100, 76}},
      {{100, 100}, 1.570796325, {76, 100}, {124, 100}},
      {{100, 100}, kUp, {124, 100}, {76, 100}},
      {{50, 60}, 0.7853981625, {50 - d, 60 + d}, {50 + d, 60 - d}},
  };
  for (const SegmentCase& c : cases) {
    const Segment s = MakeMirror(c.at, c.angle)->GetSegment();
    EXPECT_NEAR(s.x1, c.end1.x, 1e-6) << c.angle;
    EXPECT_NEAR(s.y1, c.end1.y, 1e-6) << c.angle;
    EXPECT_NEAR(s.x2, c.end2.x, 1e-6) << c.angle;
    EXPECT_NEAR(s.y2, c.end2.y, 1e-6) << c.angle;
  }
}

TEST_F(Mirror, ALeftReleasePlacesItWhereTheShipStoodAndItStaysThere) {
  Ship().position = Vec2(200, 300);
  Key(KIT_KEY_D, true);  // D: the ship moves on in the frame of the release
  PressAndRelease();
  Key(KIT_KEY_D, false);
  const auto mirrors = MainOf<MirrorBullet>();
  ASSERT_EQ(mirrors.size(), 1u);
  const MirrorBullet* mirror = mirrors[0];
  EXPECT_DOUBLE_EQ(mirror->position.x, 203);  // placed before this frame's move
  EXPECT_DOUBLE_EQ(mirror->position.y, 300);
  EXPECT_DOUBLE_EQ(Ship().position.x, 206);
  EXPECT_EQ(mirror->angle, kUp);  // the ship's aim: a horizontal bar
  EXPECT_NEAR(mirror->GetSegment().y1, 300, 1e-6);
  // Drawn in the frame of placement, turned like the ship.
  const auto draws = PictureDraws(ImageTable::Instance().mirror);
  ASSERT_EQ(draws.size(), 2u);  // plain and glowing
  EXPECT_EQ(draws[0].x, 203);
  EXPECT_EQ(draws[0].y, 300);
  EXPECT_EQ(draws[0].cx, 1);
  EXPECT_EQ(draws[0].cy, 24);
  EXPECT_EQ(draws[0].angle, kUp);

  RunFrames(5);
  EXPECT_DOUBLE_EQ(mirror->position.x, 203);
}

TEST_F(Mirror, ReflectsFor301FramesIsDrawnIn302AndThenGoes) {
  Ship().position = Vec2(300, 300);
  PressAndRelease();  // frame N
  ASSERT_EQ(MainOf<MirrorBullet>().size(), 1u);
  const MirrorBullet* mirror = MainOf<MirrorBullet>()[0];
  RunFrames(300);  // up to N + 300
  ASSERT_TRUE(InMain(mirror));

  // Frame N + 301: it still reflects, is drawn, and goes at the frame's end.
  ShotAt({310, 301});
  RunFrames(1);
  EXPECT_EQ(Reflected().size(), 1u);
  EXPECT_EQ(PictureDraws(ImageTable::Instance().mirror).size(), 2u);
  EXPECT_FALSE(InMain(mirror));
  EXPECT_TRUE(MainOf<MirrorBullet>().empty());

  // Frame N + 302: nothing reflects there any more.
  auto* late = ShotAt({290, 301});
  RunFrames(1);
  EXPECT_TRUE(InMain(late));
  EXPECT_FALSE(late->removeFlag);
  EXPECT_TRUE(PictureDraws(ImageTable::Instance().mirror).empty());
}

TEST_F(Mirror, TheOldMirrorReflectsInTheFrameOfPlacementTheNewOneFromTheNext) {
  Place(MakeMirror({100, 100}, 0.0));  // vertical at x = 100
  Ship().position = Vec2(400, 300);    // the new one lies horizontally here
  EnemyShot2Bullet* atOld = nullptr;
  EnemyShot2Bullet* atNew = nullptr;
  PressAndRelease([&] {
    atOld = ShotAt({101, 100});
    atNew = ShotAt({410, 301});
  });
  EXPECT_FALSE(InMain(atOld));
  EXPECT_TRUE(InMain(atNew));
  ASSERT_EQ(Reflected().size(), 1u);
  EXPECT_DOUBLE_EQ(Reflected()[0]->position.x, 101);
  ASSERT_EQ(MainOf<MirrorBullet>().size(), 1u);
  EXPECT_DOUBLE_EQ(MainOf<MirrorBullet>()[0]->position.x, 400);

  auto* lateAtOld = ShotAt({101, 90});
  RunFrames(1);
  EXPECT_FALSE(InMain(atNew));
  EXPECT_TRUE(InMain(lateAtOld));
  EXPECT_EQ(Reflected().size(), 2u);
}

TEST_F(Mirror, TwoReleasesLeaveExactlyOneMirrorTheSecond) {
  Ship().position = Vec2(200, 300);
  PressAndRelease();  // frame N
  ASSERT_EQ(MainOf<MirrorBullet>().size(), 1u);
  Ship().position = Vec2(260, 300);
  PressAndRelease();  // pressed in N + 1, released in N + 2
  const auto mirrors = MainOf<MirrorBullet>();
  ASSERT_EQ(mirrors.size(), 1u);
  EXPECT_DOUBLE_EQ(mirrors[0]->position.x, 260);
  // In the frame of the second release both were drawn: the old one flagged.
  EXPECT_EQ(PictureDraws(ImageTable::Instance().mirror).size(), 4u);
  RunFrames(1);
  EXPECT_EQ(PictureDraws(ImageTable::Instance().mirror).size(), 2u);
}

struct DiscCase {
  const char* name;
  std::function<Bullet*(Vec2)> make;
  Vec2 at;
  bool reflected;
  double mirrorAngle = 0.0;  // 0: a vertical bar through (100, 100)
};

// A shot's disc must come strictly nearer than its radius to the segment.
// (The game's truncated pi tilts most mirrors by a few 1e-9 rad; a mirror
// across -1.570796325 has one end exactly at (124, 100), where the
// boundary can be tested exactly.)
TEST_F(Mirror, SlowShotsReflectWhenTheirDiscTouchesTheSegment) {
  const auto shot2 = [](Vec2 at) { return ShotAt<EnemyShot2Bullet>(at); };
  const auto shot6 = [](Vec2 at) { return ShotAt<EnemyShot6Bullet>(at); };
  const auto bomb = [](Vec2 at) { return ShotAt<EnemyShot3Bullet>(at); };
  const DiscCase cases[] = {
      {"radius 3, 3.01 away", shot2, {103.01, 100}, false},
      {"radius 3, 2.9 away", shot2, {102.9, 100}, true},
      {"radius 3, 2.9 away on the other side", shot2, {97.1, 100}, true},
      {"radius 3, 3 beyond an end", shot2, {100, 127}, false},
      {"radius 3, 3.01 away on the other side", shot2, {96.99, 100}, false},
      {"radius 3, 2.9 beyond an end", shot2, {100, 126.9}, true},
      {"radius 3, exactly 3 beyond an exact end", shot2, {127, 100}, false, -1.570796325},
      {"radius 3, 2.9 beyond an exact end", shot2, {126.9, 100}, true, -1.570796325},
      {"radius 4, 3.9 away", shot6, {103.9, 100}, true},
      {"radius 4, 4.01 away", shot6, {104.01, 100}, false},
      {"radius 14, 13.9 away", bomb, {113.9, 100}, true},
      {"radius 14, 14.01 away", bomb, {114.01, 100}, false},
  };
  for (const DiscCase& c : cases) {
    ClearBullets();
    Place(MakeMirror({100, 100}, c.mirrorAngle));
    const Bullet* shot = c.make(c.at);
    RunFrames(1);
    EXPECT_EQ(!InMain(shot), c.reflected) << c.name;
    EXPECT_EQ(Reflected().size(), c.reflected ? 1u : 0u) << c.name;
  }
}

TEST_F(Mirror, AReflectedShotBecomesAPlayerBullet1FlyingOffAtOneAndAHalf) {
  Place(MakeMirror({100, 100}, 0.0));
  const Bullet* shot = ShotAt({97, 100}, 0.0, 1.5);  // moving right onto the mirror
  RunFrames(1);
  EXPECT_FALSE(InMain(shot));
  ASSERT_EQ(Reflected().size(), 1u);
  const PlayerBullet* bullet = Reflected()[0];
  EXPECT_EQ(bullet->look, PlayerBullet1);
  EXPECT_EQ(bullet->reflectCount, 1);
  EXPECT_EQ(bullet->kind, BULLET_PLAYER);
  EXPECT_DOUBLE_EQ(bullet->speed, 1.5);
  EXPECT_DOUBLE_EQ(bullet->radius, 3.0);
  EXPECT_DOUBLE_EQ(bullet->position.x, 98.5);  // where the shot touched
  EXPECT_DOUBLE_EQ(bullet->prevPosition.x, 97);
  EXPECT_NEAR(std::cos(bullet->angle), -1.0, 1e-9);  // back to the left
  EXPECT_NEAR(std::sin(bullet->angle), 0.0, 1e-7);
  ASSERT_NE(bullet->graph, nullptr);
  EXPECT_EQ(bullet->graph->angle, bullet->angle);
  EXPECT_EQ(bullet->graph->image, ImageTable::Instance().bullet00_1);
  // Drawn in this frame where the shot was.
  const auto draws = PictureDraws(ImageTable::Instance().bullet00_1);
  ASSERT_EQ(draws.size(), 2u);
  EXPECT_EQ(draws[0].x, 98);
  EXPECT_EQ(draws[0].cx, 3);

  RunFrames(1);
  EXPECT_NEAR(bullet->position.x, 97.0, 1e-7);
}

struct BounceCase {
  double mirrorAngle;  // the mirror lies across this direction
  double travel;
  double out;
};

TEST_F(Mirror, ShotsBounceOffLikeLightOffTheMirrorLine) {
  const double pi = std::acos(-1.0);
  const BounceCase cases[] = {
      {0.0, 0.0, pi},             // head-on onto a vertical bar
      {0.0, pi / 4, 3 * pi / 4},  // down-right onto it: down-left
      {pi / 2, pi / 2, -pi / 2},  // falling onto a horizontal bar
      {pi / 4, pi / 2, pi},       // falling onto a "/" bar: off to the left
      {pi / 4, 0.0, -pi / 2},     // flying right into it: up
  };
  for (const BounceCase& c : cases) {
    ClearBullets();
    Place(MakeMirror({200, 200}, c.mirrorAngle));
    ShotAt({200 - std::cos(c.travel), 200 - std::sin(c.travel)}, c.travel, 1.0);
    RunFrames(1);
    const auto reflected = Reflected();
    ASSERT_EQ(reflected.size(), 1u) << c.mirrorAngle << " " << c.travel;
    EXPECT_NEAR(std::cos(reflected[0]->angle), std::cos(c.out), 1e-7) << c.mirrorAngle;
    EXPECT_NEAR(std::sin(reflected[0]->angle), std::sin(c.out), 1e-7) << c.mirrorAngle;
  }
}

struct ReleaseCase {
  const char* name;
  std::vector<int> buttons;  // held in each frame; the pointer moves each frame by `drift`
  int drift;
  bool places;
};

TEST_F(Mirror, EveryReleaseOfTheLeftButtonPlacesOneOthersDoNot) {
  const ReleaseCase cases[] = {
      {"still click", {1, 0}, 0, true},
      {"release after a drag", {1, 1, 0}, 5, true},
      {"left released while the right stays held", {3, 2}, 0, true},
      {"right click", {2, 0}, 0, false},
      {"right released while the left stays held", {3, 1}, 0, false},
      {"held without a release", {1, 1, 1}, 0, false},
  };
  for (const ReleaseCase& c : cases) {
    headless::SetButton(7, false);
    RunFrames(1);  // whatever the last case left held is let go
    ClearBullets();
    int x = 100;
    for (int buttons : c.buttons) {
      headless::SetPointer(x += c.drift, 100);
      headless::SetButton(7, false);
      headless::SetButton(buttons, true);
      RunFrames(1);
    }
    EXPECT_EQ(MainOf<MirrorBullet>().size(), c.places ? 1u : 0u) << c.name;
  }
  headless::SetButton(7, false);
}

struct FastCase {
  const char* name;
  std::function<Bullet*(Vec2)> make;
  Vec2 from;  // it moves 10 pixels to the right
  bool reflected;
  Vec2 startsAt;  // of the reflected bullet
};

// Fast shots meet the mirror by the path of their last move, not by their
// disc, and their reflection starts on the mirror line.
TEST_F(Mirror, FastShotsReflectWhereTheirPathCrossesTheMirror) {
  const auto curtain = [](Vec2 at) { return ShotAt<EnemyShot1Bullet>(at, 0.0, 10.0); };
  const auto dart = [](Vec2 at) { return ShotAt<EnemyShot4Bullet>(at, 0.0, 10.0); };
  const auto plain = [](Vec2 at) { return ShotAt<EnemyShot2Bullet>(at, 0.0, 10.0); };
  const FastCase cases[] = {
      {"curtain shot jumping across", curtain, {95, 110}, true, {100, 110}},
      {"dart jumping across", dart, {95, 110}, true, {100, 110}},
      {"dart crossing near its end", dart, {91, 110}, true, {100, 110}},
      {"plain shot jumping across", plain, {95, 110}, false, {}},
      {"dart stopping 2 short of the line", dart, {88, 110}, false, {}},
      {"plain shot stopping 2 short of the line", plain, {88, 110}, true, {98, 110}},
  };
  for (const FastCase& c : cases) {
    ClearBullets();
    Place(MakeMirror({100, 100}, 0.0));
    c.make(c.from);
    RunFrames(1);
    const auto reflected = Reflected();
    ASSERT_EQ(reflected.size(), c.reflected ? 1u : 0u) << c.name;
    if (!c.reflected) continue;
    EXPECT_NEAR(reflected[0]->position.x, c.startsAt.x, 1e-6) << c.name;
    EXPECT_NEAR(reflected[0]->position.y, c.startsAt.y, 1e-6) << c.name;
    EXPECT_DOUBLE_EQ(reflected[0]->prevPosition.x, c.from.x) << c.name;
    EXPECT_NEAR(std::cos(reflected[0]->angle), -1.0, 1e-9) << c.name;
    EXPECT_DOUBLE_EQ(reflected[0]->speed, 1.5) << c.name;  // whatever the shot's speed
  }
}

TEST_F(Mirror, AShotReflectedJustBeforeItWouldHitTheShipDoesNotHurtIt) {
  const Vec2 ship = Ship().position;
  Place(MakeMirror({ship.x, ship.y - 4}, kUp));  // a horizontal bar just above
  ShotAt({ship.x, ship.y - 6}, kDown, 3.0);      // ends 3 above the ship, 1 below the bar
  RunFrames(1);
  EXPECT_EQ(Ship().hitCount, 0);
  EXPECT_EQ(Reflected().size(), 1u);
}

TEST_F(Mirror, AReflectedBulletCanReflectAgainOnlyFiveFramesLater) {
  Place(MakeMirror({100, 100}, 0.0));
  // Falling along the mirror 1 pixel beside it: its reflection keeps
  // falling along it and touches it all the time.
  ShotAt({101, 80}, kDown);
  RunFrames(1);  // frame N: the first reflection
  ASSERT_EQ(Reflected().size(), 1u);
  const PlayerBullet* first = Reflected()[0];
  for (int k = 1; k <= 4; ++k) {
    RunFrames(1);
    ASSERT_TRUE(InMain(first)) << "frame N + " << k;
    EXPECT_EQ(Reflected().size(), 1u) << "frame N + " << k;
  }
  RunFrames(1);  // N + 5
  EXPECT_FALSE(InMain(first));
  ASSERT_EQ(Reflected().size(), 1u);
  EXPECT_EQ(Reflected()[0]->look, PlayerBullet2);
  EXPECT_EQ(Reflected()[0]->reflectCount, 2);
}

struct GrowthCase {
  int count;
  int newCount;
  int picture;  // the ImageTable entry, by number of reflections
};

TEST_F(Mirror, EachReflectionGrowsTheBulletUpToTheFifth) {
  const ImageTable& pictures = ImageTable::Instance();
  const GrowthCase cases[] = {
      {1, 2, pictures.bullet00_2},
      {2, 3, pictures.bullet00_3},
      {3, 4, pictures.bullet00_4},
      {4, 5, pictures.bullet00_5},
      {7, 8, pictures.bullet00_5},
  };
  for (const GrowthCase& c : cases) {
    ClearBullets();
    Place(MakeMirror({100, 100}, 0.0));
    auto bullet = MakePlayerBullet(c.count, {101, 100});
    bullet->age = 5;
    Place(std::move(bullet));
    RunFrames(1);
    const auto reflected = Reflected();
    ASSERT_EQ(reflected.size(), 1u) << c.count;
    EXPECT_EQ(reflected[0]->reflectCount, c.newCount);
    EXPECT_EQ(reflected[0]->ReflectCount(), c.newCount);
    EXPECT_EQ(reflected[0]->graph->image, c.picture) << c.count;
    EXPECT_EQ(reflected[0]->look == PlayerBullet5, c.newCount >= 5);
    EXPECT_DOUBLE_EQ(reflected[0]->speed, 1.5);
  }
}

TEST_F(Mirror, FlaggedEnemyShotsAreNotReflectedFlaggedPlayerBulletsAre) {
  Place(MakeMirror({100, 100}, 0.0));
  ShotAt({101, 90})->removeFlag = true;
  auto bullet = MakePlayerBullet(2, {101, 110});
  bullet->age = 5;
  bullet->removeFlag = true;
  Place(std::move(bullet));
  RunFrames(1);
  const auto reflected = Reflected();
  ASSERT_EQ(reflected.size(), 1u);
  EXPECT_EQ(reflected[0]->reflectCount, 3);
  EXPECT_DOUBLE_EQ(reflected[0]->position.y, 110);
}

}  // namespace
}  // namespace pravonel::testing
