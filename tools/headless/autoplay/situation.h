// Everything one frame's decisions rest on.
#pragma once

#include <vector>

#include "tools/headless/autoplay/enemy_model.h"
#include "tools/headless/autoplay/flight.h"
#include "tools/headless/autoplay/forecast.h"
#include "tools/headless/autoplay/world.h"

namespace pravonel::autoplay {

struct Situation {
  const World& world;
  const EnemyModel& enemy;
  const Forecast& forecast;
  std::vector<MirrorSpan> mirrors;  // the mirror on the field, over the frames it reflects

  // The mirror on the field when a new one is released in frame `release`:
  // the old one still reflects in that frame.
  std::vector<MirrorSpan> MirrorsUntil(int release) const;
};

// The mirror on the field, as a span of frames ahead.
std::vector<MirrorSpan> CurrentMirror(const World& world);
// A mirror released in frame `release` at `at` across `angle`.
MirrorSpan NewMirror(Vec2 at, double angle, int release);
// A reflected bullet as the flight follows it.
Pellet PelletOf(const Reflected& bullet);

}  // namespace pravonel::autoplay
