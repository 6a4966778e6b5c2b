/*
 * Plays the enemy's own movement ahead once, in the constructor, and keeps one position per frame.
 * At then only looks a frame up, and InShape tests a point against the hit shape put at whatever
 * position the caller passes, usually one from At. Without an enemy the path stays empty, so
 * callers ask Present first where that matters.
 */
#include "tools/headless/autoplay/enemy_model.h"

#include <algorithm>
#include <cmath>

#include "tools/headless/autoplay/mirror_math.h"

namespace pravonel::autoplay {
namespace {

// How long each stage's form keeps entering, by the stage clock.
double EntryFrames(int stage) { return stage == 1 ? 90.0 : stage == 2 ? 150.0 : 225.0; }

// One frame of the form's move, as the game makes it.
void MoveOnce(EnemyState& s, double factor) {
  // The entry runs straight down at full speed, without the factor. After it the forms of stages 1
  // and 2 stand still.
  if (s.age < EntryFrames(s.Stage())) {
    s.pos.x += s.speed * std::cos(kHalfPi);
    s.pos.y += s.speed * std::sin(kHalfPi);
    return;
  }
  if (s.Stage() != 3) return;
  const double step = s.speed / 5.0 * factor;
  if (s.patrol == 0) {
    s.pos.x += step * std::cos(0.0);
    s.pos.y += step * std::sin(0.0);
    // The turn comes after the step that passes the limit. With a step of 1, x goes from 499.8 to
    // 500.8 and is back at 499.8 a frame later.
    if (s.pos.x > 500.0) s.patrol = 1;
  } else {
    s.pos.x += step * std::cos(kPi);
    s.pos.y += step * std::sin(kPi);
    if (s.pos.x < 140.0) s.patrol = 0;
  }
}

}  // namespace

EnemyModel::EnemyModel(const World& world, int horizon) {
  if (!world.enemy) return;
  present_ = true;
  state_ = *world.enemy;
  EnemyState s = state_;
  path_.reserve(static_cast<std::size_t>(horizon) + 1);  // one block a frame, not a doubling run
  path_.push_back(s.pos);
  for (int k = 1; k <= horizon; ++k) {
    MoveOnce(s, world.UpdateFactor(k));
    s.age += 1.0;
    path_.push_back(s.pos);
  }
}

Vec2 EnemyModel::At(int k) const {
  if (path_.empty()) return state_.pos;
  // A negative frame reads as now and a late one as the last: with a horizon of 800, frame 900
  // gives path_[800].
  return path_[std::clamp<std::size_t>(static_cast<std::size_t>(std::max(k, 0)), 0,
                                       path_.size() - 1)];
}

bool EnemyModel::InShape(Vec2 enemy, Vec2 p) const {
  switch (Stage()) {
    case 1: return PointInRect(Vec2(enemy.x - 200.0, enemy.y - 60.0), state_.size, p);
    case 2: return CirclesTouch(enemy, state_.centre.x, p, kReflectedRadius);
    default: break;
  }
  const double x = enemy.x, y = enemy.y, cx = state_.centre.x, cy = state_.centre.y;
  // The edges run top, right, bottom, left, so the inside is on the same side of all four.
  // Reversing one would shut out points that belong inside; a point exactly on an edge counts as
  // inside.
  const Segment edges[4] = {Segment(x, y - cy, x + cx, y), Segment(x + cx, y, x, y + cy),
                            Segment(x, y + cy, x - cx, y), Segment(x - cx, y, x, y - cy)};
  for (const Segment& edge : edges)
    if (edge.SideOf(p.x, p.y) < 0.0) return false;
  return true;
}

double EnemyModel::Reach() const { return Stage() == 1 ? 60.0 : 100.0; }

}  // namespace pravonel::autoplay
