#include "characters/player_character.h"

#include <cmath>
#include <memory>

#include "bullets/bullet_manager.h"
#include "bullets/mirror.h"
#include "characters/character_manager.h"
#include "platform/kit.h"
#include "services/cues.h"
#include "services/input_manager.h"
#include "services/session.h"

namespace pravonel {
namespace {

bool Held(int key) { return KitKeyDown(key) != 0; }

bool BothHeld(int a, int b) { return Held(a) && Held(b); }

// Diagonals need both keys from one set; an arrow with a letter never makes one.
struct Diagonal {
  int arrow1, arrow2, letter1, letter2;
  double angle;
};
constexpr Diagonal kDiagonals[] = {
    {KIT_KEY_UP, KIT_KEY_RIGHT, KIT_KEY_W, KIT_KEY_D, 5.4977871375},    // up and right: 3.14159265 x 7/4
    {KIT_KEY_DOWN, KIT_KEY_RIGHT, KIT_KEY_S, KIT_KEY_D, 0.7853981625},  // down and right
    {KIT_KEY_DOWN, KIT_KEY_LEFT, KIT_KEY_S, KIT_KEY_A, 2.3561944875},   // down and left
    {KIT_KEY_LEFT, KIT_KEY_UP, KIT_KEY_A, KIT_KEY_W, 3.9269908125},     // up and left
};

}  // namespace

PlayerCharacter::PlayerCharacter() {
  position = kShipStart;
  size = Vec2(25, 25);
  centre = Vec2(12, 12);
  speed = 3.0;
  angle = 4.712388975;  // facing up
  radius = 3.0;
  Session& session = Session::Instance();
  session.ship.position = &position;
  HandDownFactor();
}

PlayerCharacter::~PlayerCharacter() {
  if (!Session::Exists()) return;  // torn down after the session
  Session::ShipView& ship = Session::Instance().ship;
  if (ship.position == &position) ship = Session::ShipView();
}

void PlayerCharacter::Move() {
  const int mouse = InputManager::Instance().GetMouseState();
  const bool slow = mouse == MOUSE_RIGHT || mouse == MOUSE_BOTH || mouse == MOUSE_DRAG_BOTH;
  Step(slow ? speed * 0.5 : speed);
  KeepOnScreen();
  // The first 61 frames after start-up the ship keeps facing up.
  if (Session::Instance().frameCount > 60) {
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
  if (Held(KIT_KEY_UP) || Held(KIT_KEY_W)) position.y -= step;
  else if (Held(KIT_KEY_RIGHT) || Held(KIT_KEY_D)) position.x += step;
  else if (Held(KIT_KEY_DOWN) || Held(KIT_KEY_S)) position.y += step;
  else if (Held(KIT_KEY_LEFT) || Held(KIT_KEY_A)) position.x -= step;
}

void PlayerCharacter::KeepOnScreen() {
  const double w = size.x, h = size.y, cx = centre.x, cy = centre.y;
  if (position.x + (w - cx) > kScreenWidth) position.x = kScreenWidth - (w - cx);
  if (position.x - cx < 0.0) position.x = cx;
  if (position.y + (h - cy) > kScreenHeight) position.y = kScreenHeight - (h - cy);
  if (position.y - cy < 0.0) position.y = cy;
}

void PlayerCharacter::HandleInput() {
  const int event = InputManager::Instance().GetMouseEvent();
  if (event != MOUSE_LEFT && event != MOUSE_DRAG_END && event != MOUSE_BOTH_LEFT_UP) return;
  BulletManager& bullets = BulletManager::Instance();
  bullets.RemoveMirrors();
  bullets.AddPending(std::make_unique<MirrorBullet>(position, angle));
  PostCue(Cue::kMirrorPlaced);
}

void PlayerCharacter::LateUpdate() {
  if (invulnerableFrames <= 0) return;
  --invulnerableFrames;  // also while paused
  HandDownFactor();
}

void PlayerCharacter::Collide() {
  BulletManager& bullets = BulletManager::Instance();
  bullets.ForEach([&](Bullet& shot) {
    if (shot.kind != BULLET_ENEMY || shot.removeFlag) return;
    if (!SegmentHitsCircle(shot.prevPosition, shot.position, position, shot.radius, radius))
      return;
    ++hitCount;
    PostCue(Cue::kShipHit);
    HandDownFactor();
    shot.removeFlag = true;
    // Every other shot is flagged here too, so a frame counts one hit at most.
    bullets.ExplodeAll();
    invulnerableFrames = 60;
    HandDownFactor();  // frozen from here on, in the rest of this frame too
    if (EnemyCharacter* enemy = CharacterManager::Instance().enemy.get()) enemy->OnPlayerHit();
  });
}

double PlayerCharacter::FactorAfterHits(int hits) {
  double factor = 1.0;
  // Stopping once below the floor gives the same result for any count.
  for (int i = 0; i < hits && factor >= 0.1; ++i) factor *= 0.95;
  return factor < 0.1 ? 0.1 : factor;
}

double PlayerCharacter::BulletSpeedFactor() const {
  return invulnerableFrames > 0 ? 0.0 : FactorAfterHits(hitCount);
}

void PlayerCharacter::SetHits(int hits) {
  hitCount = hits;
  HandDownFactor();
}

void PlayerCharacter::SetInvulnerableFrames(int frames) {
  invulnerableFrames = frames;
  HandDownFactor();
}

void PlayerCharacter::HandDownFactor() {
  Session::Instance().ship.factor = BulletSpeedFactor();
}

}  // namespace pravonel
