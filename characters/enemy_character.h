// What all nine enemy forms share: the stage clock, the damage rule (only
// bullets reflected five times or more hurt), the defeat and the hand-over
// to the next form, and the making of the form's drawable.
#pragma once

#include <memory>

#include "characters/character.h"
#include "services/session.h"

namespace pravonel {

class Bullet;

class EnemyCharacter : public Character {
 public:
  // Every unflagged reflected bullet in the hit shape is absorbed; those
  // reflected five times or more count a hit. Several can hit in a frame.
  void Collide() override;
  // A form that was hit hands over to its successor and ends.
  void CheckDefeat() override;
  // Every shot on screen explodes, the last form of a stage leaves its
  // remains, and the successor takes over; after the last form of all the
  // game is cleared.
  void OnDefeated() override;

  double age = 0.0;  // frames since the stage's first form was made

  // The form that follows this one, made as its defeat makes it; none after
  // the last.
  std::unique_ptr<EnemyCharacter> Successor() const { return MakeSuccessor(); }

 protected:
  EnemyCharacter() = default;
  // A successor takes over the form it replaces: place, size, speed, clock.
  explicit EnemyCharacter(const EnemyCharacter* previous);

  virtual bool InHitShape(const Bullet& bullet) const = 0;
  // The next form, which takes over from this one; none after the last.
  virtual std::unique_ptr<EnemyCharacter> MakeSuccessor() const { return nullptr; }
  // Debris where a stage's last form stood; the other forms leave none.
  virtual void ScatterRemains() {}
  // The form's drawable, waiting to join the drawn list at the end of the update.
  void MakeGraph(int image);
  // Shot timers grow by the ship's factor, then the stage clock by one.
  template <class... Timers>
  void AdvanceClocks(Timers&... timers) {
    ((timers += ShipFactor()), ...);
    age += 1.0;
  }
  // One debris particle at `at`, flying away from the form's position.
  void ScatterDebris(Vec2 at);
};

}  // namespace pravonel
