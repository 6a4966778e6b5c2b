#include "bullets/mirror.h"

#include <cmath>

#include "bullets/bullet_looks.h"
#include "bullets/bullet_manager.h"

namespace pravonel {

// A copy of the place: the mirror stays when the ship moves on.
MirrorBullet::MirrorBullet(Vec2 at, double aim) { SetUp(looks::kMirror, at, aim); }

Segment MirrorBullet::GetSegment() const {
  Worked& w = worked_;
  if (w.valid && w.position.x == position.x && w.position.y == position.y &&
      w.angle == angle && w.radius == radius)
    return w.segment;
  const double degrees = angle / kPi * 180.0;  // the game's truncated pi
  const double a1 = (degrees + 90.0) * kDegToRad, a2 = (degrees - 90.0) * kDegToRad;
  w = {position, angle, radius,
       Segment(position.x + radius * std::cos(a1), position.y + radius * std::sin(a1),
               position.x + radius * std::cos(a2), position.y + radius * std::sin(a2)),
       true};
  return w.segment;
}

void MirrorBullet::CheckRemove() {
  if (age > 300.0) BulletManager::Instance().RemoveMirrors();
}

}  // namespace pravonel
