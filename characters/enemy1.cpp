/*
 * Moves the stage 1 enemy, tests hits on it and fires its patterns. Each form's Attack passes its
 * own timers to the shared pattern methods, which do nothing until the timer reaches the period,
 * then fire and set it back to 0. LateUpdate hands the same timers to AdvanceClocks. Successors
 * run from 1a through 1b and 1c to stage 2.
 */
#include "characters/enemy1.h"

#include <cmath>
#include <memory>

#include "bullets/bullet_manager.h"
#include "bullets/enemy_shots.h"
#include "characters/character_manager.h"
#include "characters/enemy2.h"
#include "services/image_table.h"

namespace pravonel {

void Enemy1Character::Move() {
  // Ninety moves at speed 2 bring the form from y -100 to about 80.
  if (age < 90.0) {
    position.x += speed * std::cos(kHalfPi);  // the truncated pi/2 drifts a hair sideways
    position.y += speed * std::sin(kHalfPi);
  }
}

bool Enemy1Character::InHitShape(const Bullet& bullet) const {
  // Only the bullet's centre counts, not its radius. The offsets equal the centre set in
  // Enemy1aCharacter, so change them together.
  return PointInRect(Vec2(position.x - 200.0, position.y - 60.0), size, bullet.position);
}

void Enemy1Character::AimedShot(double& timer, double period) {
  // A timer starting at -90 with period 45 delays the first shot by 135, later ones by 45.
  if (period > timer) return;
  auto* shot = BulletManager::Instance().AddPending(std::make_unique<EnemyShot2Bullet>(position));
  const Vec2 ship = ShipPosition();
  shot->SetAngle(std::atan2(ship.y - position.y, ship.x - position.x));
  timer = 0.0;
}

void Enemy1Character::SweepingPair(double& timer, double period, int& sweepStep) {
  if (period > timer) return;
  BulletManager& bullets = BulletManager::Instance();
  auto* left = bullets.AddPending(std::make_unique<EnemyShot2Bullet>(position));
  // Both shots go straight down (90 degrees) at step 0; at step 1 the left one takes 80 and the
  // right one 100, so their paths cross.
  left->SetAngle((9 - sweepStep) * 10 * kDegToRad);
  left->position.SetX(position.x - 100.0);
  auto* right = bullets.AddPending(std::make_unique<EnemyShot2Bullet>(position));
  right->SetAngle((9 + sweepStep) * 10 * kDegToRad);
  right->position.SetX(position.x + 100.0);
  ++sweepStep;
  timer = 0.0;
}

void Enemy1Character::Curtain(double& timer, double period) {
  if (period > timer) return;
  BulletManager& bullets = BulletManager::Instance();
  // Nine shots, from 160 pixels left of the form's centre to 160 right, 30 above it.
  for (int k = 40; k <= 360; k += 40) {
    auto* shot = bullets.AddPending(std::make_unique<EnemyShot1Bullet>(position));
    shot->SetAngle(kHalfPi);
    shot->position.Set(position.x - centre.x + k, position.y - centre.y * 0.5);
  }
  timer = 0.0;
}

Enemy1aCharacter::Enemy1aCharacter() {
  // The 120-pixel picture spans y -160 to -40 here, so it enters from above.
  position = Vec2(320, -100);
  size = Vec2(400, 120);
  centre = Vec2(200, 60);
  speed = 2.0;
  MakeGraph(ImageTable::Instance().enemy01);
}

void Enemy1aCharacter::Attack() { AimedShot(timerA, periodA); }

std::unique_ptr<EnemyCharacter> Enemy1aCharacter::MakeSuccessor() const {
  return std::make_unique<Enemy1bCharacter>(this);
}

Enemy1bCharacter::Enemy1bCharacter(const EnemyCharacter* previous) : Enemy1Character(previous) {
  MakeGraph(ImageTable::Instance().enemy01b);
}

void Enemy1bCharacter::Attack() {
  AimedShot(timerA, periodA);
  SweepingPair(timerB, periodB, sweepStep);
}

std::unique_ptr<EnemyCharacter> Enemy1bCharacter::MakeSuccessor() const {
  return std::make_unique<Enemy1cCharacter>(this);
}

Enemy1cCharacter::Enemy1cCharacter(const EnemyCharacter* previous) : Enemy1Character(previous) {
  MakeGraph(ImageTable::Instance().enemy01c);
}

void Enemy1cCharacter::Attack() {
  AimedShot(timerA, periodA);
  SweepingPair(timerB, periodB, sweepStep);
  Curtain(timerC, periodC);
}

void Enemy1cCharacter::ScatterRemains() {
  // A 20-pixel grid over the 400 x 120 picture: 21 columns of 7.
  for (int i = 0; i <= 400; i += 20)
    for (int j = 0; j <= 120; j += 20)
      ScatterDebris(Vec2(position.x - centre.x + i, position.y - centre.y + j));
}

std::unique_ptr<EnemyCharacter> Enemy1cCharacter::MakeSuccessor() const {
  // Nothing is carried over: the stage 2 form sets its own place, size and speed.
  return std::make_unique<Enemy2aCharacter>();
}

}  // namespace pravonel
