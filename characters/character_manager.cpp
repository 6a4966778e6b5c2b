/*
 * Owns the ship and the enemy form, and copies, relinks, resets or hands them over. Copying a
 * world takes two passes: Copy duplicates the characters and notes the new addresses, then Relink
 * moves their pointers to the copies.
 */
#include "characters/character_manager.h"

#include <cmath>

#include "objects/object_manager.h"

namespace pravonel {

CharacterManager*& CharacterManager::InstanceSlot() {
  static CharacterManager* slot = nullptr;
  return slot;
}

CharacterManager& CharacterManager::Instance() { return WorldPart(InstanceSlot()); }

CharacterManager::CharacterManager() : player(std::make_unique<PlayerCharacter>()) {}

// The characters go; their drawables are left to the object manager.
CharacterManager::~CharacterManager() = default;

namespace {

template <class T>
std::unique_ptr<T> CopyOf(const std::unique_ptr<T>& character, Relocation& moved) {
  // No enemy form is a normal state and copies as none.
  if (!character) return nullptr;
  return std::unique_ptr<T>(static_cast<T*>(character->Copy(moved).release()));
}

}  // namespace

std::unique_ptr<CharacterManager> CharacterManager::Copy(Relocation& moved) const {
  // The Empty constructor makes no ship, as the copied one is put in next.
  std::unique_ptr<CharacterManager> copy(new CharacterManager(Empty{}));
  moved.Note(this, copy.get());
  copy->player = CopyOf(player, moved);
  copy->enemy = CopyOf(enemy, moved);
  return copy;
}

void CharacterManager::Relink(const Relocation& moved) {
  if (player) player->Relink(moved);
  if (enemy) enemy->Relink(moved);
}

void CharacterManager::Reset() {
  // Drawables go first: they are reached through the characters, whose destructors leave them
  // behind.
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
  // A form that is no longer the current one gets nothing and leaves the current one in place.
  if (enemy.get() != form) return nullptr;
  return std::move(enemy);
}

}  // namespace pravonel
