// What enemies and their shots read of the ship, through the character
// manager: its speed factor and its position.
#pragma once

#include "services/geometry.h"

namespace pravonel {

// The factor enemy shots, shot timers and the patrol multiply by.
double ShipFactor();
Vec2 ShipPosition();

}  // namespace pravonel
