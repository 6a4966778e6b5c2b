#include "characters/enemy2.h"

#include <cmath>
#include <memory>

#include "bullets/bullet_manager.h"
#include "bullets/effects.h"
#include "bullets/enemy_shots.h"
#include "characters/character_manager.h"
#include "characters/enemy3.h"
#include "services/image_table.h"

namespace pravonel {

void Enemy2Character::Move() {
  if (age < 150.0) {
    position.x += speed * std::cos(kHalfPi);
    position.y += speed * std::sin(kHalfPi);
  }
}

bool Enemy2Character::InHitShape(const Bullet& bullet) const {
  return CirclesTouch(position, centre.x, bullet.position, bullet.radius);
}

void Enemy2Character::HomingBomb(double& timer, double period) {
  if (period > timer) return;
  // The bomb aims itself at the ship.
  BulletManager::Instance().AddPending(std::make_unique<EnemyShot3Bullet>(position));
  timer = 0.0;
}

void Enemy2Character::DartRing(double& timer, double period) {
  if (period > timer) return;
  BulletManager& bullets = BulletManager::Instance();
  for (int degrees = 0; degrees < 360; degrees += 30) {
    auto* dart = bullets.AddPending(std::make_unique<EnemyShot4Bullet>(position));
    // Every dart points from the form (not from itself) to the ship, so the
    // ring arrives as a parallel wave.
    const Vec2 ship = ShipPosition();
    dart->SetAngle(std::atan2(ship.y - position.y, ship.x - position.x));
    dart->position.Set(position.x + 40.0 * std::cos(degrees * kDegToRad),
                       position.y + 40.0 * std::sin(degrees * kDegToRad));
  }
  timer = 0.0;
}

Enemy2aCharacter::Enemy2aCharacter() {
  position = Vec2(320, -100);
  size = Vec2(201, 201);
  centre = Vec2(100, 100);
  speed = 1.5;
  MakeGraph(ImageTable::Instance().enemy02a);
}

std::unique_ptr<EnemyCharacter> Enemy2aCharacter::MakeSuccessor() const {
  return std::make_unique<Enemy2bCharacter>(this);
}

Enemy2bCharacter::Enemy2bCharacter(const EnemyCharacter* previous) : Enemy2Character(previous) {
  MakeGraph(ImageTable::Instance().enemy02b);
}

void Enemy2bCharacter::Attack() {
  HomingBomb(timerA, periodA);
  DartRing(timerB, periodB);
}

std::unique_ptr<EnemyCharacter> Enemy2bCharacter::MakeSuccessor() const {
  return std::make_unique<Enemy2cCharacter>(this);
}

Enemy2cCharacter::Enemy2cCharacter(const EnemyCharacter* previous) : Enemy2Character(previous) {
  MakeGraph(ImageTable::Instance().enemy02c);
}

void Enemy2cCharacter::Attack() {
  HomingBomb(timerA, periodA);
  DartRing(timerB, periodB);
  OrbitRings();
}

// Ten rings of four shots at radii 45 to 450 around one anchor, one ring
// whenever timerD has passed 25; timerC stays at its period while a cycle runs.
void Enemy2cCharacter::OrbitRings() {
  if (periodC > timerC) return;
  BulletManager& bullets = BulletManager::Instance();
  if (ringIndex == 0) {
    // The old anchor goes with the shots still circling it. One that no
    // longer exists is simply not there to flag.
    if (Bullet* old = anchor.Get()) old->removeFlag = true;
    anchor = bullets.AddPending(std::make_unique<VirtualBullet>(position))->Ref();
  }
  if (!(timerD > 25.0)) return;
  const double r = (ringIndex + 1) * 45.0;
  for (int degrees = 45; degrees < 360; degrees += 90) {
    auto* shot = bullets.AddPending(std::make_unique<EnemyShot5Bullet>(position));
    shot->position.Set(position.x + r * std::cos(degrees * kDegToRad),
                       position.y + r * std::sin(degrees * kDegToRad));
    shot->prevPosition = shot->position;
    shot->SetOrbitRadius(static_cast<int>(r));
    shot->SetOrbitCentre(anchor.Get());  // its picture keeps the random angle it was made with
  }
  ++ringIndex;
  timerD = 0.0;
  if (ringIndex == 10) {
    timerC = 0.0;
    ringIndex = 0;
  }
}

void Enemy2cCharacter::OnPlayerHit() {
  ringIndex = 0;
  timerC = 1080.0;
  timerD = 0.0;
}

// The explosion of every shot leaves the anchor, invisible and harmless.
void Enemy2cCharacter::ScatterRemains() {
  // Nine arcs: ring m has 6m particles at radius 20m, spaced 360 / (6m + 6)
  // whole degrees from angle 0, so no arc closes.
  for (int m = 1; m <= 9; ++m) {
    const double radius = 20.0 * m;
    const int count = 6 * m;
    const int step = 360 / (count + 6);
    for (int k = 0; k < count; ++k) {
      const double a = k * step * kDegToRad;
      ScatterDebris(Vec2(position.x + radius * std::cos(a), position.y + radius * std::sin(a)));
    }
  }
}

std::unique_ptr<EnemyCharacter> Enemy2cCharacter::MakeSuccessor() const {
  return std::make_unique<Enemy3aCharacter>();
}

}  // namespace pravonel
