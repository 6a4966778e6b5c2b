// Stage 2: a round enemy in three forms: homing bombs, then rings of darts,
// then rings of shots circling an invisible anchor.
#pragma once

#include "bullets/bullet.h"
#include "characters/enemy_character.h"

namespace pravonel {

class Enemy2Character : public EnemyCharacter {
 public:
  // Down at `speed` while the stage is younger than 150 frames, then still.
  void Move() override;

 protected:
  using EnemyCharacter::EnemyCharacter;
  // A circle of radius centre.x, radii combined as the game combines them.
  bool InHitShape(const Bullet& bullet) const override;
  void HomingBomb(double& timer, double period);
  void DartRing(double& timer, double period);
};

class Enemy2aCharacter : public Enemy2Character {
 public:
  PRAVONEL_COPIED_AS(Enemy2aCharacter, Character)
  Enemy2aCharacter();
  void Attack() override { HomingBomb(timerA, periodA); }
  void LateUpdate() override { AdvanceClocks(timerA); }
  std::unique_ptr<EnemyCharacter> MakeSuccessor() const override;

  double timerA = -150.0, periodA = 90.0;
};

class Enemy2bCharacter : public Enemy2Character {
 public:
  PRAVONEL_COPIED_AS(Enemy2bCharacter, Character)
  explicit Enemy2bCharacter(const EnemyCharacter* previous);
  void Attack() override;
  void LateUpdate() override { AdvanceClocks(timerA, timerB); }
  std::unique_ptr<EnemyCharacter> MakeSuccessor() const override;

  double timerA = -120.0, periodA = 120.0;
  double timerB = 0.0, periodB = 300.0;
};

class Enemy2cCharacter : public Enemy2Character {
 public:
  PRAVONEL_COPIED_AS(Enemy2cCharacter, Character)
  explicit Enemy2cCharacter(const EnemyCharacter* previous);
  void Attack() override;
  void LateUpdate() override { AdvanceClocks(timerA, timerB, timerC, timerD); }
  // A hit on the ship abandons the running ring cycle.
  void OnPlayerHit() override;
  // The end of stage 2: debris in arcs, then stage 3.
  std::unique_ptr<EnemyCharacter> MakeSuccessor() const override;
  void ScatterRemains() override;
  void Relink(const Relocation& moved) override {
    Character::Relink(moved);
    anchor = anchor.Relinked(moved);
  }

  double timerA = -120.0, periodA = 120.0;
  double timerB = 0.0, periodB = 300.0;
  double timerC = 1080.0, periodC = 1200.0;
  double timerD = 0.0;
  int ringIndex = 0;
  // The anchor of the current cycle. The bullet manager owns it and may
  // delete it (a hit drops it while it is still pending), so the form holds
  // a link that knows when it is gone.
  BulletRef anchor;

 private:
  void OrbitRings();
};

}  // namespace pravonel
