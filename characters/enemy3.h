// Stage 3: a diamond-shaped enemy in three forms that patrols left and
// right: radial bursts, then twin homing bombs, then a swaying stream.
#pragma once

#include "characters/enemy_character.h"

namespace pravonel {

class Enemy3Character : public EnemyCharacter {
 public:
  // Down while the stage is younger than 225 frames, then a patrol between
  // x 140 and 500 at speed / 5 x the ship's factor.
  void Move() override;
  int PatrolDirection() const override { return patrolDirection; }

  int patrolDirection = 0;  // 0 moving right, 1 moving left

 protected:
  Enemy3Character() = default;
  // A successor also keeps the patrol direction.
  explicit Enemy3Character(const EnemyCharacter* previous);
  // The diamond with corners `centre` away above, right, below and left;
  // points on an edge count as inside.
  bool InHitShape(const Bullet& bullet) const override;
  void RadialBurst(double& timer, double period, int shots);
  void TwinBombs(double& timer, double period);
};

class Enemy3aCharacter : public Enemy3Character {
 public:
  PRAVONEL_COPIED_AS(Enemy3aCharacter, Character)
  Enemy3aCharacter();
  void Attack() override { RadialBurst(timerA, periodA, 8); }
  void LateUpdate() override { AdvanceClocks(timerA); }
  std::unique_ptr<EnemyCharacter> MakeSuccessor() const override;

  double timerA = -225.0, periodA = 45.0;
};

class Enemy3bCharacter : public Enemy3Character {
 public:
  PRAVONEL_COPIED_AS(Enemy3bCharacter, Character)
  explicit Enemy3bCharacter(const EnemyCharacter* previous);
  void Attack() override;
  void LateUpdate() override { AdvanceClocks(timerA, timerB); }
  std::unique_ptr<EnemyCharacter> MakeSuccessor() const override;

  double timerA = -120.0, periodA = 45.0;
  double timerB = -120.0, periodB = 250.0;
};

class Enemy3cCharacter : public Enemy3Character {
 public:
  PRAVONEL_COPIED_AS(Enemy3cCharacter, Character)
  explicit Enemy3cCharacter(const EnemyCharacter* previous);
  void Attack() override;
  void LateUpdate() override { AdvanceClocks(timerA, timerB, timerC); }
  // A hit on the ship abandons the running stream; the next aims afresh.
  void OnPlayerHit() override;
  // The game clear: debris over the diamond and no successor.
  void ScatterRemains() override;

  double timerA = -120.0, periodA = 120.0;
  double timerB = -120.0, periodB = 250.0;
  double timerC = -120.0, periodC = 3.0;
  int swayStep = 0;
  double aimDegrees = 0.0;  // set at step 0, before it is first read

 private:
  void SwayStream();
};

// The offset in degrees added to the aim at sway steps 1 to 55: swings out
// to the positive side, back through 0 to the negative side, wider each time.
extern const int kSwayTable[56];

}  // namespace pravonel
