// Stage 1: one wide enemy in three forms. Each form adds a pattern to those
// of the form before: an aimed shot, a sweeping pair, a falling curtain.
#pragma once

#include "characters/enemy_character.h"

namespace pravonel {

class Enemy1Character : public EnemyCharacter {
 public:
  // Down at `speed` while the stage is younger than 90 frames, then still.
  void Move() override;

 protected:
  using EnemyCharacter::EnemyCharacter;
  // The closed rectangle of the picture (fixed offsets 200 and 60).
  bool InHitShape(const Bullet& bullet) const override;
  void AimedShot(double& timer, double period);
  void SweepingPair(double& timer, double period, int& sweepStep);
  void Curtain(double& timer, double period);
};

class Enemy1aCharacter : public Enemy1Character {
 public:
  PRAVONEL_COPIED_AS(Enemy1aCharacter, Character)
  Enemy1aCharacter();
  void Attack() override;
  void LateUpdate() override { AdvanceClocks(timerA); }
  std::unique_ptr<EnemyCharacter> MakeSuccessor() const override;

  double timerA = -90.0, periodA = 45.0;
};

class Enemy1bCharacter : public Enemy1Character {
 public:
  PRAVONEL_COPIED_AS(Enemy1bCharacter, Character)
  explicit Enemy1bCharacter(const EnemyCharacter* previous);
  void Attack() override;
  void LateUpdate() override { AdvanceClocks(timerA, timerB); }
  std::unique_ptr<EnemyCharacter> MakeSuccessor() const override;

  double timerA = -120.0, periodA = 45.0;
  double timerB = -120.0, periodB = 20.0;
  int sweepStep = 0;  // grows without bound; the directions repeat every 36 pairs
};

class Enemy1cCharacter : public Enemy1Character {
 public:
  PRAVONEL_COPIED_AS(Enemy1cCharacter, Character)
  explicit Enemy1cCharacter(const EnemyCharacter* previous);
  void Attack() override;
  void LateUpdate() override { AdvanceClocks(timerA, timerB, timerC); }
  // The end of stage 1: debris over the whole picture, then stage 2.
  std::unique_ptr<EnemyCharacter> MakeSuccessor() const override;
  void ScatterRemains() override;

  double timerA = -120.0, periodA = 45.0;
  double timerB = -120.0, periodB = 20.0;
  double timerC = -120.0, periodC = 120.0;
  int sweepStep = 0;
};

}  // namespace pravonel
