// The stage-3 forms: their first shots, the bursts, the twin bombs, the sway
// stream and its re-aim after a hit, the patrol and its hand-over, and the
// game clear with its debris, its message and RETRY afterwards.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <numbers>
#include <string>
#include <typeinfo>
#include <vector>

#include "app/scene_manager.h"
#include "characters/enemy1.h"
#include "characters/enemy3.h"
#include "objects/object.h"
#include "objects/text_objects.h"
#include "platform/kit.h"
#include "scenes/scene.h"
#include "services/color_table.h"
#include "services/font_manager.h"
#include "services/session.h"
#include "support/form_helpers.h"

namespace pravonel::testing {
namespace {

constexpr double kNear = 0.01;
constexpr double kTight = 1e-6;
constexpr double kSilent = -1e9;  // a timer that never reaches its period

double Radians(double degrees) { return degrees * std::numbers::pi / 180.0; }

class Stage3 : public FormWorld {
 protected:
  EnemyCharacter* AdvanceToForm(const std::string& name) {
    if (name == "3a") return AdvanceTo<Enemy3aCharacter>();
    if (name == "3b") return AdvanceTo<Enemy3bCharacter>();
    return AdvanceTo<Enemy3cCharacter>();
  }

  // A 3c form holding still at (320, 125) whose bursts and bombs are held
  // back, so only the stream fires; its next attack starts a stream.
  Enemy3cCharacter* StreamingForm() {
    auto* form = AdvanceTo<Enemy3cCharacter>();
    if (!form) return nullptr;
    form->position = Vec2(320, 125);
    form->speed = 0;
    form->timerA = kSilent;
    form->timerB = kSilent;
    form->timerC = form->periodC;
    return form;
  }

  // The stream shot made in the last frame: the one still where the stream
  // starts, at (320, 75).
  static EnemyShot6Bullet* NewStreamShot() {
    EnemyShot6Bullet* found = nullptr;
    for (auto* shot : BulletsOf<EnemyShot6Bullet>())
      if (shot->position.x == 320 && shot->position.y == 75) {
        EXPECT_EQ(found, nullptr) << "two shots made in one frame";
        found = shot;
      }
    return found;
  }

  // Runs frames until a stream shot is made (at most `limit`); the frames
  // run, or -1.
  int RunUntilStreamShot(int limit) {
    for (int n = 1; n <= limit; ++n) {
      RunFrames(1);
      if (NewStreamShot()) return n;
    }
    return -1;
  }
};

struct FirstShots {
  const char* form;
  bool holdStream;
  std::map<std::string, int> frames;  // after the form is made
};

TEST_F(Stage3, EachPatternFiresFirstOnItsFrame) {
  const std::map<std::string, int (*)()> counters = {
      {"burst", &CountOf<EnemyShot2Bullet>},
      {"bomb", &CountOf<EnemyShot3Bullet>},
      {"stream", &CountOf<EnemyShot6Bullet>},
  };
  // The stream aims at the ship and would hit it before the bombs come, so
  // it is measured on its own.
  const FirstShots cases[] = {
      {"3a", false, {{"burst", 270}}},
      {"3b", false, {{"burst", 165}, {"bomb", 370}}},
      {"3c", true, {{"burst", 240}, {"bomb", 370}}},
      {"3c", false, {{"stream", 123}}},
  };
  for (const FirstShots& c : cases) {
    SCOPED_TRACE(std::string(c.form) + (c.holdStream ? " without its stream" : ""));
    BuildWorld();
    EnemyCharacter* form = AdvanceToForm(c.form);
    ASSERT_NE(form, nullptr);
    if (c.holdStream) static_cast<Enemy3cCharacter*>(form)->timerC = kSilent;
    int last = 0;
    std::map<std::string, int> first;
    for (const auto& [kind, frame] : c.frames) {
      ASSERT_EQ(counters.at(kind)(), 0) << kind;
      first[kind] = -1;
      last = std::max(last, frame);
    }
    for (int n = 1; n <= last + 5; ++n) {
      RunFrames(1);
      for (auto& [kind, frame] : first)
        if (frame < 0 && counters.at(kind)() > 0) frame = n;
    }
    EXPECT_EQ(first, c.frames);
    EXPECT_EQ(Ship().hitCount, 0) << "a hit on the ship would have shifted the timers";
  }
}

TEST_F(Stage3, BurstsFanOutClockwiseFromTheForm) {
  struct Case {
    const char* form;
    int shots;
    double stepDegrees;
  };
  const Case cases[] = {{"3a", 8, 45}, {"3b", 16, 22.5}, {"3c", 16, 22.5}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.form);
    BuildWorld();
    EnemyCharacter* form = AdvanceToForm(c.form);
    ASSERT_NE(form, nullptr);
    form->position = Vec2(320, 125);
    if (auto* a = dynamic_cast<Enemy3aCharacter*>(form)) a->timerA = a->periodA;
    if (auto* b = dynamic_cast<Enemy3bCharacter*>(form)) b->timerA = b->periodA;
    if (auto* f = dynamic_cast<Enemy3cCharacter*>(form)) f->timerA = f->periodA;
    RunFrames(1);
    const auto shots = BulletsOf<EnemyShot2Bullet>();
    ASSERT_EQ(static_cast<int>(shots.size()), c.shots);
    for (int k = 0; k < c.shots; ++k) {
      EXPECT_EQ(shots[k]->position.x, 320) << k;
      EXPECT_EQ(shots[k]->position.y, 125) << k;
      EXPECT_NEAR(shots[k]->angle, Radians(k * c.stepDegrees), kTight) << k;
      ASSERT_NE(shots[k]->graph, nullptr);
      EXPECT_NEAR(shots[k]->graph->angle, Radians(k * c.stepDegrees), kTight) << k;
    }
  }
}

TEST_F(Stage3, TwinBombsStartHalfTheWidthLeftAndRight) {
  for (const char* name : {"3b", "3c"}) {
    SCOPED_TRACE(name);
    BuildWorld();
    EnemyCharacter* form = AdvanceToForm(name);
    ASSERT_NE(form, nullptr);
    form->position = Vec2(400, 125);
    if (auto* b = dynamic_cast<Enemy3bCharacter*>(form)) b->timerB = b->periodB;
    if (auto* f = dynamic_cast<Enemy3cCharacter*>(form)) f->timerB = f->periodB;
    RunFrames(1);
    const auto bombs = BulletsOf<EnemyShot3Bullet>();
    ASSERT_EQ(bombs.size(), 2u);
    EXPECT_EQ(bombs[0]->position.x, 350);
    EXPECT_EQ(bombs[0]->position.y, 125);
    EXPECT_EQ(bombs[1]->position.x, 450);
    EXPECT_EQ(bombs[1]->position.y, 125);
  }
}

TEST_F(Stage3, StreamSwaysAroundItsAimThenWaits) {
  // The offset from the aim at each of the 56 steps, in degrees.
  const int sway[56] = {0,   5,   0,   -5,  0,   5,   10,  5,   0,   -5,  -10, -5,  0,   5,
                        10,  15,  10,  5,   0,   -5,  -10, -15, -10, -5,  0,   5,   10,  15,
                        20,  15,  10,  5,   0,   -5,  -10, -15, -20, -15, -10, -5,  0,   5,
                        10,  15,  20,  25,  20,  15,  10,  5,   0,   -5,  -10, -15, -20, -25};
  auto* form = StreamingForm();
  ASSERT_NE(form, nullptr);
  std::vector<double> degrees;
  std::vector<int> gaps;
  for (int step = 0; step < 56; ++step) {
    const int frames = RunUntilStreamShot(10);
    ASSERT_GT(frames, 0) << "step " << step;
    if (step > 0) gaps.push_back(frames);
    degrees.push_back(NewStreamShot()->angle * 180 / std::numbers::pi);
    // Out of the stream's way once it has aimed: later steps keep the aim.
    if (step == 0) Ship().position = Vec2(600, 450);
  }
  for (int step = 0; step < 56; ++step)
    EXPECT_NEAR(degrees[step], 90 + sway[step], 1e-5) << "step " << step;
  EXPECT_EQ(gaps, std::vector<int>(55, 3)) << "one shot every 3 frames";
  EXPECT_EQ(form->swayStep, 0);

  // 303 frames later the next stream aims afresh at where the ship is then
  // (moved once this stream has left the screen).
  EXPECT_EQ(RunUntilStreamShot(250), -1);
  EXPECT_EQ(CountOf<EnemyShot6Bullet>(), 0);
  Ship().position = Vec2(420, 430);
  EXPECT_EQ(RunUntilStreamShot(100), 303 - 250);
  EXPECT_EQ(Ship().hitCount, 0);
  EXPECT_NEAR(NewStreamShot()->angle, std::atan2(355.0, 100.0), 1e-7);
}

TEST_F(Stage3, HitMidStreamRestartsItWithAFreshAim) {
  auto* form = StreamingForm();
  ASSERT_NE(form, nullptr);
  for (int step = 0; step < 10; ++step) ASSERT_GT(RunUntilStreamShot(10), 0);
  ASSERT_EQ(form->swayStep, 10);

  PlaceShotOnShip();
  RunFrames(1);
  ASSERT_EQ(Ship().hitCount, 1);
  EXPECT_EQ(form->swayStep, 0);
  EXPECT_EQ(form->timerC, -120.0) << "frozen: the late step added nothing";
  EXPECT_EQ(CountOf<EnemyShot6Bullet>(), 0);

  // 58 more frozen frames, 130 late steps of 0.95 to climb 123 units, and
  // the frame whose attack sees it.
  Ship().position = Vec2(420, 430);
  EXPECT_EQ(RunUntilStreamShot(400), 58 + 130 + 1);
  const double aim = std::atan2(355.0, 100.0);
  EXPECT_NEAR(NewStreamShot()->angle, aim, 1e-7) << "step 0 flies along the new aim";
  ASSERT_GT(RunUntilStreamShot(10), 0);
  EXPECT_NEAR(NewStreamShot()->angle, aim + Radians(5), 1e-7) << "then the sway from its start";
}

TEST_F(Stage3, PatrolTurnsPastItsBounds) {
  struct Case {
    double age, x;
    int direction, hits;
    bool frozen;
    double expectX, expectY;
    int expectDirection;
  };
  const Case cases[] = {
      {300, 499.9, 0, 0, false, 500.1, 125, 1},   // turns in the frame it passes 500
      {300, 499.7, 0, 0, false, 499.9, 125, 0},
      {300, 140.1, 1, 0, false, 139.9, 125, 0},   // turns in the frame it drops below 140
      {300, 140.3, 1, 0, false, 140.1, 125, 1},
      {300, 499.9, 0, 1, false, 500.09, 125, 1},  // one hit: 0.2 x 0.95
      {300, 499.9, 0, 0, true, 499.9, 125, 0},    // the freeze after a hit stops it
      {224, 499.9, 0, 0, false, 499.9, 126, 0},   // still entering: straight down
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "x " << c.x << " age " << c.age << " hits " << c.hits);
    BuildWorld();
    auto* form = AdvanceTo<Enemy3aCharacter>();
    ASSERT_NE(form, nullptr);
    form->timerA = kSilent;
    form->age = c.age;
    form->position = Vec2(c.x, 125);
    form->patrolDirection = c.direction;
    Ship().SetHits(c.hits);
    if (c.frozen) Ship().SetInvulnerableFrames(10);
    RunFrames(1);
    EXPECT_NEAR(form->position.x, c.expectX, kTight);
    EXPECT_NEAR(form->position.y, c.expectY, kTight);
    EXPECT_EQ(form->patrolDirection, c.expectDirection);
  }
}

TEST_F(Stage3, SuccessorsKeepThePatrolDirection) {
  for (int direction : {1, 0}) {
    SCOPED_TRACE(direction == 1 ? "moving left" : "moving right");
    BuildWorld();
    auto* first = AdvanceTo<Enemy3aCharacter>();
    ASSERT_NE(first, nullptr);
    first->age = 300;
    first->position = Vec2(300, 125);
    first->patrolDirection = direction;
    for (const char* name : {"3b", "3c"}) {
      SCOPED_TRACE(name);
      DefeatForm();
      EnemyCharacter* form = Enemy();
      ASSERT_NE(form, nullptr);
      EXPECT_EQ(form->PatrolDirection(), direction);
      const double x = form->position.x;
      RunFrames(1);
      EXPECT_NEAR(form->position.x - x, direction == 1 ? -0.2 : 0.2, kTight);
    }
    EXPECT_NE(EnemyAs<Enemy3cCharacter>(), nullptr);
  }
}

class GameClear : public Stage3 {
 protected:
  // Defeats a 3c form standing at (320, 125) on a field without bullets.
  void ClearTheGame() {
    auto* form = AdvanceTo<Enemy3cCharacter>();
    ASSERT_NE(form, nullptr);
    form->position = Vec2(320, 125);
    form->speed = 0;  // holds still through the frame's move
    ClearBullets();
    PlaceReflected(Vec2(320, 125));
    RunFrames(1);
  }

  static bool MessageDrawn() {
    int lines = 0;
    for (const headless::DrawCall& call : headless::Calls()) {
      if (call.type != headless::DrawCall::Type::Text) continue;
      if ((call.text == "ゲームクリア" && call.x == 50 && call.y == 50) ||
          (call.text == "お疲れ様でした" && call.x == 50 && call.y == 70) ||
          (call.text == "制作　ケルナ/灯火堂" && call.x == 200 && call.y == 130)) {
        EXPECT_EQ(call.font, GetFont18()) << call.text;
        EXPECT_EQ(call.colour, GetWhite()) << call.text;
        ++lines;
      }
    }
    EXPECT_LE(lines, 3) << "the message is drawn once a frame";
    return lines == 3;
  }

  static int EndingObjects() {
    int count = 0;
    for (Object* object : SceneManager::Instance().scene->objects)
      if (typeid(*object) == typeid(EndingObject)) {
        EXPECT_EQ(object->layer, 4);
        EXPECT_FALSE(object->clickable);
        ++count;
      }
    return count;
  }
};

TEST_F(GameClear, ComesInTheFrameOfTheLastDefeat) {
  ClearTheGame();
  EXPECT_EQ(Enemy(), nullptr);
  EXPECT_TRUE(MessageDrawn()) << "drawn in the very frame of the defeat";
  EXPECT_EQ(EndingObjects(), 1);

  const auto debris = BulletsOf<DestroyedEnemyBullet>();
  ASSERT_EQ(debris.size(), 196u);
  EXPECT_NEAR(debris[0]->position.x, 320, kTight) << "the diamond's top corner";
  EXPECT_NEAR(debris[0]->position.y, 25, kTight);
  EXPECT_NEAR(debris[0]->angle, -std::numbers::pi / 2, kTight) << "flying straight up";
  // Rows run 10 pixels down the upper right edge, columns 10 pixels toward
  // the lower left, so the lattice fills the diamond.
  EXPECT_NEAR(debris[1]->position.x, 312.93, kNear);
  EXPECT_NEAR(debris[1]->position.y, 32.07, kNear);
  EXPECT_NEAR(debris[14]->position.x, 327.07, kNear);
  EXPECT_NEAR(debris[14]->position.y, 32.07, kNear);
  for (const auto* p : debris) {
    const double dx = p->position.x - 320, dy = p->position.y - 125;
    EXPECT_LE(std::abs(dx) + std::abs(dy), 100 + 1e-6) << p->position.x << "," << p->position.y;
    if (std::hypot(dx, dy) > kTight) {
      EXPECT_NEAR(p->angle, std::atan2(dy, dx), kTight) << "flies away from the form";
    }
  }

  // The ship plays on alone, nothing fires, the message stays.
  Key(KIT_KEY_D, true);
  const double x = Ship().position.x;
  RunFrames(60);
  Key(KIT_KEY_D, false);
  EXPECT_GT(Ship().position.x, x);
  EXPECT_EQ(Enemy(), nullptr);
  EXPECT_TRUE(MessageDrawn());
  EXPECT_EQ(Ship().hitCount, 0);
}

TEST_F(GameClear, MessageOutlivesThePauseMenuAndGoesWithRetry) {
  ClearTheGame();
  Ship().SetHits(3);

  PressEscape();
  ASSERT_FALSE(Session::Instance().isPlaying);
  EXPECT_EQ(SceneManager::Instance().scene->objects.size(), 4u) << "three buttons and the message";
  EXPECT_TRUE(MessageDrawn());

  PressEscape();
  ASSERT_TRUE(Session::Instance().isPlaying);
  EXPECT_TRUE(MessageDrawn()) << "closing the menu keeps the message";
  EXPECT_EQ(EndingObjects(), 1);
  EXPECT_EQ(SceneManager::Instance().scene->objects.size(), 1u) << "the buttons are gone";

  PressEscape();
  ClickAt(320, 362);  // RETRY GAME
  RunFrames(1);
  EXPECT_FALSE(MessageDrawn());
  EXPECT_EQ(EndingObjects(), 0);
  EXPECT_NE(EnemyAs<Enemy1aCharacter>(), nullptr) << "a new game at the first form";
  EXPECT_EQ(Ship().hitCount, 0);
  EXPECT_TRUE(DrewText("被弾回数 0", 5, 5));
}

}  // namespace
}  // namespace pravonel::testing
