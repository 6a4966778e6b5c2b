#include "services/geometry.h"

#include <cmath>
#include <string>

#include "platform/kit.h"

namespace pravonel {

void Vec2::CentredText(std::string_view text, int font, int right, int left, double py) {
  const std::string bytes(text);
  const int width = KitTextWidth(bytes.c_str(), static_cast<int>(bytes.size()), font);
  // Integer halves, truncated toward zero: a 101-pixel text on 640 starts at 270.
  x = (right - left) / 2 + left - width / 2;
  y = py;
}

double Segment::Length() const { return std::sqrt(Dx() * Dx() + Dy() * Dy()); }

double Segment::Dot(const Segment& other) const { return Dx() * other.Dx() + Dy() * other.Dy(); }

double Segment::SideOf(double px, double py) const {
  return (x2 - x1) * (py - y1) - (px - x1) * (y2 - y1);
}

double Segment::Cross(const Segment& other) const { return Dx() * other.Dy() - other.Dx() * Dy(); }

Vec2 Segment::IntersectionPoint(const Segment& other) const {
  const double qx = other.Dx(), qy = other.Dy();
  const double px = Dx(), py = Dy();
  const double t = ((x1 - other.x1) * qy - qx * (y1 - other.y1)) / (qx * py - px * qy);
  return Vec2(x1 + t * px, y1 + t * py);
}

Segment& Segment::Normalize() {
  const double length = Length();
  *this = Segment(0.0, 0.0, Dx() / length, Dy() / length);
  return *this;
}

Segment Segment::Minus(const Segment& other) const {
  return Segment(0.0, 0.0, Dx() - other.Dx(), Dy() - other.Dy());
}

Segment Segment::Plus(const Segment& other) const {
  return Segment(0.0, 0.0, Dx() + other.Dx(), Dy() + other.Dy());
}

Segment Segment::Scaled(double k) const { return Segment(0.0, 0.0, k * Dx(), k * Dy()); }

bool PointInRect(Vec2 topLeft, Vec2 size, Vec2 point) {
  const double x = topLeft.x, y = topLeft.y, w = size.x, h = size.y;
  const Segment edges[4] = {Segment(x, y, x + w, y), Segment(x + w, y, x + w, y + h),
                            Segment(x + w, y + h, x, y + h), Segment(x, y + h, x, y)};
  for (const Segment& edge : edges)
    if (!(edge.SideOf(point.x, point.y) >= 0.0)) return false;  // NaN is outside too
  return true;
}

namespace {

// True when the segment surely stays out of reach of the circle: its end is
// farther from the centre than the segment's length (bounded by |dx| + |dy|)
// and both radii (their sum bounds sqrt(r1^2 + r2^2)) with a pixel to spare,
// far beyond any rounding. Nearly every bullet is this far from the ship and
// the mirror; telling so first costs a few multiplications and a branch that
// always goes the same way, where the exact test below branches as randomly
// as the bullets lie.
bool ClearlyOutOfReach(Vec2 start, Vec2 end, Vec2 centre, double r1, double r2) {
  const double reach = std::fabs(end.x - start.x) + std::fabs(end.y - start.y) + std::fabs(r1) +
                       std::fabs(r2) + 1.0;
  const double ex = end.x - centre.x, ey = end.y - centre.y;
  return ex * ex + ey * ey > reach * reach;  // false for NaN: the exact test decides
}

}  // namespace

bool SegmentHitsCircle(Vec2 start, Vec2 end, Vec2 centre, double r1, double r2) {
  if (ClearlyOutOfReach(start, end, centre, r1, r2)) return false;
  const double combined = r1 * r1 + r2 * r2;  // sqrt(r1^2 + r2^2), on purpose
  const double dx = end.x - start.x, dy = end.y - start.y;
  const double lengthSq = dx * dx + dy * dy;
  if (lengthSq == 0.0) {
    const double ex = start.x - centre.x, ey = start.y - centre.y;
    return combined > ex * ex + ey * ey;
  }
  double t = -((start.x - centre.x) * dx + (start.y - centre.y) * dy) / lengthSq;
  if (t < 0.0) t = 0.0;
  if (t > 1.0) t = 1.0;
  const double px = start.x + t * dx - centre.x, py = start.y + t * dy - centre.y;
  return combined > px * px + py * py;
}

bool SegmentHitsCircle(const Segment& segment, Vec2 centre, double r1, double r2) {
  return SegmentHitsCircle(Vec2(segment.x2, segment.y2), Vec2(segment.x1, segment.y1), centre,
                           r1, r2);
}

bool SegmentsIntersect(const Segment& a, const Segment& b) {
  const double px = a.Dx(), py = a.Dy(), qx = b.Dx(), qy = b.Dy();
  const double denominator = px * qy - qx * py;
  const double ox = b.x1 - a.x1, oy = b.y1 - a.y1;
  const double t = (ox * qy - qx * oy) / denominator;
  const double u = (ox * py - px * oy) / denominator;
  // Parallel lines give an infinite or NaN parameter, which fails these tests.
  return t >= 0.0 && t <= 1.0 && u >= 0.0 && u <= 1.0;
}

bool CirclesTouch(Vec2 c1, double r1, Vec2 c2, double r2) {
  const double dx = c2.x - c1.x, dy = c2.y - c1.y;
  return r1 * r1 + r2 * r2 >= dx * dx + dy * dy;  // not (r1 + r2)^2: the game's own rule
}

double ReflectAngle(double x1, double y1, double x2, double y2, double angle) {
  const double theta = std::atan2(y1 - y2, x1 - x2);
  const double normalDegrees = theta / kPi * 180.0 + 90.0;  // truncated constants, as ever
  Segment normal(0.0, 0.0, std::cos(normalDegrees * kDegToRad),
                 std::sin(normalDegrees * kDegToRad));
  normal.Normalize();
  const Segment travel(0.0, 0.0, std::cos(angle), std::sin(angle));
  const double k = travel.Dot(normal);
  const Segment reflected = travel.Minus(normal.Scaled(2.0 * k));
  return std::atan2(reflected.y2, reflected.x2);
}

}  // namespace pravonel
