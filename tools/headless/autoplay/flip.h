// Turning a bullet reflected five times or more back at the enemy with one
// more mirror, laid across its path where the ship stands.
#pragma once

#include <optional>

#include "tools/headless/autoplay/aiming.h"
#include "tools/headless/autoplay/situation.h"

namespace pravonel::autoplay {

struct FlipPlan {
  Pointer pointer;  // the aim while the left button is pressed now
  Flight flight;    // the bullet's flight from the next frame on
};

// A mirror pressed now at `ship` and released next frame that sends
// `pellet` into the enemy; the earliest such hit.
std::optional<FlipPlan> SolveFlip(const Situation& s, const Pellet& pellet, Vec2 ship);

}  // namespace pravonel::autoplay
