// A character is the player's ship or one form of an enemy. The stage
// scene drives every character through fixed calls each frame.
#pragma once

#include <memory>

#include "services/copied.h"
#include "services/geometry.h"

namespace pravonel {

class Object;

class Character {
 public:
  Character() = default;
  Character& operator=(const Character&) = delete;
  // Releases only the character; its drawable is removed separately.
  virtual ~Character() = default;

  // A copy for a copied world, and its pointers moved to the copies.
  virtual std::unique_ptr<Character> Copy(Relocation& moved) const = 0;
  virtual void Relink(const Relocation& moved) { graph = moved.Of(graph); }

  virtual void Move() {}
  virtual void HandleInput() {}
  virtual void Attack() {}
  virtual void LateUpdate() {}
  virtual void Collide() {}
  virtual void CheckDefeat() {}
  virtual void OnDefeated() {}
  virtual void OnPlayerHit() {}
  virtual double BulletSpeedFactor() const { return 0.0; }
  virtual int PatrolDirection() const { return 0; }

  Vec2 position;
  Vec2 size;           // the picture's size
  Vec2 centre;         // picture point placed on `position`; stage 2 and 3 hit shapes too
  double speed = 0.0;  // pixels per frame
  double angle = 0.0;  // the ship's aim, also its draw angle
  double radius = 0.0; // the ship's hit radius
  Object* graph = nullptr;  // owned by the object manager
  int hitCount = 0;    // ship: times hit; enemy form: hits by five-times-reflected bullets

 protected:
  // For a copied world only.
  Character(const Character&) = default;
};

}  // namespace pravonel
