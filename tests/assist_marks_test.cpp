// What the assists draw over the stage: the ship's hit circle, and round
// each class of shot an outline of its own shape (a circle, a diamond with
// a tick per reflection, a five-pointed star), told apart by shape alone,
// all in one colour; nothing when they are off, and never a change to the
// game.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "app/replay/state_digest.h"
#include "bullets/enemy_shots.h"
#include "scenes/menus/options_model.h"
#include "services/session.h"
#include "support/stage_helpers.h"

namespace pravonel::testing {
namespace {

void UseMarks(bool hitPoint, bool outlines) {
  OptionsValues values = Options().Current();
  values.assist.showHitPoint = hitPoint;
  values.assist.shotOutlines = outlines;
  Options().Change(values);
}

// The lines and circles of the last frame drawn within `reach` of a point.
struct Marks {
  int lines = 0, circles = 0;
  std::vector<int> colours;
};
Marks MarksNear(int x, int y, int reach) {
  Marks marks;
  for (const headless::DrawCall& call : headless::Calls()) {
    const bool line = call.type == headless::DrawCall::Type::Line;
    if (!line && call.type != headless::DrawCall::Type::Circle) continue;
    if (std::abs(call.x - x) > reach || std::abs(call.y - y) > reach) continue;
    (line ? marks.lines : marks.circles)++;
    marks.colours.push_back(call.colour);
  }
  return marks;
}

class AssistMarks : public StageWorld {
 protected:
  void TearDown() override {
    UseMarks(false, false);
    StageWorld::TearDown();
  }
  // An enemy shot at (100, 100) and reflected shots of one to five
  // reflections from (200, 100) on, 80 pixels apart; the game paused so
  // that they stay.
  void Crowd() {
    RemoveEnemy();
    ClearBullets();
    RunFrames(1);
    PlaceNew<EnemyShot2Bullet>(Vec2(100, 100));
    for (int count = 1; count <= 5; ++count)
      Place(MakePlayerBullet(count, Vec2(120 + 80 * count, 100)));
    Session::Instance().isPlaying = false;
    RunFrames(1);
  }
};

TEST_F(AssistMarks, EachClassOfShotHasAnOutlineOfItsOwnShapeInOneColour) {
  UseMarks(false, true);
  Crowd();
  const Marks enemy = MarksNear(100, 100, 20);
  EXPECT_EQ(enemy.circles, 1) << "a circle round an enemy shot";
  EXPECT_EQ(enemy.lines, 0);
  for (int count = 1; count <= 4; ++count) {
    const Marks reflected = MarksNear(120 + 80 * count, 100, 30);
    EXPECT_EQ(reflected.circles, 0) << count;
    EXPECT_EQ(reflected.lines, 4 + count) << "a diamond and a tick for each of " << count << " reflections";
  }
  const Marks star = MarksNear(520, 100, 40);
  EXPECT_EQ(star.circles, 0);
  EXPECT_EQ(star.lines, 10) << "a five-pointed star";
  // Told apart by shape, not colour: one colour for all, the lightest.
  std::vector<int> colours = enemy.colours;
  colours.insert(colours.end(), star.colours.begin(), star.colours.end());
  for (const int colour : colours) EXPECT_EQ(colour, KitColor(255, 255, 255));
  EXPECT_EQ(MarksNear(static_cast<int>(Ship().position.x), static_cast<int>(Ship().position.y), 6).circles, 0)
      << "no hit point unless asked for";
}

TEST_F(AssistMarks, TheHitPointIsTheShipsHitCircle) {
  UseMarks(true, false);
  Crowd();
  const int x = Ship().position.XAsInt(), y = Ship().position.YAsInt();
  bool hitCircle = false;
  for (const headless::DrawCall& call : headless::Calls())
    hitCircle = hitCircle || (call.type == headless::DrawCall::Type::Circle && call.x == x &&
                              call.y == y && call.radius == static_cast<int>(Ship().radius));
  EXPECT_TRUE(hitCircle);
  EXPECT_EQ(MarksNear(100, 100, 20).circles, 0) << "no outlines unless asked for";
}

TEST_F(AssistMarks, OffNothingIsDrawnAndOnTheGameIsTheSame) {
  Crowd();
  EXPECT_EQ(MarksNear(320, 240, 640).lines + MarksNear(320, 240, 640).circles, 0);
  std::uint64_t digests[2] = {};
  for (const bool on : {false, true}) {
    BuildWorld();
    UseMarks(on, on);
    StartGame();
    RunFrames(400);
    digests[on] = StateDigest();
  }
  EXPECT_EQ(digests[0], digests[1]);
}

}  // namespace
}  // namespace pravonel::testing
