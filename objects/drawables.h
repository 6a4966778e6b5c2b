// The drawables of the moving things: the ship, the enemy form and every
// bullet. Each follows its owner by reading the owner's position anew every
// frame; the owner moves, never the drawable.
#pragma once

#include "objects/object.h"

namespace pravonel {

// The ship, turned by the ship's aim (the base draw).
class PlayerCharacterObject : public Object {
 public:
  PlayerCharacterObject();
  PRAVONEL_COPIED_AS(PlayerCharacterObject, Object)
};

// An enemy form, never turned.
class EnemyCharacterObject : public Object {
 public:
  EnemyCharacterObject() { layer = -2; }
  void Draw() const override;
  PRAVONEL_COPIED_AS(EnemyCharacterObject, Object)
};

// A bullet, drawn twice: once normally and once added onto the screen, so it
// glows. Its angle is a copy the bullet writes, not a live link.
class BulletGraphObject : public Object {
 public:
  BulletGraphObject() { layer = 1; }
  void Draw() const override;
  PRAVONEL_COPIED_AS(BulletGraphObject, Object)
};

// The homing bomb's glow draw, always turned toward the ship.
class HomingBulletGraphObject : public Object {
 public:
  HomingBulletGraphObject() { layer = 1; }
  void Draw() const override;
  PRAVONEL_COPIED_AS(HomingBulletGraphObject, Object)
};

}  // namespace pravonel
