// Catching an enemy shot with a mirror laid along its path: the shot is
// reflected at the mirror's far end and its reflection runs along the whole
// mirror, reflected again every five frames, so it leaves with five or more
// reflections, still going the shot's way.
#pragma once

#include <optional>

#include "tools/headless/autoplay/situation.h"

namespace pravonel::autoplay {

struct CaptureResult {
  bool ok = false;
  int reflectFrame = 0;  // the frame ahead the shot is taken
  Pellet pellet;         // its reflection then
  Flight flight;         // the reflection's run along the mirror and on
};

// Frames the ship needs to cover `reach` pixels and settle on the spot.
int ArrivalFrames(double reach);

// The shot's direction where it will meet a mirror at `station` (a homing
// bomb heads for the ship standing there).
Vec2 PathDirection(const Shot& shot, Vec2 station);
// The mirror along the shot's path, as a pointer position for a ship at
// `station`, and the angle that pointer really gives.
double CaptureAngle(const Shot& shot, Vec2 station);
// What a mirror released in frame `release` at `station` along the shot's
// path would give.
CaptureResult TryCapture(const Situation& s, const Shot& shot, Vec2 station, int release);

struct CapturePlan {
  const void* shot = nullptr;
  ShotKind kind = ShotKind::Plain;
  Vec2 station;   // where the ship lays the mirror
  Vec2 dir;       // the shot's path there
  double score = 0.0;  // frames until the enemy is expected to be hit
};

// Frames until the enemy is hit if the ship lays the mirror along the shot's
// path at `station`, released in frame `release`, flips the catch there and
// sends it home; none when that cannot work.
std::optional<double> ScoreCapture(const Situation& s, const Shot& shot, Vec2 station,
                                   int release);
// The best shot to catch from where the ship is now, if any.
std::optional<CapturePlan> BestCapture(const Situation& s);

}  // namespace pravonel::autoplay
