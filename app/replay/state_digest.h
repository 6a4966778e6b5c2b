// A fingerprint of the game's state, so a replay can prove it plays the
// game that was recorded: the scene, the ship, the enemy form and every
// bullet's kind, position, angle and age. Reading it changes nothing.
#pragma once

#include <cstdint>

namespace pravonel {

std::uint64_t StateDigest();

}  // namespace pravonel
