/*
 * Checks what becomes of bullets over whole frames: when they move, in which layer they are drawn,
 * and when they leave the lists. Spawn leaves a bullet pending, as one made during an update would
 * be, while PlaceNew and Place put it straight into the main list. RunFrames then drives the game,
 * and the tests read the result from the lists and from the recorded draw calls. A flagged bullet
 * still gets its turn in the running frame, so several tests need a second frame to see it gone.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "bullets/effects.h"
#include "bullets/enemy_shots.h"
#include "bullets/mirror.h"
#include "characters/enemy1.h"
#include "platform/kit.h"
#include "services/image_table.h"
#include "support/stage_helpers.h"

namespace pravonel::testing {
namespace {

// The enemy is taken out after the base set-up, so that no enemy adds shots or pictures to the
// exact counts below. A test that needs one puts it back itself.
class BulletPasses : public StageWorld {
 protected:
  void SetUp() override {
    StageWorld::SetUp();
    RemoveEnemy();
  }
  static int Bullet02() { return ImageTable::Instance().bullet02; }
};

TEST_F(BulletPasses, ABulletMadeInAFrameIsDrawnThereAndMovesFirstInTheNext) {
  // Spawn leaves the shot pending. It joins the main list too late for this frame's move but in
  // time for its drawing, which is why x is still 100 after one frame.
  auto* shot = Spawn<EnemyShot2Bullet>(Vec2(100, 200));  // made by frame N's update
  shot->SetAngle(0.0);
  RunFrames(1);  // frame N
  ASSERT_TRUE(InMain(shot));
  EXPECT_EQ(shot->position.x, 100.0);
  auto draws = PictureDraws(Bullet02());
  ASSERT_EQ(draws.size(), 2u);
  EXPECT_EQ(draws[0].x, 100);
  EXPECT_EQ(draws[0].y, 200);
  EXPECT_EQ(draws[0].blendMode, 0);  // the glow: plain, then added
  EXPECT_EQ(draws[1].blendMode, 2);
  EXPECT_EQ(draws[1].blendParam, 255);
  // The added blend must not outlast the bullet, or whatever is drawn next would be blended as
  // well.
  EXPECT_EQ(headless::CurrentBlendMode(), 0);

  RunFrames(1);  // frame N + 1
  // At angle 0 the whole step of 1.5 goes into x: 100 + 1.5 = 101.5. The previous position keeps
  // the value from before the step.
  EXPECT_DOUBLE_EQ(shot->position.x, 101.5);
  EXPECT_DOUBLE_EQ(shot->prevPosition.x, 100.0);
  draws = PictureDraws(Bullet02());
  ASSERT_EQ(draws.size(), 2u);
  // The picture lands on a whole pixel with the fraction dropped: 101.5 is drawn at 101, not 102.
  EXPECT_EQ(draws[0].x, 101);
}

TEST_F(BulletPasses, AFlaggedBulletIsDrawnInItsFrameAndGoesWithItsPictureAfter) {
  // One step short of leaving: 649.5 is inside the limit of 650, and 649.5 + 1.5 = 651 is past it.
  auto* shot = PlaceNew<EnemyShot2Bullet>(Vec2(649.5, 100));
  shot->SetAngle(0.0);
  // Other objects have drawables here too, so the test compares against this count instead of
  // expecting a fixed number.
  const std::size_t drawables = ObjectManager::Instance().MainCount();
  RunFrames(1);  // moves to 651, is flagged by the off-screen check, is drawn
  const auto draws = PictureDraws(Bullet02());
  ASSERT_EQ(draws.size(), 2u);
  EXPECT_EQ(draws[0].x, 651);
  EXPECT_FALSE(InMain(shot));
  EXPECT_EQ(ObjectManager::Instance().MainCount(), drawables - 1);
  RunFrames(1);
  EXPECT_TRUE(PictureDraws(Bullet02()).empty());
}

// Layers: the enemy under the ship, the ship under the homing bombs, those
// under the mirror, reflected bullets and particles, and the other enemy
// shots on top of all.
TEST_F(BulletPasses, EverythingIsDrawnLayerByLayer) {
  CharacterManager::Instance().enemy = std::make_unique<Enemy1aCharacter>();
  StandEnemyAt({320, 80});
  // This shot is placed first yet its picture must come last, so drawing in list order would fail
  // the test. Speed 0 keeps it where it was put.
  PlaceNew<EnemyShot2Bullet>(Vec2(100, 300))->speed = 0;
  Place(MakePlayerBullet(1, {150, 300}));
  Place(MakeMirror({200, 300}, 0.0));
  PlaceNew<DestroyedEnemyBullet>(Vec2(250, 300))->speed = 0;
  PlaceNew<EnemyShot3Bullet>(Vec2(300, 300))->speed = 0;
  RunFrames(1);
  const ImageTable& pictures = ImageTable::Instance();
  const auto& calls = headless::Calls();
  // Both lookups return calls.size() for a picture that was not drawn. On the left of EXPECT_LT
  // that value is never smaller than the right side, so a missing picture fails there.
  auto firstOf = [&](int handle) {
    for (std::size_t i = 0; i < calls.size(); ++i)
      if (calls[i].type == headless::DrawCall::Type::Picture && calls[i].handle == handle) return i;
    return calls.size();
  };
  auto lastOf = [&](int handle) {
    std::size_t last = calls.size();
    for (std::size_t i = 0; i < calls.size(); ++i)
      if (calls[i].type == headless::DrawCall::Type::Picture && calls[i].handle == handle) last = i;
    return last;
  };
  const int layer1[] = {pictures.bullet00_1, pictures.mirror, pictures.bullet99};
  EXPECT_LT(lastOf(pictures.enemy01), firstOf(pictures.player02));
  EXPECT_LT(lastOf(pictures.player02), firstOf(pictures.bullet03));
  for (int handle : layer1) {
    EXPECT_LT(lastOf(pictures.bullet03), firstOf(handle)) << handle;
    EXPECT_LT(lastOf(handle), firstOf(pictures.bullet02)) << handle;
  }
  // On the right of EXPECT_LT a missing picture would pass unnoticed. The other pictures also
  // stand on the left somewhere; bullet02 does not, so it needs this check.
  EXPECT_NE(firstOf(pictures.bullet02), calls.size());
}

struct BoundCase {
  Vec2 at;
  bool removed;
};

// The margin is 10 around a 640 by 480 field, and the limit itself still counts as inside: x = 650
// stays, x = 650.0001 goes. The same limits must hold for enemy shots, player bullets and
// particles.
TEST_F(BulletPasses, BulletsGoOnlyWhenPastTheScreenMargins) {
  const BoundCase cases[] = {
      {{650, 100}, false},  {{650.0001, 100}, true}, {{-10, 100}, false},
      {{-10.0001, 100}, true}, {{300, 490}, false},  {{300, 490.0001}, true},
      {{300, -10}, false},  {{300, -10.0001}, true},
  };
  using Maker = std::function<Bullet*(Vec2)>;
  const Maker makers[] = {
      [](Vec2 at) {
        auto* shot = PlaceNew<EnemyShot2Bullet>(at);
        // Without this the shot would move before the check, and 650 would be tested as 651.5.
        shot->speed = 0;
        return shot;
      },
      [](Vec2 at) { return Place(MakePlayerBullet(3, at)); },
      [](Vec2 at) {
        auto* particle = PlaceNew<DestroyedEnemyBullet>(at);
        particle->speed = 0;
        return particle;
      },
  };
  for (const Maker& make : makers) {
    for (const BoundCase& c : cases) {
      ClearBullets();
      const Bullet* bullet = make(c.at);
      RunFrames(1);
      EXPECT_EQ(!InMain(bullet), c.removed) << c.at.x << "," << c.at.y;
    }
  }
}

TEST_F(BulletPasses, ExplodeAllTurnsEverythingButAnchorsIntoParticlesAndDropsPendingOnes) {
  ObjectManager& objects = ObjectManager::Instance();
  // Empties the pending list of anything left by the set-up, so that the count of 1 below is the
  // spawned shot alone.
  objects.MergePending();
  auto* anchor = PlaceNew<VirtualBullet>(Vec2(320, 240));
  auto* first = PlaceNew<EnemyShot2Bullet>(Vec2(100, 50));
  auto* second = PlaceNew<EnemyShot5Bullet>(Vec2(500, 400));
  // The second shot circles the anchor, which must therefore outlive the explosion.
  second->SetOrbitCentre(anchor);
  second->SetOrbitRadius(40);
  Spawn<EnemyShot2Bullet>(Vec2(200, 200));  // made during this update
  ASSERT_EQ(objects.PendingCount(), 1u);

  Bullets().ExplodeAll();
  // Two particles for three shots: those in the main list are replaced at their own positions and
  // in list order, while the pending shot is dropped without one.
  const auto pending = PendingOf<Bullet>();
  ASSERT_EQ(pending.size(), 2u);
  for (const Bullet* bullet : pending) {
    EXPECT_NE(dynamic_cast<const ExplosionBullet*>(bullet), nullptr);
    EXPECT_EQ(bullet->kind, BULLET_EFFECT);
  }
  EXPECT_EQ(pending[0]->position.x, 100.0);
  EXPECT_EQ(pending[0]->position.y, 50.0);
  EXPECT_EQ(pending[1]->position.x, 500.0);
  EXPECT_EQ(pending[1]->position.y, 400.0);
  EXPECT_EQ(objects.PendingCount(), 2u);  // the pending shot's picture went with it
  EXPECT_TRUE(first->removeFlag);
  EXPECT_TRUE(second->removeFlag);
  EXPECT_FALSE(anchor->removeFlag);

  RunFrames(1);
  EXPECT_EQ(Bullets().mainList.size(), 3u);  // the anchor and two particles
  EXPECT_TRUE(InMain(anchor));
  EXPECT_EQ(MainOf<ExplosionBullet>().size(), 2u);
  // Each particle is drawn twice, so two of them give four draws.
  EXPECT_EQ(PictureDraws(ImageTable::Instance().bullet99).size(), 4u);
  // The flagged shot is drawn a last time; the dropped one never.
  EXPECT_EQ(PictureDraws(Bullet02()).size(), 2u);
}

TEST_F(BulletPasses, ExplodeAllAlsoTurnsMirrorsParticlesAndFlaggedBullets) {
  Place(MakeMirror({300, 300}, 0.0));
  PlaceNew<DestroyedEnemyBullet>(Vec2(50, 50));
  PlaceNew<EnemyShot2Bullet>(Vec2(60, 60))->removeFlag = true;
  Place(MakePlayerBullet(5, {70, 70}));
  Bullets().ExplodeAll();
  // One particle for each of the four bullets. The shot that was already flagged is not skipped.
  EXPECT_EQ(PendingOf<ExplosionBullet>().size(), 4u);
  // The new particles are still pending here, so the main list holds just the old bullets.
  for (const auto& bullet : Bullets().mainList) EXPECT_TRUE(bullet->removeFlag);
}

TEST_F(BulletPasses, AMirrorPlacedInTheFrameOfAHitIsDroppedWithItsPicture) {
  // The button has to be down for a frame first, because it is the release that places the mirror.
  headless::SetButton(KIT_MOUSE_LEFT, true);
  RunFrames(1);
  PlaceNew<EnemyShot2Bullet>(Ship().position)->SetAngle(0.0);
  headless::SetButton(KIT_MOUSE_LEFT, false);
  RunFrames(1);  // the release places a mirror; the hit then clears the field
  EXPECT_EQ(Ship().hitCount, 1);
  EXPECT_TRUE(MainOf<MirrorBullet>().empty());
  // A count of 2 would mean the mirror had been turned into a particle instead of being dropped
  // while pending.
  EXPECT_EQ(MainOf<ExplosionBullet>().size(), 1u);  // from the shot alone
  EXPECT_TRUE(PictureDraws(ImageTable::Instance().mirror).empty());
  // Two more frames show that the mirror does not turn up late from a pending list.
  RunFrames(2);
  EXPECT_TRUE(PictureDraws(ImageTable::Instance().mirror).empty());
}

TEST_F(BulletPasses, RemoveAllOnlyFlagsTheBulletsMoveOnceMoreAndThenGo) {
  auto* shot = PlaceNew<EnemyShot2Bullet>(Vec2(100, 100));
  shot->SetAngle(0.0);
  auto* anchor = PlaceNew<VirtualBullet>(Vec2(10, 10));
  Bullets().RemoveAll();
  EXPECT_TRUE(shot->removeFlag);
  EXPECT_TRUE(anchor->removeFlag);
  // Flagging leaves the list as it is; the bullets are taken out during the next frame. Unlike
  // ExplodeAll, RemoveAll does not spare the anchor.
  ASSERT_EQ(Bullets().mainList.size(), 2u);
  const std::size_t drawables = ObjectManager::Instance().MainCount();
  RunFrames(1);
  const auto draws = PictureDraws(Bullet02());
  ASSERT_EQ(draws.size(), 2u);
  EXPECT_EQ(draws[0].x, 101);  // moved once, drawn, gone
  EXPECT_TRUE(Bullets().mainList.empty());
  // Two bullets went but the count falls by one, since the anchor has no drawable of its own.
  EXPECT_EQ(ObjectManager::Instance().MainCount(), drawables - 1);
}

}  // namespace
}  // namespace pravonel::testing
