#include "characters/character_manager.h"

#include <cmath>

#include "objects/object_manager.h"

namespace pravonel {

CharacterManager*& CharacterManager::InstanceSlot() {
  static CharacterManager* slot = nullptr;
  return slot;
}

CharacterManager& CharacterManager::Instance() { return LazyInstance(InstanceSlot()); }

CharacterManager::CharacterManager() : player(std::make_unique<PlayerCharacter>()) {}

// The characters go; their drawables are left to the object manager.
CharacterManager::~CharacterManager() = default;

void CharacterManager::Reset() {
  ObjectManager& objects = ObjectManager::Instance();
  if (player && player->graph) objects.Remove(player->graph);
  if (enemy && enemy->graph) objects.Remove(enemy->graph);
  player.reset();
  enemy.reset();
  player = std::make_unique<PlayerCharacter>();
}

double CharacterManager::AngleToPlayer(Vec2 from) const {
  return std::atan2(player->position.y - from.y, player->position.x - from.x);
}

std::unique_ptr<EnemyCharacter> CharacterManager::ReleaseEnemy(const EnemyCharacter* form) {
  if (enemy.get() != form) return nullptr;
  return std::move(enemy);
}

}  // namespace pravonel
