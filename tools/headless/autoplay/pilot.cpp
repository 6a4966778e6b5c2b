/*
 * Picks the ship's next move by playing whole courses forward with StepShip and asking the
 * forecast when each would first be hit. Choose tries the direct way to the goal first and falls
 * back on a set of two-part courses if that way is hit. Just the first move of the winning course
 * is returned, so the choice is made afresh from the ship's new place. Pilot keeps a reference to
 * the forecast, which must outlive it.
 */
#include "tools/headless/autoplay/pilot.h"

#include <climits>
#include <cmath>

#include "tools/headless/autoplay/mirror_math.h"

namespace pravonel::autoplay {
namespace {

constexpr double kMargin = 1.5;    // pixels to spare from every shot when possible
constexpr int kHolds[] = {1, 3, 6, 12};

// Stay has no slow twin, since speed means nothing there: 9 full-speed moves and 8 slow ones make
// 17.
std::vector<Move> AllMoves() {
  std::vector<Move> moves;
  for (Dir dir : kDirs) {
    moves.push_back({dir, false});
    if (dir != Dir::Stay) moves.push_back({dir, true});
  }
  return moves;
}

const std::vector<Move>& Moves() {
  static const std::vector<Move> moves = AllMoves();
  return moves;
}

// Holds `first` for `hold` frames, then `then` for the rest.
std::vector<Vec2> TwoPhase(Vec2 ship, Move first, int hold, Move then, int frames) {
  std::vector<Vec2> path;
  for (int k = 0; k < frames; ++k) {
    ship = StepShip(ship, k < hold ? first : then);
    path.push_back(ship);
  }
  return path;
}

}  // namespace

Vec2 Goal::Nearest(Vec2 p) const {
  if (slide.x == 0.0 && slide.y == 0.0) return target;
  // This is a distance in pixels only because slide is a unit vector; clamping it keeps the answer
  // on the stretch.
  double t = Along(target, slide, p);
  t = t < slideMin ? slideMin : t > slideMax ? slideMax : t;
  return Vec2(target.x + slide.x * t, target.y + slide.y * t);
}

double Goal::DistanceFrom(Vec2 p) const { return Distance(p, Nearest(p)); }

Move Toward(Vec2 ship, const Goal& goal) {
  Move best;
  double bestDistance = goal.DistanceFrom(ship);
  if (bestDistance <= goal.tolerance) return best;
  for (const Move& move : Moves()) {
    const double d = goal.DistanceFrom(StepShip(ship, move));
    // A move must gain more than rounding noise, so ties go to the earlier one and the ship stays
    // put when nothing brings it nearer.
    if (d < bestDistance - 1e-9) {
      bestDistance = d;
      best = move;
    }
  }
  return best;
}

std::vector<Vec2> Pilot::Seek(Vec2 ship, const Goal& goal, int frames,
                              std::vector<Move>* moves) const {
  std::vector<Vec2> path;
  for (int k = 0; k < frames; ++k) {
    const Move move = Toward(ship, goal);
    if (moves) moves->push_back(move);
    ship = StepShip(ship, move);
    path.push_back(ship);
  }
  return path;
}

double Pilot::Cost(const std::vector<Vec2>& path, const Goal& goal) const {
  double total = 0.0;
  for (const Vec2& p : path) total += goal.DistanceFrom(p);
  // The mean over the path, not its last distance, so arriving early counts; an empty path would
  // divide by zero.
  return total / static_cast<double>(path.size());
}

bool Pilot::CanHold(Vec2 ship, const Goal& goal, int frames) const {
  std::vector<Vec2> path(static_cast<std::size_t>(frames), ship);
  // With a horizon of 60 and 10 frames held, the goal is followed for the other 50.
  const std::vector<Vec2> rest = Seek(ship, goal, forecast_.Horizon() - frames, nullptr);
  path.insert(path.end(), rest.begin(), rest.end());
  return forecast_.FirstHit(path, kMargin, goal.spared) == INT_MAX;
}

Decision Pilot::Choose(Vec2 ship, const Goal& goal) const {
  const int frames = forecast_.Horizon();
  std::vector<Move> seekMoves;
  const std::vector<Vec2> seek = Seek(ship, goal, frames, &seekMoves);
  // The horizon must be at least 1, or front() would read an empty list.
  if (forecast_.FirstHit(seek, kMargin, goal.spared) == INT_MAX) return {seekMoves.front(), true};
  // Courses of two straight parts; the safest, then the one nearest the goal.
  struct Course {
    Move first;
    std::vector<Vec2> path;
  };
  std::vector<Course> courses{{seekMoves.front(), seek}};
  // 17 first moves, 4 holds and 9 full-speed second moves give 612 courses besides the direct one.
  for (const Move& first : Moves())
    for (int hold : kHolds)
      for (Dir dir : kDirs) courses.push_back({first, TwoPhase(ship, first, hold, {dir, false}, frames)});
  Decision best{seekMoves.front(), false};
  int bestHit = 0;
  double bestCost = 0.0;
  for (double margin : {kMargin, 0.0}) {
    for (const Course& course : courses) {
      const int hit = forecast_.FirstHit(course.path, margin, goal.spared);
      const double cost = Cost(course.path, goal);
      // A later hit wins at any cost: frame 20 beats frame 12. Cost decides between equals, such
      // as two courses with no hit at all.
      if (hit > bestHit || (hit == bestHit && cost < bestCost)) {
        bestHit = hit;
        bestCost = cost;
        best = {course.first, hit == INT_MAX};
      }
    }
    if (best.safe) return best;
    // Hits found with the wide margin don't compare with those found with none, so the second pass
    // starts over and replaces the first one's choice.
    bestHit = 0;
  }
  return best;
}

}  // namespace pravonel::autoplay
