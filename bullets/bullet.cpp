/*
 * Holds what the kinds of bullet share: the start from a look, the moves, the off-screen check,
 * the picture and the links to a bullet. SetUp copies a row of the looks and, when it names a
 * picture, has MakeGraph hand a drawable to the object manager; the bullet keeps only a bare
 * pointer to it. Both moves go through HeadingNow, which works out the cosine and sine again only
 * after the angle has changed.
 */
#include "bullets/bullet.h"

#include <cmath>

#include "bullets/bullet_looks.h"
#include "objects/drawables.h"
#include "objects/object_manager.h"
#include "platform/kit.h"

namespace pravonel {

bool Bullet::HitsMirror(const Bullet& mirror) const {
  return SegmentHitsCircle(mirror.GetSegment(), position, 0.0, radius);
}

void Bullet::SetAngle(double newAngle) {
  angle = newAngle;
  if (graph) graph->angle = newAngle;
}

BulletRef Bullet::Ref() {
  // The char's value means nothing: the bullet holds the lasting reference, and links watch it
  // weakly to learn of the bullet's end.
  if (!lifeToken_.token) lifeToken_.token = std::make_shared<char>(0);
  return BulletRef(this, lifeToken_.token);
}

void Bullet::Relink(const Relocation& moved) { graph = moved.Of(graph); }

// A copied bullet starts without a token, so Ref() gives the copy its own; a link whose bullet has
// gone becomes empty.
BulletRef BulletRef::Relinked(const Relocation& moved) const {
  Bullet* now = Get();
  return now ? moved.Of(now)->Ref() : BulletRef();
}

const Bullet::Heading& Bullet::HeadingNow() {
  // The same functions on the same angle give the same values: keeping them
  // changes no position. (A NaN angle never matches and is worked out anew.)
  if (!(heading_.angle == angle)) heading_ = {angle, std::cos(angle), std::sin(angle)};
  return heading_;
}

void Bullet::StraightMove() {
  prevPosition = position;
  const Heading& heading = HeadingNow();
  position.x += heading.cos * speed;
  position.y += heading.sin * speed;
}

void Bullet::ScaledMove() {
  prevPosition = position;
  const double step = speed * ShipFactor();
  const Heading& heading = HeadingNow();
  position.x += heading.cos * step;
  position.y += heading.sin * step;
}

bool Bullet::OffScreen(Vec2 point) {
  constexpr double kMargin = 10.0;  // a bullet goes once this far off the screen
  constexpr double kRight = kScreenWidth + kMargin, kBottom = kScreenHeight + kMargin;
  return point.x > kRight || point.x < -kMargin || point.y > kBottom || point.y < -kMargin;
}

void Bullet::OffScreenCheck() {
  if (OffScreen(position)) removeFlag = true;
}

void Bullet::SetUp(const BulletLook& look, Vec2 from, double startAngle) {
  kind = look.kind;
  position = from;
  speed = look.speed;
  angle = startAngle;
  radius = look.radius;
  size = look.size;
  centre = look.centre;
  if (!look.picture) return;
  const int image = ImageTable::Instance().*look.picture;
  if (look.facesShip) MakeGraph<HomingBulletGraphObject>(image, look.layer);
  else MakeGraph<BulletGraphObject>(image, look.layer);
}

template <class Graph>
void Bullet::MakeGraph(int image, int layer) {
  auto* drawable = ObjectManager::Instance().AddPending(std::make_unique<Graph>());
  // The drawable keeps the address of this bullet's own position, so it must be removed when the
  // bullet is deleted.
  drawable->ownerPosition = &position;
  drawable->angle = angle;
  drawable->centre = centre;
  drawable->image = image;
  drawable->layer = layer;
  graph = drawable;
}

template void Bullet::MakeGraph<BulletGraphObject>(int, int);
template void Bullet::MakeGraph<HomingBulletGraphObject>(int, int);

}  // namespace pravonel
