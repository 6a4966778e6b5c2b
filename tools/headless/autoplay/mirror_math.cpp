/*
 * Plane geometry for mirrors and shots: a mirror is a segment centred on a point and square to its
 * angle, and positions are split along and across a unit direction.
 */
#include "tools/headless/autoplay/mirror_math.h"

#include <cmath>

namespace pravonel::autoplay {

// With angle 0 at (100, 100) the ends are (100, 124) and (100, 76).
Segment MirrorSegment(Vec2 at, double angle) {
  const double degrees = angle / kPi * 180.0;
  const double a1 = (degrees + 90.0) * kDegToRad, a2 = (degrees - 90.0) * kDegToRad;
  return Segment(at.x + kMirrorHalfLength * std::cos(a1), at.y + kMirrorHalfLength * std::sin(a1),
                 at.x + kMirrorHalfLength * std::cos(a2), at.y + kMirrorHalfLength * std::sin(a2));
}

bool Catches(const Segment& mirror, Vec2 prev, Vec2 pos, double radius, bool swept) {
  if (swept) return SegmentsIntersect(mirror, Segment(prev.x, prev.y, pos.x, pos.y));
  return SegmentHitsCircle(mirror, pos, 0.0, radius);
}

// For a swept shot this needs a path that crosses the mirror, so Catches comes first.
Vec2 ReflectionStart(const Segment& mirror, Vec2 prev, Vec2 pos, bool swept) {
  if (!swept) return pos;
  return mirror.IntersectionPoint(Segment(prev.x, prev.y, pos.x, pos.y));
}

Vec2 Direction(double angle) { return {std::cos(angle), std::sin(angle)}; }
double AngleOf(Vec2 v) { return std::atan2(v.y, v.x); }
double Distance(Vec2 a, Vec2 b) { return std::hypot(a.x - b.x, a.y - b.y); }

// From (0, 0) along (1, 0), the point (5, 2) gives 2.
double Lateral(Vec2 origin, Vec2 dir, Vec2 p) {
  return (p.x - origin.x) * -dir.y + (p.y - origin.y) * dir.x;
}

double Along(Vec2 origin, Vec2 dir, Vec2 p) {
  return (p.x - origin.x) * dir.x + (p.y - origin.y) * dir.y;
}

}  // namespace pravonel::autoplay
