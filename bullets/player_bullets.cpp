/*
 * Turns a shot that met the mirror into the player bullet that replaces it. MakeReflected chooses
 * the look from the source's reflection count; the constructor then takes over the source's place,
 * last place and mirrored angle, and flags the source for removal.
 */
#include "bullets/player_bullets.h"

#include "objects/drawables.h"
#include "services/image_table.h"

namespace pravonel {
namespace {

struct LookRow {
  int ImageTable::*picture;
  int pictureSize;  // square, in pixels
};

// Indexed by PlayerBulletLook.
constexpr LookRow kLooks[] = {
    {nullptr, 0},
    {&ImageTable::bullet00_1, 7},
    {&ImageTable::bullet00_2, 9},
    {&ImageTable::bullet00_3, 11},
    {&ImageTable::bullet00_4, 13},
    {&ImageTable::bullet00_5, 15},
};

}  // namespace

PlayerBullet::PlayerBullet(const Segment& mirror, Bullet& source, PlayerBulletLook look)
    : look(look) {
  // Row 0 has no picture to look up, so the look must be 1 to 5.
  const LookRow& row = kLooks[look];
  kind = BULLET_PLAYER;
  position = source.position;
  prevPosition = source.prevPosition;
  speed = 1.5;  // whatever the source's speed was
  angle = ReflectAngle(mirror.x1, mirror.y1, mirror.x2, mirror.y2, source.angle);
  radius = 3.0;
  size = Vec2(row.pictureSize, row.pictureSize);
  // Integer halves: a 7-pixel picture is centred on pixel 3.
  centre = Vec2(row.pictureSize / 2, row.pictureSize / 2);
  reflectCount = source.ReflectCount() + 1;
  MakeGraph<BulletGraphObject>(ImageTable::Instance().*row.picture, 1);
  source.removeFlag = true;  // the reflected copy takes the source's place
}

std::unique_ptr<Bullet> MakeReflected(const Segment& mirror, Bullet& source) {
  const int count = source.ReflectCount();
  // Counts 0 to 3 give looks 1 to 4; from 4 on, or below 0, it is the fifth.
  const auto look = count >= 0 && count < PlayerBullet5 - 1
                        ? static_cast<PlayerBulletLook>(count + 1)
                        : PlayerBullet5;
  return std::make_unique<PlayerBullet>(mirror, source, look);
}

}  // namespace pravonel
