#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <vector>

#include "bullets/effects.h"
#include "bullets/enemy_shots.h"
#include "characters/enemy1.h"
#include "characters/enemy2.h"
#include "services/image_table.h"
#include "support/stage_helpers.h"

namespace pravonel::testing {
namespace {

const double kPiExact = std::acos(-1.0);

double Degrees(double radians) { return radians * 180 / kPiExact; }

// A shot as the log saw it in the frame that made it.
struct Fired {
  int frame;
  bool curtain;  // an EnemyShot1Bullet; otherwise an EnemyShot2Bullet
  Vec2 at;
  double angle;
  double drawnAngle;
};

class StageOne : public StageWorld {
 protected:
  // Defeats the current form with a bullet reflected five times.
  void Defeat() {
    ASSERT_NE(Enemy(), nullptr);
    Place(MakePlayerBullet(5, Enemy()->position));
    RunFrames(1);
  }

  // Runs `frames` frames and logs every enemy shot in the frame it appears,
  // counting from 1 for the first frame run here.
  std::vector<Fired> RunAndLog(int frames) {
    std::vector<Fired> log;
    // What was on the field after the previous frame (deleted bullets drop
    // out, so a reused address is not mistaken for an old shot).
    std::set<const Bullet*> before;
    for (const auto& bullet : Bullets().mainList) before.insert(bullet.get());
    for (int frame = 1; frame <= frames; ++frame) {
      RunFrames(1);
      std::set<const Bullet*> now;
      for (const auto& bullet : Bullets().mainList) {
        now.insert(bullet.get());
        if (before.count(bullet.get()) || bullet->kind != BULLET_ENEMY) continue;
        const bool curtain = dynamic_cast<const EnemyShot1Bullet*>(bullet.get()) != nullptr;
        log.push_back({frame, curtain, bullet->position, bullet->angle, bullet->graph->angle});
      }
      before = std::move(now);
    }
    return log;
  }

  static std::vector<Fired> At(const std::vector<Fired>& log, int frame) {
    std::vector<Fired> found;
    for (const Fired& f : log)
      if (f.frame == frame) found.push_back(f);
    return found;
  }
  static std::vector<int> FramesOf(const std::vector<Fired>& log, bool curtain) {
    std::vector<int> frames;
    for (const Fired& f : log)
      if (f.curtain == curtain && (frames.empty() || frames.back() != f.frame))
        frames.push_back(f.frame);
    return frames;
  }
};

TEST_F(StageOne, TheFirstFormDescendsTo80AndFiresItsFirstAimedShotInFrame136) {
  const auto log = RunAndLog(181);
  const EnemyCharacter* form = Enemy();
  ASSERT_NE(dynamic_cast<const Enemy1aCharacter*>(form), nullptr);
  EXPECT_NEAR(form->position.y, 80, 1e-6);
  EXPECT_NEAR(form->position.x, 320, 1e-5);

  EXPECT_EQ(FramesOf(log, false), (std::vector<int>{136, 181}));
  const auto first = At(log, 136);
  ASSERT_EQ(first.size(), 1u);
  EXPECT_NEAR(first[0].at.x, 320, 1e-5);
  EXPECT_NEAR(first[0].at.y, 80, 1e-6);
  EXPECT_NEAR(first[0].angle, kPiExact / 2, 1e-7);  // straight at the ship below
  EXPECT_EQ(first[0].drawnAngle, first[0].angle);
}

TEST_F(StageOne, TheEntryStopsAt80EvenForAFormThatTookOverHalfWay) {
  Enemy()->position = Vec2(320, 0);
  Enemy()->age = 50;
  Defeat();  // moves once more, then hands over at y 2
  ASSERT_NE(dynamic_cast<const Enemy1bCharacter*>(Enemy()), nullptr);
  EXPECT_NEAR(Enemy()->position.y, 2, 1e-9);
  RunFrames(1);
  EXPECT_NEAR(Enemy()->position.y, 4, 1e-9);
  RunFrames(100);
  EXPECT_NEAR(Enemy()->position.y, 80, 1e-9);
}

TEST_F(StageOne, TheSecondFormSweepsPairsFrom140AndAimsFrom165) {
  StandEnemyAt({320, 80});
  Defeat();  // frame 0 of the second form
  const auto log = RunAndLog(220);
  EXPECT_EQ(FramesOf(log, false), (std::vector<int>{140, 160, 165, 180, 200, 210, 220}));
  const auto pair = At(log, 140);
  ASSERT_EQ(pair.size(), 2u);
  EXPECT_NEAR(pair[0].at.x, 220, 1e-9);
  EXPECT_NEAR(pair[0].at.y, 80, 1e-9);
  EXPECT_NEAR(pair[1].at.x, 420, 1e-9);
  EXPECT_NEAR(pair[1].at.y, 80, 1e-9);
  EXPECT_NEAR(Degrees(pair[0].angle), 90, 1e-6);
  EXPECT_NEAR(Degrees(pair[1].angle), 90, 1e-6);
  const auto fifth = At(log, 220);
  ASSERT_EQ(fifth.size(), 2u);
  EXPECT_NEAR(Degrees(fifth[0].angle), 50, 1e-6);
  EXPECT_NEAR(Degrees(fifth[1].angle), 130, 1e-6);
  for (const Fired& f : log) EXPECT_EQ(f.drawnAngle, f.angle) << f.frame;
  const auto aimed = At(log, 165);
  ASSERT_EQ(aimed.size(), 1u);
  EXPECT_NEAR(aimed[0].at.x, 320, 1e-9);
  EXPECT_NEAR(aimed[0].angle, kPiExact / 2, 1e-7);
}

TEST_F(StageOne, TheThirdFormAddsACurtainOfNineFrom160To480InFrame240) {
  StandEnemyAt({320, 80});
  Defeat();
  Defeat();  // frame 0 of the third form
  ASSERT_NE(dynamic_cast<const Enemy1cCharacter*>(Enemy()), nullptr);
  const auto log = RunAndLog(240);
  EXPECT_EQ(FramesOf(log, true), (std::vector<int>{240}));
  const auto others = FramesOf(log, false);
  ASSERT_GE(others.size(), 2u);
  EXPECT_EQ(others[0], 140);  // the pair and the aimed shot as before
  EXPECT_EQ(others[2], 165);
  std::vector<Fired> curtain;
  for (const Fired& f : At(log, 240))
    if (f.curtain) curtain.push_back(f);
  ASSERT_EQ(curtain.size(), 9u);
  for (int k = 0; k < 9; ++k) {
    EXPECT_NEAR(curtain[k].at.x, 160 + 40 * k, 1e-9) << k;
    EXPECT_NEAR(curtain[k].at.y, 50, 1e-9) << k;
    EXPECT_NEAR(curtain[k].angle, kPiExact / 2, 1e-7) << k;
    EXPECT_EQ(curtain[k].drawnAngle, curtain[k].angle) << k;
  }
}

struct DamageCase {
  int reflections;
  Vec2 at;
  bool absorbed;
  bool defeats;
};

// Only bullets reflected five times or more hurt; the form's picture
// rectangle (400 x 120 around (320, 80)) absorbs every reflected bullet.
TEST_F(StageOne, OnlyFiveTimesReflectedBulletsInsideThePictureDefeatAForm) {
  const DamageCase cases[] = {
      {4, {320, 80}, true, false},   {5, {320, 80}, true, true},
      {9, {320, 80}, true, true},    {4, {120, 20}, true, false},
      {4, {520, 140}, true, false},  {5, {119.9, 20}, false, false},
      {5, {520, 140.1}, false, false}, {5, {520, 140}, true, true},
  };
  for (const DamageCase& c : cases) {
    ClearBullets();
    CharacterManager::Instance().Reset();  // a fresh first form each time
    CharacterManager::Instance().enemy = std::make_unique<Enemy1aCharacter>();
    StandEnemyAt({320, 80});
    const Bullet* bullet = Place(MakePlayerBullet(c.reflections, c.at));
    RunFrames(1);
    EXPECT_EQ(!InMain(bullet), c.absorbed) << c.reflections << " at " << c.at.x << "," << c.at.y;
    const bool handedOver = dynamic_cast<const Enemy1bCharacter*>(Enemy()) != nullptr;
    EXPECT_EQ(handedOver, c.defeats) << c.reflections << " at " << c.at.x << "," << c.at.y;
    EXPECT_EQ(Enemy()->hitCount, 0);
  }
}

TEST_F(StageOne, ShotsParticlesMirrorsAndFlaggedBulletsPassThroughAForm) {
  StandEnemyAt({320, 80});
  PlaceNew<EnemyShot2Bullet>(Vec2(320, 80))->speed = 0;
  PlaceNew<DestroyedEnemyBullet>(Vec2(300, 80))->speed = 0;
  Place(MakeMirror({330, 80}, 0.0));
  PlaceNew<VirtualBullet>(Vec2(340, 80));
  Place(MakePlayerBullet(5, {350, 60}))->removeFlag = true;
  RunFrames(1);
  EXPECT_NE(dynamic_cast<const Enemy1aCharacter*>(Enemy()), nullptr);
  EXPECT_EQ(Enemy()->hitCount, 0);
  EXPECT_EQ(Bullets().mainList.size(), 4u);  // all but the flagged bullet
}

TEST_F(StageOne, ADefeatHandsOverOnceInTheSameFrameAtTheSamePlace) {
  StandEnemyAt({320, 80});
  Enemy()->age = 150;
  // Two qualifying bullets at once, and a shot elsewhere.
  Place(MakePlayerBullet(5, {300, 80}));
  Place(MakePlayerBullet(6, {340, 90}));
  PlaceNew<EnemyShot2Bullet>(Vec2(100, 300))->speed = 0;
  RunFrames(1);
  const auto* next = dynamic_cast<const Enemy1bCharacter*>(Enemy());
  ASSERT_NE(next, nullptr);  // one hand-over, not two
  EXPECT_EQ(next->hitCount, 0);
  EXPECT_NEAR(next->position.x, 320, 1e-9);
  EXPECT_NEAR(next->position.y, 80, 1e-9);
  EXPECT_DOUBLE_EQ(next->size.x, 400);
  EXPECT_DOUBLE_EQ(next->centre.y, 60);
  EXPECT_DOUBLE_EQ(next->speed, 2);
  EXPECT_DOUBLE_EQ(next->age, 151);  // taken over, then this frame's late step
  // Everything on the field became a particle.
  EXPECT_EQ(Bullets().mainList.size(), 3u);
  EXPECT_EQ(MainOf<ExplosionBullet>().size(), 3u);
  // The successor is drawn in the same frame, the old form no more.
  const ImageTable& pictures = ImageTable::Instance();
  const auto drawn = PictureDraws(pictures.enemy01b);
  ASSERT_EQ(drawn.size(), 1u);
  EXPECT_EQ(drawn[0].x, 320);
  EXPECT_EQ(drawn[0].y, 80);
  EXPECT_EQ(drawn[0].cx, 200);
  EXPECT_EQ(drawn[0].cy, 60);
  EXPECT_EQ(drawn[0].angle, 0.0);
  EXPECT_TRUE(PictureDraws(pictures.enemy01).empty());
}

TEST_F(StageOne, TheThirdFormScatters147PiecesOfDebrisAndStageTwoBegins) {
  StandEnemyAt({320, 80});
  Defeat();
  Defeat();
  ASSERT_NE(dynamic_cast<const Enemy1cCharacter*>(Enemy()), nullptr);
  ClearBullets();  // the particles of the earlier defeats
  Defeat();

  const auto debris = MainOf<DestroyedEnemyBullet>();
  ASSERT_EQ(debris.size(), 147u);
  EXPECT_NEAR(debris.front()->position.x, 120, 1e-9);
  EXPECT_NEAR(debris.front()->position.y, 20, 1e-9);
  EXPECT_NEAR(debris.front()->angle, std::atan2(-60.0, -200.0), 1e-9);
  EXPECT_NEAR(debris.back()->position.x, 520, 1e-9);
  EXPECT_NEAR(debris.back()->position.y, 140, 1e-9);
  EXPECT_NEAR(debris.back()->angle, std::atan2(60.0, 200.0), 1e-9);
  int atCentre = 0;
  for (const Bullet* piece : debris) {
    EXPECT_EQ(piece->graph->angle, 0.0);  // the pictures keep their first angle
    if (std::abs(piece->position.x - 320) < 1e-6 && std::abs(piece->position.y - 80) < 1e-6) {
      ++atCentre;
      EXPECT_EQ(piece->angle, 0.0);
    }
  }
  EXPECT_EQ(atCentre, 1);
  EXPECT_EQ(MainOf<ExplosionBullet>().size(), 1u);  // from the defeating bullet

  const auto* next = dynamic_cast<const Enemy2aCharacter*>(Enemy());
  ASSERT_NE(next, nullptr);
  EXPECT_DOUBLE_EQ(next->position.x, 320);
  EXPECT_DOUBLE_EQ(next->position.y, -100);
  EXPECT_DOUBLE_EQ(next->age, 1);  // a fresh stage clock, one late step old

  // The debris flies off at 3 pixels a frame.
  const Vec2 first = debris.front()->position;
  const double angle = debris.front()->angle;
  RunFrames(1);
  EXPECT_NEAR(debris.front()->position.x, first.x + 3 * std::cos(angle), 1e-9);
  EXPECT_NEAR(debris.front()->position.y, first.y + 3 * std::sin(angle), 1e-9);
}

}  // namespace
}  // namespace pravonel::testing
