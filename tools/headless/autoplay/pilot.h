// Flying the ship: each frame, the move that keeps it clear of every shot
// the forecast sees coming while bringing it as near as it can to where
// the plan wants it.
#pragma once

#include <vector>

#include "tools/headless/autoplay/forecast.h"
#include "tools/headless/autoplay/ship_model.h"

namespace pravonel::autoplay {

// Where the plan wants the ship: a point, or any point of a stretch of line.
struct Goal {
  Vec2 target;
  Vec2 slide;          // unit direction of the stretch; zero for a point
  double slideMin = 0.0, slideMax = 0.0;
  double tolerance = 2.0;  // near enough
  const void* spared = nullptr;  // a shot the mirror about to be laid will take

  Vec2 Nearest(Vec2 p) const;  // the place of the goal nearest `p`
  double DistanceFrom(Vec2 p) const;
  bool Reached(Vec2 p) const { return DistanceFrom(p) <= tolerance; }
};

struct Decision {
  Move move;
  bool safe = true;  // no hit foreseen on the chosen course
};

class Pilot {
 public:
  explicit Pilot(const Forecast& forecast) : forecast_(forecast) {}
  Decision Choose(Vec2 ship, const Goal& goal) const;
  // Whether standing still for `frames` frames, then following the goal,
  // is safe.
  bool CanHold(Vec2 ship, const Goal& goal, int frames) const;

 private:
  std::vector<Vec2> Seek(Vec2 ship, const Goal& goal, int frames, std::vector<Move>* moves) const;
  double Cost(const std::vector<Vec2>& path, const Goal& goal) const;

  const Forecast& forecast_;
};

// The move that brings `ship` nearest the goal in one frame.
Move Toward(Vec2 ship, const Goal& goal);

}  // namespace pravonel::autoplay
