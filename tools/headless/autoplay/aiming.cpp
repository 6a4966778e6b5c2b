/*
 * Turns a wanted angle into a whole-pixel pointer position and back again. The mirror lies across
 * the ship's aim, so FlipAngle and AlongAngle give aims, AimPointer finds a pointer for one, and
 * AimAngle tells the angle which that rounded pointer really yields.
 */
#include "tools/headless/autoplay/aiming.h"

#include <cmath>

#include "tools/headless/autoplay/mirror_math.h"

namespace pravonel::autoplay {
namespace {

constexpr double kMaxReach = 400.0;

// How far from `ship` along `dir` the pointer can go inside the window.
double Room(Vec2 ship, Vec2 dir) {
  double room = kMaxReach;
  if (dir.x > 1e-9) room = std::fmin(room, (639.0 - ship.x) / dir.x);
  if (dir.x < -1e-9) room = std::fmin(room, (0.0 - ship.x) / dir.x);
  if (dir.y > 1e-9) room = std::fmin(room, (479.0 - ship.y) / dir.y);
  if (dir.y < -1e-9) room = std::fmin(room, (0.0 - ship.y) / dir.y);
  return room;
}

}  // namespace

// A far pointer loses less of the angle to pixel rounding. From (320, 400) aiming straight down
// there are 79 pixels of room, straight up 400, so the pointer goes to (320, 0).
Pointer AimPointer(Vec2 ship, double angle) {
  Vec2 dir = Direction(angle);
  double room = Room(ship, dir);
  const Vec2 back(-dir.x, -dir.y);
  const double backRoom = Room(ship, back);
  if (backRoom > room) {
    dir = back;
    room = backRoom;
  }
  return {static_cast<int>(std::lround(ship.x + dir.x * room)),
          static_cast<int>(std::lround(ship.y + dir.y * room))};
}

double AimAngle(Vec2 ship, Pointer pointer) {
  return std::atan2(pointer.y - ship.y, pointer.x - ship.x);
}

double FlipAngle(Vec2 in, Vec2 out) { return AngleOf(Vec2(in.x - out.x, in.y - out.y)); }

double AlongAngle(Vec2 dir) { return AngleOf(dir) + kHalfPi; }

}  // namespace pravonel::autoplay
