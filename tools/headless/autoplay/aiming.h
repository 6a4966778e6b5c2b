// Turning the ship with the pointer: the pointer position (kept inside the
// window, as a person's would be) that gives the mirror a wanted angle, and
// the angle a pointer position really gives.
#pragma once

#include "services/geometry.h"

namespace pravonel::autoplay {

struct Pointer {
  int x = 0, y = 0;
};

// The in-window pointer farthest from the ship along `angle` or against it
// (a mirror lies the same way for both).
Pointer AimPointer(Vec2 ship, double angle);
// The aim the ship takes when it stands at `ship` facing `pointer`.
double AimAngle(Vec2 ship, Pointer pointer);
// The mirror angle that sends a bullet travelling along `in` off along `out`
// (both unit vectors): the mirror's normal halves the turn.
double FlipAngle(Vec2 in, Vec2 out);
// A mirror angle that lies along `dir`: the aim is across it.
double AlongAngle(Vec2 dir);

}  // namespace pravonel::autoplay
