/*
 * Gives the enemy's shots their start, their motion and their end. Constructors set a shot up from
 * a row of the looks, and the bullet manager's passes then drive it through Move, CheckRemove and
 * LateUpdate. Clocks here advance by ShipFactor() rather than by 1, so waits stretch as the factor
 * falls.
 */
#include "bullets/enemy_shots.h"

#include <cmath>

#include "bullets/bullet_looks.h"
#include "bullets/bullet_manager.h"
#include "platform/kit.h"

namespace pravonel {
namespace {

// A whole number of degrees from 0 to 360, in the game's radians.
double RandomDirection() { return KitRandom(360) * kDegToRad; }

Segment LastMove(const Bullet& shot) {
  return Segment(shot.prevPosition.x, shot.prevPosition.y, shot.position.x, shot.position.y);
}

}  // namespace

SweptShotBullet::SweptShotBullet(Vec2 from) { SetUp(looks::kSweptShot, from, kHalfPi); }

// Tests the path of the last move rather than the disc, so a shot that crosses the mirror within
// one frame still hits; OnReflected then starts the reflected bullet at the crossing point.
bool SweptShotBullet::HitsMirror(const Bullet& mirror) const {
  return SegmentsIntersect(mirror.GetSegment(), LastMove(*this));
}

void SweptShotBullet::OnReflected(const Bullet& mirror, Bullet& reflected) {
  reflected.position = mirror.GetSegment().IntersectionPoint(LastMove(*this));
}

void EnemyShot1Bullet::LateUpdate() { speed += 0.3 * ShipFactor(); }

EnemyShot2Bullet::EnemyShot2Bullet(Vec2 from) { SetUp(looks::kPlainShot, from, kHalfPi); }

EnemyShot3Bullet::EnemyShot3Bullet(Vec2 from) {
  const Vec2 ship = ShipPosition();
  SetUp(looks::kHomingBomb, from, std::atan2(ship.y - from.y, ship.x - from.x));
}

void EnemyShot3Bullet::Move() {
  if (burstTimer < 300.0) {
    ScaledMove();
    return;
  }
  BulletManager& bullets = BulletManager::Instance();
  // Bursts into 36 shots, 10 degrees apart. They go to the pending list, so the walk over the main
  // list that called Move is undisturbed.
  for (int degrees = 0; degrees < 360; degrees += 10) {
    auto* shot = bullets.AddPending(std::make_unique<EnemyShot2Bullet>(position));
    shot->position = position;
    shot->SetAngle(degrees * kDegToRad);
  }
  removeFlag = true;
}

void EnemyShot3Bullet::LateUpdate() {
  const Vec2 ship = ShipPosition();
  // Set directly rather than through SetAngle: this look's picture turns toward the ship by
  // itself.
  angle = std::atan2(ship.y - position.y, ship.x - position.x);
  burstTimer += ShipFactor();
}

void EnemyShot4Bullet::LateUpdate() {
  if (age > 120.0 && speed < 0.3) speed = 10.0;  // the dash, once
  age += ShipFactor();
}

// Its speed is never read: the orbit moves it.
EnemyShot5Bullet::EnemyShot5Bullet(Vec2 from) {
  SetUp(looks::kOrbitShot, from, RandomDirection());
}

void EnemyShot5Bullet::Relink(const Relocation& moved) {
  // The base moves the picture's pointer; the anchor's link must follow, or the copy would circle
  // the original world's anchor.
  Bullet::Relink(moved);
  orbitCentre = orbitCentre.Relinked(moved);
}

void EnemyShot5Bullet::SetOrbitCentre(Bullet* anchor) {
  orbitCentre = anchor ? anchor->Ref() : BulletRef();
}

void EnemyShot5Bullet::Move() {
  const Bullet* anchor = orbitCentre.Get();
  if (!anchor || !(anchor->age > 300.0)) return;  // waits where it was put
  prevPosition = position;
  const Vec2 c = anchor->position;
  const double phi = std::atan2(position.y - c.y, position.x - c.x);
  const double degrees = ShipFactor() * 0.5 + phi / kPi * 180.0;  // 0.5 x f degrees a frame
  // Placed from orbitRadius, not from the present distance, so the first step puts the shot on the
  // ring. At factor 1, a shot at 90 degrees goes to 90.5.
  position.x = c.x + orbitRadius * std::cos(degrees * kDegToRad);
  position.y = c.y + orbitRadius * std::sin(degrees * kDegToRad);
  angle = std::atan2(position.y - prevPosition.y, position.x - prevPosition.x);
}

void EnemyShot5Bullet::CheckRemove() {
  // The shot goes with its anchor, and never outlives it.
  const Bullet* anchor = orbitCentre.Get();
  if (!anchor || anchor->removeFlag) removeFlag = true;
}

EnemyShot6Bullet::EnemyShot6Bullet(Vec2 from) {
  SetUp(looks::kStreamShot, from, RandomDirection());
}

}  // namespace pravonel
