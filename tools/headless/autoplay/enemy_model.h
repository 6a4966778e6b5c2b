// Where the enemy form will be in the coming frames (its entry, and the
// stage-3 patrol), and whether a point lies in its hit shape.
#pragma once

#include <vector>

#include "tools/headless/autoplay/world.h"

namespace pravonel::autoplay {

class EnemyModel {
 public:
  // Predicts `horizon` frames ahead at the factors the world implies.
  EnemyModel(const World& world, int horizon);

  bool Present() const { return present_; }
  int Stage() const { return state_.Stage(); }
  // Its position after its move in the frame `k` ahead (0: now); the last
  // predicted one beyond the horizon.
  Vec2 At(int k) const;
  // Whether a reflected bullet at `p` is inside the hit shape of the enemy
  // standing at `enemy`.
  bool InShape(Vec2 enemy, Vec2 p) const;
  // How far the hit shape reaches from the enemy's position, roughly.
  double Reach() const;

 private:
  bool present_ = false;
  EnemyState state_;
  std::vector<Vec2> path_;
};

}  // namespace pravonel::autoplay
