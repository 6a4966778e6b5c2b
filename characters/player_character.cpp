#include "characters/player_character.h"

#include <cmath>
#include <memory>

#include "app/scene_manager.h"
#include "bullets/bullet_manager.h"
#include "bullets/mirror.h"
#include "characters/character_manager.h"
#include "platform/kit.h"
#include "services/input_manager.h"

namespace pravonel {
namespace {

enum Key { kW = 17, kA = 30, kS = 31, kD = 32, kUp = 200, kLeft = 203, kRight = 205, kDown = 208 };

bool Held(int key) { return KitKeyDown(key) != 0; }

bool BothHeld(int a, int b) { return Held(a) && Held(b); }

// Diagonals need both keys from one set; an arrow with a letter never makes one.
struct Diagonal {
  int arrow1, arrow2, letter1, letter2;
  double angle;
};
constexpr Diagonal kDiagonals[] = {
    {kUp, kRight, kW, kD, 5.4977871375},    // up and right: 3.14159265 x 7/4
    {kDown, kRight, kS, kD, 0.7853981625},  // down and right
    {kDown, kLeft, kS, kA, 2.3561944875},   // down and left
    {kLeft, kUp, kA, kW, 3.9269908125},     // up and left
};

}  // namespace

PlayerCharacter::PlayerCharacter() {
  position = Vec2(320, 430);
  size = Vec2(25, 25);
  centre = Vec2(12, 12);
  speed = 3.0;
  angle = 4.712388975;  // facing up
  radius = 3.0;
}

void PlayerCharacter::Move() {
  const int mouse = InputManager::Instance().GetMouseState();
  const bool slow = mouse == MOUSE_RIGHT || mouse == MOUSE_BOTH || mouse == MOUSE_DRAG_BOTH;
  Step(slow ? speed * 0.5 : speed);
  KeepOnScreen();
  // The first 61 frames after start-up the ship keeps facing up.
  if (SceneManager::Instance().frameCount > 60) {
    const Vec2 pointer = InputManager::Instance().GetMousePos();
    angle = std::atan2(pointer.y - position.y, pointer.x - position.x);
  }
}

// One step by the keys, in their fixed order of precedence.
void PlayerCharacter::Step(double step) {
  for (const Diagonal& d : kDiagonals) {
    if (BothHeld(d.arrow1, d.arrow2) || BothHeld(d.letter1, d.letter2)) {
      position.x += step * std::cos(d.angle);
      position.y += step * std::sin(d.angle);
      return;
    }
  }
  if (Held(kUp) || Held(kW)) position.y -= step;
  else if (Held(kRight) || Held(kD)) position.x += step;
  else if (Held(kDown) || Held(kS)) position.y += step;
  else if (Held(kLeft) || Held(kA)) position.x -= step;
}

void PlayerCharacter::KeepOnScreen() {
  const double w = size.x, h = size.y, cx = centre.x, cy = centre.y;
  if (position.x + (w - cx) > 640.0) position.x = 640.0 - (w - cx);
  if (position.x - cx < 0.0) position.x = cx;
  if (position.y + (h - cy) > 480.0) position.y = 480.0 - (h - cy);
  if (position.y - cy < 0.0) position.y = cy;
}

void PlayerCharacter::HandleInput() {
  const int event = InputManager::Instance().GetMouseEvent();
  if (event != MOUSE_LEFT && event != MOUSE_DRAG_END && event != MOUSE_BOTH_LEFT_UP) return;
  BulletManager& bullets = BulletManager::Instance();
  bullets.RemoveMirrors();
  bullets.AddPending(std::make_unique<MirrorBullet>(*this));
}

void PlayerCharacter::LateUpdate() {
  if (invulnerableFrames > 0) --invulnerableFrames;  // also while paused
}

void PlayerCharacter::Collide() {
  BulletManager& bullets = BulletManager::Instance();
  bullets.ForEach([&](Bullet& shot) {
    if (shot.kind != BULLET_ENEMY || shot.removeFlag) return;
    if (!SegmentHitsCircle(shot.prevPosition, shot.position, position, shot.radius, radius))
      return;
    ++hitCount;
    shot.removeFlag = true;
    // Every other shot is flagged here too, so a frame counts one hit at most.
    bullets.ExplodeAll();
    invulnerableFrames = 60;
    if (EnemyCharacter* enemy = CharacterManager::Instance().enemy.get()) enemy->OnPlayerHit();
  });
}

double PlayerCharacter::BulletSpeedFactor() const {
  double factor = 1.0;
  // Stopping once below the floor gives the same result for any count.
  for (int i = 0; i < hitCount && factor >= 0.1; ++i) factor *= 0.95;
  if (factor < 0.1) factor = 0.1;
  return invulnerableFrames > 0 ? 0.0 : factor;
}

}  // namespace pravonel
