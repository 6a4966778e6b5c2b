// The mirror as the game computes it: its segment, which shots it catches,
// and the reflection it gives, all with the game's own formulas so that a
// plan made here comes out the same in the game.
#pragma once

#include "services/geometry.h"

namespace pravonel::autoplay {

constexpr double kMirrorHalfLength = 24.0;
constexpr double kReflectedSpeed = 1.5;
constexpr double kReflectedRadius = 3.0;
// A mirror reflects in the 301 frames after the one that placed it.
constexpr int kMirrorFrames = 301;

// The mirror's two end points for a mirror at `at` across `angle`.
Segment MirrorSegment(Vec2 at, double angle);
// A shot of radius `radius` whose last move went from `prev` to `pos`: the
// fast kinds (`swept`) by their path, the others by their disc.
bool Catches(const Segment& mirror, Vec2 prev, Vec2 pos, double radius, bool swept);
// Where a reflected copy of such a shot starts.
Vec2 ReflectionStart(const Segment& mirror, Vec2 prev, Vec2 pos, bool swept);
Vec2 Direction(double angle);
double AngleOf(Vec2 v);
double Distance(Vec2 a, Vec2 b);
// The signed distance of `p` from the line through `origin` along the unit
// vector `dir` (positive to the right of the direction, in screen terms),
// and how far along the line it lies.
double Lateral(Vec2 origin, Vec2 dir, Vec2 p);
double Along(Vec2 origin, Vec2 dir, Vec2 p);

}  // namespace pravonel::autoplay
