/*
 * Pins down the geometry behind hits and reflections, above all what happens exactly on a
 * boundary. Most tests run a table of cases through one function, with values just either side of
 * the limit. The boundary rules differ between functions: a rectangle's edge and two touching
 * circles count, while a swept path at exactly the combined radius misses. The tests share no
 * state.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "services/geometry.h"

namespace pravonel {
namespace {

struct PointCase {
  Vec2 point;
  bool inside;
};

TEST(PointInRect, ClosedRectangleEdgesAndCornersCount) {
  // The rectangle is given as corner and size, so it spans 10 to 30 on both axes: (30, 30) is in
  // and 30.001 is out.
  const PointCase cases[] = {
      {{10, 10}, true},      {{30, 30}, true},       {{20, 30}, true},   {{9.999, 20}, false},
      {{20, 30.001}, false}, {{30.0001, 10}, false}, {{20, 20}, true},
  };
  for (const PointCase& c : cases)
    EXPECT_EQ(PointInRect({10, 10}, {20, 20}, c.point), c.inside) << c.point.x << "," << c.point.y;
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // Every ordered comparison with NaN is false, so the check has to ask whether the point is
  // inside; asking whether it is outside and negating would let NaN in.
  EXPECT_FALSE(PointInRect({10, 10}, {20, 20}, {nan, 20}));
}

struct SweepCase {
  Vec2 start, end, centre;
  double r1, r2;
  bool hit;
};

TEST(SegmentHitsCircle, RadiiCombineAsRootOfSquaresAndEqualityMisses) {
  // With radii 3 and 4 the reach is the root of 9 + 16, which is 5: a centre 4.9 from the path is
  // hit, one at 5 is not. Past an end the distance runs to that end, so (13, 0) is 3 away from
  // (10, 0).
  const SweepCase cases[] = {
      {{0, 0}, {10, 0}, {5, 3}, 0, 3, false},       // exactly the radius away
      {{0, 0}, {10, 0}, {5, 3}, 0, 3.0001, true},
      {{0, 0}, {10, 0}, {5, 4.9}, 3, 4, true},      // combined radius 5, not 7
      {{0, 0}, {10, 0}, {5, 5}, 3, 4, false},
      {{0, 0}, {10, 0}, {5, 6}, 3, 4, false},
      {{1, 1}, {1, 1}, {1, 2}, 0, 1.5, true},       // a point-sized path
      {{1, 1}, {1, 1}, {1, 2}, 0, 1, false},
      {{0, 0}, {10, 0}, {13, 0}, 0, 3, false},      // measured from the nearer end
      {{0, 0}, {10, 0}, {13, 0}, 0, 3.01, true},
      {{0, 0}, {10, 0}, {-3, 0}, 0, 3.01, true},
  };
  for (const SweepCase& c : cases) {
    EXPECT_EQ(SegmentHitsCircle(c.start, c.end, c.centre, c.r1, c.r2), c.hit)
        << c.centre.x << "," << c.centre.y << " r2=" << c.r2;
    // The overload taking a Segment must give the same answer as the one taking two points.
    const Segment segment(c.start.x, c.start.y, c.end.x, c.end.y);
    EXPECT_EQ(SegmentHitsCircle(segment, c.centre, c.r1, c.r2), c.hit) << "segment form";
  }
}

TEST(SegmentsIntersect, EndsCountParallelAndCollinearNever) {
  const Segment base(0, 0, 10, 0);
  EXPECT_TRUE(SegmentsIntersect(base, Segment(5, 0, 5, 5)));
  EXPECT_TRUE(SegmentsIntersect(base, Segment(5, -5, 5, 5)));
  EXPECT_FALSE(SegmentsIntersect(base, Segment(0, 1, 10, 1)));
  // These share the stretch from 5 to 10 on the same line and still do not count as intersecting.
  EXPECT_FALSE(SegmentsIntersect(base, Segment(5, 0, 15, 0)));
  EXPECT_FALSE(SegmentsIntersect(base, Segment(11, -5, 11, 5)));
}

TEST(CirclesTouch, EqualityTouches) {
  // The reach is again 5 for radii 3 and 4, but here equality counts, unlike in SegmentHitsCircle.
  EXPECT_TRUE(CirclesTouch({0, 0}, 3, {5, 0}, 4));
  EXPECT_FALSE(CirclesTouch({0, 0}, 3, {5.01, 0}, 4));
  // 100^2 + 3^2 against the distance: 100.04 touches, 100.05 does not.
  EXPECT_TRUE(CirclesTouch({0, 0}, 100, {100.04, 0}, 3));
  EXPECT_FALSE(CirclesTouch({0, 0}, 100, {100.05, 0}, 3));
}

struct ReflectCase {
  Segment mirror;
  double travel;
  double expected;
};

TEST(ReflectAngle, MirrorsTheTravelOnTheLineWithTheTruncatedConstants) {
  const double pi = std::acos(-1.0);
  // The result is twice the mirror's angle less the travel: the upright mirror gives 2 * pi/2 - 0
  // = pi, the diagonal one 2 * pi/4 - 0 = pi/2.
  const ReflectCase cases[] = {
      {{0, -24, 0, 24}, 0.0, 3.14159265},
      {{-24, 0, 24, 0}, pi / 2, -pi / 2},
      {{-24, -24, 24, 24}, 0.0, pi / 2},
      {{-24, -24, 24, 24}, pi / 4, pi / 4},  // along the mirror: unchanged
      {{0, 24, 0, -24}, 0.0, 3.14159265},    // swapped ends, same line
  };
  for (const ReflectCase& c : cases) {
    const Segment& m = c.mirror;
    const double result = ReflectAngle(m.x1, m.y1, m.x2, m.y2, c.travel);
    // Angles near pi may come back as -pi; compare directions.
    EXPECT_NEAR(std::cos(result), std::cos(c.expected), 1e-8);
    // The sine is needed as well, since the cosine alone cannot tell pi/2 from -pi/2.
    EXPECT_NEAR(std::sin(result), std::sin(c.expected), 1e-8);
  }
}

TEST(Geometry, TruncationAndIntersectionPoint) {
  // Truncation goes toward zero, where a floor would give -1.
  EXPECT_EQ(Vec2(-0.5, 0).XAsInt(), 0);
  EXPECT_EQ(Vec2(2.9, -2.9).XAsInt(), 2);
  EXPECT_EQ(Vec2(2.9, -2.9).YAsInt(), -2);
  const Vec2 p = Segment(0, 0, 10, 10).IntersectionPoint(Segment(0, 10, 10, 0));
  EXPECT_DOUBLE_EQ(p.x, 5.0);
  EXPECT_DOUBLE_EQ(p.y, 5.0);
  // The difference (3, 4) has length 5, giving (0.6, 0.8). The start moves to the origin, so the
  // segment's position is lost.
  Segment unit(3, 4, 6, 8);
  unit.Normalize();
  EXPECT_DOUBLE_EQ(unit.x2, 0.6);
  EXPECT_DOUBLE_EQ(unit.y2, 0.8);
  EXPECT_EQ(unit.x1, 0.0);
}

}  // namespace
}  // namespace pravonel
