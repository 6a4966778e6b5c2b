/*
 * Sets up the harmless bullets from their looks and aims the explosion particles.
 */
#include "bullets/effects.h"

#include <cmath>

#include "bullets/bullet_looks.h"
#include "platform/kit.h"

namespace pravonel {

VirtualBullet::VirtualBullet(Vec2 from) { SetUp(looks::kAnchor, from, 0.0); }

// Flies away from the screen centre.
ExplosionBullet::ExplosionBullet(const Bullet& from) {
  const Vec2 at = from.position;
  // At the exact centre atan2(0, 0) gives 0, so that particle flies right.
  SetUp(looks::kExplosion, at,
        std::atan2(at.y - kScreenHeight / 2.0, at.x - kScreenWidth / 2.0));
}

DestroyedEnemyBullet::DestroyedEnemyBullet(Vec2 from) { SetUp(looks::kDebris, from, 0.0); }

}  // namespace pravonel
