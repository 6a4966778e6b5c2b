// Harmless particles and the invisible anchor.
#pragma once

#include "bullets/bullet.h"

namespace pravonel {

// The point a ring of orbiting shots circles; no picture, no hit radius,
// never reflected or exploded. Its only activity is its clock.
class VirtualBullet : public Bullet {
 public:
  PRAVONEL_COPIED_AS(VirtualBullet, Bullet)
  explicit VirtualBullet(Vec2 from);
  void LateUpdate() override { age += ShipFactor(); }
};

// What every bullet becomes when the screen is cleared: flies away from the
// screen centre at 3 pixels a frame.
class ExplosionBullet : public Bullet {
 public:
  PRAVONEL_COPIED_AS(ExplosionBullet, Bullet)
  explicit ExplosionBullet(const Bullet& from);
  void Move() override { StraightMove(); }
  void CheckRemove() override { OffScreenCheck(); }
};

// Debris of a defeated stage enemy; its creator places and aims it.
class DestroyedEnemyBullet : public Bullet {
 public:
  PRAVONEL_COPIED_AS(DestroyedEnemyBullet, Bullet)
  explicit DestroyedEnemyBullet(Vec2 from);
  void Move() override { StraightMove(); }
  void CheckRemove() override { OffScreenCheck(); }
};

}  // namespace pravonel
