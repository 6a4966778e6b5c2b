/*
 * Moves the stage 3 enemy, tests hits on its diamond shape and fires its patterns. As long as the
 * stage is young the form only descends; after that Move patrols, and the direction passes from
 * form to form. Each pattern waits on its own timer and restarts it after firing, while the sway
 * stream also keeps a step and an aim between calls, which a hit on the ship interrupts.
 */
#include "characters/enemy3.h"

#include <cmath>
#include <memory>

#include "bullets/bullet_manager.h"
#include "bullets/enemy_shots.h"
#include "characters/character_manager.h"
#include "services/image_table.h"

namespace pravonel {

// After step 0 the swings take 4, 8, 12, 16 and 15 entries, 56 in all; the last ends at -25
// without coming back. SwayStream's limit of 55 depends on this length.
const int kSwayTable[56] = {
    0,  // step 0 flies along the aim itself
    5,  0,   -5,  0,                                                        // 5 degrees
    5,  10,  5,   0,   -5,  -10, -5,  0,                                    // 10
    5,  10,  15,  10,  5,   0,   -5,  -10, -15, -10, -5,  0,                // 15
    5,  10,  15,  20,  15,  10,  5,   0,   -5,  -10, -15, -20, -15, -10, -5, 0,  // 20
    5,  10,  15,  20,  25,  20,  15,  10,  5,   0,   -5,  -10, -15, -20, -25,    // 25
};

// The previous form is read here, so it must not be null. Without its direction a new form would
// always set off to the right.
Enemy3Character::Enemy3Character(const EnemyCharacter* previous)
    : EnemyCharacter(previous), patrolDirection(previous->PatrolDirection()) {}

void Enemy3Character::Move() {
  if (age < 225.0) {
    position.x += speed * std::cos(kHalfPi);
    position.y += speed * std::sin(kHalfPi);
    return;
  }
  // At speed 1 and factor 1 this is 0.2 pixels a frame, so the 360 pixels between the turning
  // points take about 1800 frames. The descent above ignores the factor.
  const double step = speed / 5.0 * ShipFactor();
  if (patrolDirection == 0) {
    position.x += step * std::cos(0.0);
    position.y += step * std::sin(0.0);
    if (position.x > 500.0) patrolDirection = 1;
  } else {
    position.x += step * std::cos(kPi);  // the truncated pi drifts a hair downwards
    position.y += step * std::sin(kPi);
    if (position.x < 140.0) patrolDirection = 0;
  }
}

bool Enemy3Character::InHitShape(const Bullet& bullet) const {
  const double x = position.x, y = position.y;
  const Vec2 top(x, y - centre.y), right(x + centre.x, y), bottom(x, y + centre.y),
      left(x - centre.x, y);
  // The corners run in one order, top, right, bottom, left, so that the inside has the same sign
  // for all four edges. Reversing one edge would break the test. The bullet's radius is not used.
  const Segment edges[4] = {Segment(top.x, top.y, right.x, right.y),
                            Segment(right.x, right.y, bottom.x, bottom.y),
                            Segment(bottom.x, bottom.y, left.x, left.y),
                            Segment(left.x, left.y, top.x, top.y)};
  for (const Segment& edge : edges)
    if (edge.SideOf(bullet.position.x, bullet.position.y) < 0.0) return false;
  return true;
}

void Enemy3Character::RadialBurst(double& timer, double period, int shots) {
  if (period > timer) return;
  BulletManager& bullets = BulletManager::Instance();
  // The division must stay in floating point: whole degrees would give 22 for 16 shots and leave a
  // 30-degree gap at the end.
  const double stepDegrees = 360.0 / shots;  // 45 or 22.5
  for (int k = 0; k < shots; ++k) {
    auto* shot = bullets.AddPending(std::make_unique<EnemyShot2Bullet>(position));
    shot->SetAngle(k * stepDegrees * kDegToRad);
  }
  timer = 0.0;
}

void Enemy3Character::TwinBombs(double& timer, double period) {
  if (period > timer) return;
  BulletManager& bullets = BulletManager::Instance();
  for (int i = 0; i < 2; ++i) {
    auto* bomb = bullets.AddPending(std::make_unique<EnemyShot3Bullet>(position));
    // With centre.x at 100 the bombs start 50 pixels to either side.
    const double offset = centre.x * 0.5;
    bomb->position.SetX(i == 0 ? position.x - offset : position.x + offset);
  }
  timer = 0.0;
}

Enemy3aCharacter::Enemy3aCharacter() {
  position = Vec2(320, -100);
  size = Vec2(201, 201);
  centre = Vec2(100, 100);
  speed = 1.0;
  MakeGraph(ImageTable::Instance().enemy03a);
}

std::unique_ptr<EnemyCharacter> Enemy3aCharacter::MakeSuccessor() const {
  return std::make_unique<Enemy3bCharacter>(this);
}

Enemy3bCharacter::Enemy3bCharacter(const EnemyCharacter* previous) : Enemy3Character(previous) {
  MakeGraph(ImageTable::Instance().enemy03b);
}

void Enemy3bCharacter::Attack() {
  RadialBurst(timerA, periodA, 16);
  TwinBombs(timerB, periodB);
}

std::unique_ptr<EnemyCharacter> Enemy3bCharacter::MakeSuccessor() const {
  return std::make_unique<Enemy3cCharacter>(this);
}

Enemy3cCharacter::Enemy3cCharacter(const EnemyCharacter* previous) : Enemy3Character(previous) {
  MakeGraph(ImageTable::Instance().enemy03c);
}

void Enemy3cCharacter::Attack() {
  RadialBurst(timerA, periodA, 16);
  TwinBombs(timerB, periodB);
  SwayStream();
}

// 56 shots, one per period, aimed once at the start of the stream and
// swinging around that direction; then a 303-frame wait.
void Enemy3cCharacter::SwayStream() {
  if (periodC > timerC) return;
  auto* shot = BulletManager::Instance().AddPending(std::make_unique<EnemyShot6Bullet>(position));
  // Must come before the aim is taken, which is measured from the shot's raised position.
  shot->position.SetY(position.y - centre.y * 0.5);
  // The shot's picture keeps the direction it was made with.
  if (swayStep == 0) {
    const Vec2 ship = ShipPosition();
    aimDegrees =
        std::atan2(ship.y - shot->position.y, ship.x - shot->position.x) / kPi * 180.0;
    shot->angle = aimDegrees * kDegToRad;
  } else {
    // The stored aim is used even if the ship has moved. With an aim of 90 degrees, step 6 adds 10
    // and flies at 100.
    shot->angle = (aimDegrees + kSwayTable[swayStep]) * kDegToRad;
  }
  ++swayStep;
  timerC = 0.0;
  // Wrapping here keeps the table index within 0 to 55. The -300 replaces the 0 just set.
  if (swayStep > 55) {
    timerC = -300.0;
    swayStep = 0;
  }
}

void Enemy3cCharacter::OnPlayerHit() {
  // Step 0 forces a new aim, and the stream resumes after 123 on its timer. Bursts and bombs keep
  // their own timing.
  swayStep = 0;
  timerC = -120.0;
}

void Enemy3cCharacter::ScatterRemains() {
  // A 14 x 14 lattice, 10 pixels apart, filling the diamond from its top
  // corner: rows down the upper right edge, columns toward the lower left.
  const double edge = std::sqrt(20000.0);
  // The edge is about 141.4 pixels, so c is 14.14 and n is 14. The last step reaches 130, which
  // leaves the two lower edges without debris. The fixed 100s match the centre set in
  // Enemy3aCharacter.
  const double c = edge / 10.0;
  const int n = static_cast<int>(c);
  for (int i = 0; i < n; ++i) {
    const Vec2 rowStart(position.x + i / c * 100.0, position.y - centre.y + i / c * 100.0);
    for (int j = 0; j < n; ++j) {
      const double along = j / c * edge;
      // The angle is 135 degrees, down and to the left on screen, parallel to the upper left
      // edge's opposite side.
      ScatterDebris(Vec2(rowStart.x + along * std::cos(2.3561944875),
                         rowStart.y + along * std::sin(2.3561944875)));
    }
  }
}

}  // namespace pravonel
