#include "characters/enemy_character.h"

#include <cmath>
#include <memory>

#include "bullets/bullet_manager.h"
#include "bullets/effects.h"
#include "characters/character_manager.h"
#include "objects/drawables.h"
#include "objects/object_manager.h"
#include "services/cues.h"

namespace pravonel {

EnemyCharacter::EnemyCharacter(const EnemyCharacter* previous) {
  size = previous->size;
  centre = previous->centre;
  position = previous->position;
  speed = previous->speed;
  age = previous->age;
}

void EnemyCharacter::MakeGraph(int image) {
  auto* drawable = ObjectManager::Instance().AddPending(std::make_unique<EnemyCharacterObject>());
  drawable->image = image;
  drawable->ownerPosition = &position;
  drawable->size = size;
  drawable->centre = centre;
  graph = drawable;
}

void EnemyCharacter::Collide() {
  BulletManager::Instance().ForEach([this](Bullet& bullet) {
    if (bullet.kind != BULLET_PLAYER || bullet.removeFlag) return;
    if (!InHitShape(bullet)) return;
    bullet.removeFlag = true;
    if (bullet.ReflectCount() < 5) return;
    ++hitCount;
    PostCue(Cue::kStrike);
  });
}

void EnemyCharacter::CheckDefeat() {
  if (hitCount <= 0) return;
  // Hold this form while its successor takes its place in the manager; it
  // is deleted when this function returns, and nothing touches it after.
  std::unique_ptr<EnemyCharacter> self = CharacterManager::Instance().ReleaseEnemy(this);
  PostCue(Cue::kDefeat);
  OnDefeated();
  if (graph) ObjectManager::Instance().Remove(graph);
}

void EnemyCharacter::OnDefeated() {
  BulletManager::Instance().ExplodeAll();
  ScatterRemains();
  std::unique_ptr<EnemyCharacter> successor = MakeSuccessor();
  // The manager already holds no enemy: without a successor it stays so.
  if (!successor) {
    Session::Instance().clearDue = true;
    return;
  }
  CharacterManager::Instance().enemy = std::move(successor);
}

void EnemyCharacter::ScatterDebris(Vec2 at) {
  auto* particle =
      BulletManager::Instance().AddPending(std::make_unique<DestroyedEnemyBullet>(position));
  particle->position = at;
  // Its picture keeps the angle it was made with; only the flight turns.
  particle->angle = std::atan2(at.y - position.y, at.x - position.x);
}

}  // namespace pravonel
