#include "bullets/effects.h"

#include <cmath>

#include "objects/drawables.h"
#include "services/image_table.h"

namespace pravonel {

VirtualBullet::VirtualBullet(Vec2 from) {
  kind = BULLET_VIRTUAL;
  position = from;
}

ExplosionBullet::ExplosionBullet(const Bullet& from) {
  kind = BULLET_EFFECT;
  position = from.position;
  speed = 3.0;
  angle = std::atan2(position.y - 240.0, position.x - 320.0);  // away from the screen centre
  size = Vec2(9, 9);
  centre = Vec2(4, 4);
  MakeGraph<BulletGraphObject>(ImageTable::Instance().bullet99, 1);
}

DestroyedEnemyBullet::DestroyedEnemyBullet(Vec2 from) {
  kind = BULLET_EFFECT;
  position = from;
  speed = 3.0;
  angle = 0.0;
  size = Vec2(9, 9);
  centre = Vec2(4, 4);
  MakeGraph<BulletGraphObject>(ImageTable::Instance().bullet99, 1);
}

}  // namespace pravonel
