// The flight of a reflected bullet: straight on at 1.5 pixels a frame,
// reflected again by a mirror it touches once it is five frames old, until
// it enters the enemy, leaves the screen or the look-ahead ends.
#pragma once

#include <vector>

#include "tools/headless/autoplay/enemy_model.h"
#include "tools/headless/autoplay/forecast.h"

namespace pravonel::autoplay {

struct Pellet {  // a reflected bullet as the flight follows it
  Vec2 pos, prev;
  double angle = 0.0;
  int count = 0;
  double age = 0.0;  // the age its next reflection test will see
};

struct Flight {
  enum class End { Enemy, Absorbed, OffScreen, Horizon };
  End end = End::Horizon;
  int frame = 0;           // the frame ahead in which it ended
  Pellet last;             // its state then
  int lastReflection = 0;  // the frame of its last reflection (0: none in the flight)
  int fifthAt = 0;         // the frame it was reflected a fifth time (0: not in the flight)
  std::vector<Vec2> path;  // path[i]: after the move of frame from + i

  bool Hits() const { return end == End::Enemy; }
};

// `pellet` is on the field at the start of frame `from` and moves first then.
Flight Fly(Pellet pellet, int from, const std::vector<MirrorSpan>& mirrors,
           const EnemyModel& enemy, int horizon);
// The reflected copy of a forecast shot that a mirror takes in frame `k`.
Pellet ReflectionOf(const Track& track, int k, const Segment& mirror);

}  // namespace pravonel::autoplay
