// Holds the ship and the current enemy form (at most one at a time).
#pragma once

#include <memory>

#include "services/world_parts.h"
#include "characters/enemy_character.h"
#include "characters/player_character.h"

namespace pravonel {

class CharacterManager {
 public:
  static CharacterManager& Instance();
  static CharacterManager*& InstanceSlot();
  static bool Exists() { return InstanceSlot() != nullptr; }
  ~CharacterManager();
  // Its part of a copied world: the ship and the form copied.
  std::unique_ptr<CharacterManager> Copy(Relocation& moved) const;
  void Relink(const Relocation& moved);

  // A fresh ship without a drawable and no enemy; the old ones go with
  // their drawables.
  void Reset();
  // The direction from a point to the ship.
  double AngleToPlayer(Vec2 from) const;
  // Hands the current form over to the caller, who ends it (a defeat).
  std::unique_ptr<EnemyCharacter> ReleaseEnemy(const EnemyCharacter* form);

  std::unique_ptr<PlayerCharacter> player;
  std::unique_ptr<EnemyCharacter> enemy;  // none before the stage and after the clear

 private:
  template <class T>
  friend T& WorldPart(T*&);
  CharacterManager();
  struct Empty {};
  explicit CharacterManager(Empty) {}
};

}  // namespace pravonel
