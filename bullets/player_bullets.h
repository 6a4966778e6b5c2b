// Bullets the mirror has reflected. They differ only in look: each further
// reflection gives the next, larger look, up to the fifth, the only one that
// hurts an enemy.
#pragma once

#include <memory>

#include "bullets/bullet.h"

namespace pravonel {

// The five looks of a reflected bullet, by the reflections it has had.
enum PlayerBulletLook {
  PlayerBullet1 = 1,
  PlayerBullet2,
  PlayerBullet3,
  PlayerBullet4,
  PlayerBullet5,  // five reflections or more
};

class PlayerBullet : public Bullet {
 public:
  PRAVONEL_COPIED_AS(PlayerBullet, Bullet)
  // The reflection of `source` on `mirror` in the given look; flags the source.
  PlayerBullet(const Segment& mirror, Bullet& source, PlayerBulletLook look);

  int ReflectCount() const override { return reflectCount; }
  void Move() override { StraightMove(); }  // never slowed by the ship's factor
  void CheckRemove() override { OffScreenCheck(); }
  void LateUpdate() override { AgeStep(); }

  int reflectCount = 0;
  PlayerBulletLook look;
};

// The reflection of `source`, in the look for its new reflection count.
std::unique_ptr<Bullet> MakeReflected(const Segment& mirror, Bullet& source);

}  // namespace pravonel
