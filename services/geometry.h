// Points, segments and the hit tests and reflection built on them. Every
// coordinate is a double in screen pixels, origin top left, y downwards; an
// angle a means the direction (cos a, sin a), so positive angles turn
// clockwise on screen.
#pragma once

#include <string_view>

namespace pravonel {

// The game's own truncated constants; every conversion between degrees and
// radians uses them, which is why reflected angles are off by about 1e-8.
constexpr double kPi = 3.14159265;
constexpr double kDegToRad = 0.0174532925;
constexpr double kHalfPi = 1.570796325;

struct Vec2 {
  double x = 0.0;
  double y = 0.0;

  constexpr Vec2() = default;
  constexpr Vec2(double px, double py) : x(px), y(py) {}

  void Set(double px, double py) { x = px; y = py; }
  void SetX(double px) { x = px; }
  void SetY(double py) { y = py; }
  // Truncation toward zero, for the kit's integer drawing calls.
  int XAsInt() const { return static_cast<int>(x); }
  int YAsInt() const { return static_cast<int>(y); }
  // Places a text starting at x centred between the integer edges `left` and
  // `right` for the given font, with integer halves; y becomes `py`.
  void CentredText(std::string_view text, int font, int right, int left, double py);
};

// Two end points. A segment starting at (0, 0) also serves as a free vector.
struct Segment {
  double x1 = 0.0, y1 = 0.0, x2 = 0.0, y2 = 0.0;

  Segment() = default;
  Segment(double ax, double ay, double bx, double by) : x1(ax), y1(ay), x2(bx), y2(by) {}

  void Set(double ax, double ay, double bx, double by) { *this = Segment(ax, ay, bx, by); }
  static Segment ToVector(double ax, double ay, double bx, double by) {
    return Segment(0.0, 0.0, bx - ax, by - ay);
  }
  double Dx() const { return x2 - x1; }
  double Dy() const { return y2 - y1; }
  double Length() const;
  double Dot(const Segment& other) const;
  // Positive, zero or negative by the side of the line the point lies on.
  double SideOf(double px, double py) const;
  double Cross(const Segment& other) const;
  // Where the lines through the two segments cross (they may not touch).
  Vec2 IntersectionPoint(const Segment& other) const;
  Segment& Normalize();
  Segment Minus(const Segment& other) const;
  Segment Plus(const Segment& other) const;
  Segment Scaled(double k) const;
};

// The closed rectangle: a point on an edge or a corner is inside.
bool PointInRect(Vec2 topLeft, Vec2 size, Vec2 point);
// Whether the segment passes the centre closer than the radii combined as
// sqrt(r1^2 + r2^2) (deliberately not r1 + r2). Equality is a miss.
bool SegmentHitsCircle(Vec2 start, Vec2 end, Vec2 centre, double r1, double r2);
bool SegmentHitsCircle(const Segment& segment, Vec2 centre, double r1, double r2);
// Both ends of both segments included; parallel or collinear never intersect.
bool SegmentsIntersect(const Segment& a, const Segment& b);
// Touch when r1^2 + r2^2 >= squared distance (again not (r1 + r2)^2).
bool CirclesTouch(Vec2 c1, double r1, Vec2 c2, double r2);
// A travel angle reflected on the line of the segment, in -pi..pi.
double ReflectAngle(double x1, double y1, double x2, double y2, double angle);

}  // namespace pravonel
