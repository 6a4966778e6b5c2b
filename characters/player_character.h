// The player's ship. It cannot shoot: it moves, aims at the pointer and
// places the mirror. Each hit freezes enemy fire for 60 frames and slows
// it for good.
#pragma once

#include "characters/character.h"

namespace pravonel {

class PlayerCharacter : public Character {
 public:
  PlayerCharacter();
  void Move() override;
  // A left release places a new mirror in place of the old.
  void HandleInput() override;
  void LateUpdate() override;
  // Hit by an enemy shot whose last move passed too close.
  void Collide() override;
  // 0.95 per hit, never below 0.1, and 0 while frozen after a hit.
  double BulletSpeedFactor() const override;

  int invulnerableFrames = 0;

 private:
  void Step(double step);
  void KeepOnScreen();
};

}  // namespace pravonel
