#include "bullets/player_bullets.h"

#include "objects/drawables.h"
#include "services/image_table.h"

namespace pravonel {

PlayerBullet::PlayerBullet(const Segment& mirror, Bullet& source, int image, int pictureSize) {
  kind = BULLET_PLAYER;
  position = source.position;
  prevPosition = source.prevPosition;
  speed = 1.5;  // whatever the source's speed was
  angle = ReflectAngle(mirror.x1, mirror.y1, mirror.x2, mirror.y2, source.angle);
  radius = 3.0;
  size = Vec2(pictureSize, pictureSize);
  centre = Vec2(pictureSize / 2, pictureSize / 2);
  reflectCount = source.ReflectCount() + 1;
  MakeGraph<BulletGraphObject>(image, 1);
  source.removeFlag = true;  // the reflected copy takes the source's place
}

PlayerBullet1::PlayerBullet1(const Segment& m, Bullet& s)
    : PlayerBullet(m, s, ImageTable::Instance().bullet00_1, 7) {}
PlayerBullet2::PlayerBullet2(const Segment& m, Bullet& s)
    : PlayerBullet(m, s, ImageTable::Instance().bullet00_2, 9) {}
PlayerBullet3::PlayerBullet3(const Segment& m, Bullet& s)
    : PlayerBullet(m, s, ImageTable::Instance().bullet00_3, 11) {}
PlayerBullet4::PlayerBullet4(const Segment& m, Bullet& s)
    : PlayerBullet(m, s, ImageTable::Instance().bullet00_4, 13) {}
PlayerBullet5::PlayerBullet5(const Segment& m, Bullet& s)
    : PlayerBullet(m, s, ImageTable::Instance().bullet00_5, 15) {}

std::unique_ptr<Bullet> MakeReflected(const Segment& mirror, Bullet& source) {
  switch (source.ReflectCount()) {
    case 0: return std::make_unique<PlayerBullet1>(mirror, source);
    case 1: return std::make_unique<PlayerBullet2>(mirror, source);
    case 2: return std::make_unique<PlayerBullet3>(mirror, source);
    case 3: return std::make_unique<PlayerBullet4>(mirror, source);
    default: return std::make_unique<PlayerBullet5>(mirror, source);
  }
}

}  // namespace pravonel
