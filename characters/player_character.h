// The player's ship. It cannot shoot: it moves, aims at the pointer and
// places the mirror. Each hit freezes enemy fire for 60 frames and slows
// it for good.
#pragma once

#include "characters/character.h"

namespace pravonel {

// The ship hands its position and speed factor down to the session, where
// enemies, shots and drawables read them; the factor is worked out again
// only when a hit or the end of a freeze changes it.
class PlayerCharacter : public Character {
 public:
  PRAVONEL_COPIED_AS(PlayerCharacter, Character)
  PlayerCharacter();
  ~PlayerCharacter() override;
  void Move() override;
  // A left release places a new mirror in place of the old.
  void HandleInput() override;
  void LateUpdate() override;
  // Hit by an enemy shot whose last move passed too close.
  void Collide() override;
  // The factor after `hits` hits: 0.95 per hit, never below 0.1.
  static double FactorAfterHits(int hits);
  // That factor, or 0 while frozen after a hit.
  double BulletSpeedFactor() const override;

  int InvulnerableFrames() const { return invulnerableFrames; }
  // Set-ups (tests, tools) change the hit count and the freeze through
  // these, so the factor handed down follows.
  void SetHits(int hits);
  void SetInvulnerableFrames(int frames);

 private:
  void Step(double step);
  void KeepOnScreen();
  void HandDownFactor();

  int invulnerableFrames = 0;
};

}  // namespace pravonel
