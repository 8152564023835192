// Geometric helpers: sketch rounding, segment and polygon tests, projections, ray clipping and the 15-degree snap.

#include "VGPCore/base/geometry_utils.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <vector>

namespace vgp {
namespace {

// Checks the geometric helpers against hand-computed answers: rounding to 16-bit sketch
// coordinates, segment, rectangle and polygon tests, projections, ray clipping and angle snapping.
// The helpers are free functions that work on their arguments, so the tests share no state and can
// run in any order. Many cases sit right on a boundary, such as an end point, an edge, a half or a
// tolerance, because that is where a change in the arithmetic would show first.
constexpr double kInf = std::numeric_limits<double>::infinity();

TEST(RoundToSketch, FloorsHalfUpAndClampsTo30000) {
  struct Case {
    double v;
    int16_t want;
  };
  // The rule is floor(v + 0.5), so halves go up, also below zero: -2.5 gives -2, and -29999.5
  // gives -29999 while -29999.6 gives -30000. Huge and infinite values must be limited before the
  // conversion, as they have no int16_t counterpart.
  const Case cases[] = {
      {0, 0},          {0.49, 0},     {0.5, 1},           {-0.5, 0},          {-0.51, -1},      {2.5, 3},
      {-2.5, -2},      {1.999, 2},    {29999.4, 29999},   {29999.5, 30000},   {30000, 30000},   {30000.7, 30000},
      {1e9, 30000},    {kInf, 30000}, {-29999.5, -29999}, {-29999.6, -30000}, {-30000, -30000}, {-1e300, -30000},
      {-kInf, -30000},
  };
  for (const auto& c : cases) EXPECT_EQ(RoundToSketch(c.v), c.want) << c.v;
}

TEST(RoundToSketch, NanBecomesZero) { EXPECT_EQ(RoundToSketch(std::nan("")), 0); }

TEST(RoundToSketch, AgreesWithThePlainFormulaAcrossTheRange) {
  // Quarter steps hit every half, and the value just below a half that adds
  // up to a whole number.
  for (double v = -30001.0; v <= 30001.0; v += 0.25) {
    // Steps of 0.25 are exact in binary, so v does not drift over the long loop and really lands
    // on the halves and on both limits.
    const double r = v >= 30000 ? 30000 : v <= -30000 ? -30000 : std::floor(v + 0.5);
    ASSERT_EQ(RoundToSketch(v), static_cast<int16_t>(r)) << v;
  }
  EXPECT_EQ(RoundToSketch(0.49999999999999994), 1);  // v + 0.5 is 1 in doubles
  // Adding 0.5 leaves a tiny negative number, and its floor is -1.
  EXPECT_EQ(RoundToSketch(-0.5000000000000001), -1);
  EXPECT_EQ(RoundToSketch(-0.0), 0);
}

TEST(PointsEqual, ComparesExactly) {
  EXPECT_TRUE(PointsEqual({1.5, -2}, {1.5, -2}));
  // The two zeros compare equal, as they do with ==; otherwise there is no tolerance, and even
  // 1e-12 counts as a difference.
  EXPECT_TRUE(PointsEqual({0.0, 0.0}, {-0.0, 0.0}));
  EXPECT_FALSE(PointsEqual({1.5, -2}, {1.5 + 1e-12, -2}));
  EXPECT_FALSE(PointsEqual({1.5, -2}, {1.5, -2.0000001}));
}

TEST(SegmentsIntersect16, ParametricTestWithEndsIncluded) {
  struct Case {
    const char* name;
    SketchPoint a1, a2, b1, b2;
    bool meet;
  };
  // Parallel lines have no single crossing parameter and count as not meeting, even when they
  // overlap; a zero-length segment falls under the same rule. In the fifth case the lines cross at
  // (5, 5), which is parameter 1.25 on the first segment and so beyond its end. In the full-range
  // cases the differences reach 65535, whose product does not fit in 32 bits.
  const Case cases[] = {
      {"cross", {0, 0}, {10, 10}, {0, 10}, {10, 0}, 1},
      {"end on end", {0, 0}, {10, 0}, {10, 0}, {10, 10}, 1},
      {"end on middle", {0, 0}, {10, 0}, {5, 0}, {5, 10}, 1},
      {"one unit short", {0, 0}, {10, 0}, {5, 1}, {5, 10}, 0},
      {"lines meet beyond an end", {0, 0}, {4, 4}, {0, 10}, {10, 0}, 0},
      {"collinear overlapping", {0, 0}, {10, 0}, {5, 0}, {15, 0}, 0},
      {"parallel", {0, 0}, {10, 0}, {0, 5}, {10, 5}, 0},
      {"zero length on the other", {5, 0}, {5, 0}, {0, 0}, {10, 0}, 0},
      {"full range", {-32768, -32768}, {32767, 32767}, {-32768, 32767}, {32767, -32768}, 1},
      {"full range miss", {-32768, -32768}, {-1, -1}, {1, 1}, {32767, -32768}, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(SegmentsIntersect16(c.a1, c.a2, c.b1, c.b2), c.meet);
    // Neither the order of the segments nor the direction of each may change the answer.
    EXPECT_EQ(SegmentsIntersect16(c.b1, c.b2, c.a1, c.a2), c.meet);
    EXPECT_EQ(SegmentsIntersect16(c.a2, c.a1, c.b2, c.b1), c.meet);
  }
}

TEST(SegmentHitsRect, EndInsideOrSideCrossed) {
  const Rect16 r{0, 0, 10, 10};
  struct Case {
    const char* name;
    SketchPoint p, q;
    bool hit;
  };
  // The edges belong to the rectangle, so touching (0, 0) is a hit, while the line past the corner
  // goes through (0, -1) and misses. The segment along the top side is collinear with that side,
  // which does not count as crossing it, but it does cross the left and right sides.
  const Case cases[] = {
      {"end inside", {5, 5}, {100, 100}, 1},
      {"end on edge", {10, 5}, {20, 5}, 1},
      {"straight through", {-5, 5}, {15, 5}, 1},
      {"through the corner only", {-5, 5}, {5, -5}, 1},
      {"along the top side and beyond", {-5, 0}, {15, 0}, 1},
      {"above", {-20, -1}, {20, -1}, 0},
      {"past the corner", {-5, 4}, {4, -5}, 0},
      {"far away", {100, 100}, {200, 300}, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(SegmentHitsRect(r, c.p, c.q), c.hit);
    EXPECT_EQ(SegmentHitsRect(r, c.q, c.p), c.hit);
  }
}

TEST(PointInPolygon, EvenOddWithHalfOpenEdges) {
  const std::vector<SketchPoint> square{{0, 0}, {10, 0}, {10, 10}, {0, 10}};
  // A U shape. At y = 20 its sides are crossed at x = 0, 10, 20 and 30: from x = 15 two crossings
  // lie to the right, which is even and outside; from x = 5 there are three, so that point is
  // inside.
  const std::vector<SketchPoint> notch{{0, 0}, {30, 0}, {30, 30}, {20, 30}, {20, 10}, {10, 10}, {10, 30}, {0, 30}};
  // A pentagram: under even-odd its centre is outside, its points inside.
  const std::vector<SketchPoint> star{{0, -100}, {59, 81}, {-95, -31}, {95, -31}, {-59, 81}};
  struct Case {
    const char* name;
    const std::vector<SketchPoint>* polygon;
    SketchPoint p;
    bool inside;
  };
  // Left and top edges count while right and bottom ones do not, so a point on the side shared by
  // two adjacent squares belongs to just one of them.
  const Case cases[] = {
      {"square centre", &square, {5, 5}, 1},
      {"square right of", &square, {15, 5}, 0},
      {"square left of", &square, {-1, 5}, 0},
      {"left edge counts", &square, {0, 5}, 1},
      {"right edge does not", &square, {10, 5}, 0},
      {"top edge counts", &square, {5, 0}, 1},
      {"bottom edge does not", &square, {5, 10}, 0},
      {"notch arm", &notch, {5, 20}, 1},
      {"inside the notch", &notch, {15, 20}, 0},
      {"notch base", &notch, {15, 5}, 1},
      {"star centre", &star, {0, 0}, 0},
      {"star point", &star, {0, -70}, 1},
      {"beyond the star", &star, {0, -101}, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(PointInPolygon(c.p, c.polygon->data(), c.polygon->size()), c.inside);
  }
  // No points, or no array at all, simply means outside.
  EXPECT_FALSE(PointInPolygon({0, 0}, square.data(), 0));
  EXPECT_FALSE(PointInPolygon({0, 0}, nullptr, 4));
}

TEST(ProjectPointOnLine, SideParameterUnitAndAngle) {
  struct Case {
    const char* name;
    PointD p, a, b;
    bool result;
    int side;
    double parameter, ux, uy, angle;
  };
  const double r34 = std::sqrt(34.0);
  // The side is the sign of the cross product of the line and the vector from a to p, and the
  // parameter is the dot product over the squared length: 50 / 100 = 0.5 in the first case. The
  // unit vector and angle are measured relative to the line, not to the axes, as the turned line
  // shows: p is straight along y from a, yet the angle is pi / 4 because the line itself is at 45
  // degrees.
  const Case cases[] = {
      {"above", {5, 3}, {0, 0}, {10, 0}, 1, 1, 0.5, 5 / r34, 3 / r34, std::atan2(3.0, 5.0)},
      {"below", {5, -3}, {0, 0}, {10, 0}, 1, -1, 0.5, 5 / r34, -3 / r34, std::atan2(-3.0, 5.0)},
      {"beyond the end", {20, 0}, {0, 0}, {10, 0}, 1, 0, 2, 1, 0, 0},
      {"behind the start", {-5, 0}, {0, 0}, {10, 0}, 1, 0, -0.5, -1, 0, std::numbers::pi},
      {"square to the line", {0, 5}, {0, 0}, {10, 0}, 1, 1, 0, 0, 1, std::numbers::pi / 2},
      {"square the other way", {0, -5}, {0, 0}, {10, 0}, 1, -1, 0, 0, -1, -std::numbers::pi / 2},
      {"turned line", {0, 10}, {0, 0}, {10, 10}, 1, 1, 0.5, std::sqrt(0.5), std::sqrt(0.5), std::numbers::pi / 4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The presets are values no case expects, so an output that was not written is noticed.
    int side = 99;
    double parameter = -99, angle = -99;
    PointD unit{-99, -99};
    EXPECT_EQ(ProjectPointOnLine(c.p, c.a, c.b, &side, &parameter, &unit, &angle), c.result);
    EXPECT_EQ(side, c.side);
    EXPECT_DOUBLE_EQ(parameter, c.parameter);
    EXPECT_NEAR(unit.x, c.ux, 1e-12);
    EXPECT_NEAR(unit.y, c.uy, 1e-12);
    EXPECT_NEAR(angle, c.angle, 1e-12);
  }
}

// The outputs are filled in stages: the side first, then the parameter, then unit and angle. A
// degenerate input stops at the stage it spoils, and outputs of later stages keep the caller's
// values. A null output is not written.
TEST(ProjectPointOnLine, TolerancesAndDegenerateAnswers) {
  const PointD a{0, 0}, b{10, 0};
  int side = 99;
  // cross = 10 * y: 0.0003 counts as on the line, 0.001 does not.
  ProjectPointOnLine({5, 0.00003}, a, b, &side, nullptr, nullptr, nullptr);
  EXPECT_EQ(side, 0);
  ProjectPointOnLine({5, 0.0001}, a, b, &side, nullptr, nullptr, nullptr);
  EXPECT_EQ(side, 1);

  // P on A: the line is fine but P has no direction from A.
  double parameter = -1, angle = -1;
  PointD unit{-1, -1};
  EXPECT_FALSE(ProjectPointOnLine(a, a, b, &side, &parameter, &unit, &angle));
  // The parameter was reached and is 0, while unit and angle below still hold their presets.
  EXPECT_EQ(parameter, 0);
  EXPECT_EQ(unit.x, -1);
  EXPECT_EQ(angle, -1);
  // Asking only for the side and parameter of that point is not degenerate.
  EXPECT_TRUE(ProjectPointOnLine(a, a, b, &side, &parameter, nullptr, nullptr));

  // A line shorter than 0.02 (squared length below 0.0004) is degenerate; the
  // side is still told.
  parameter = -1;
  // The squared length is 0.0001 + 0.0001 = 0.0002, below the limit. The cross product is 0.01 * 5
  // = 0.05, large enough to tell the side.
  EXPECT_FALSE(ProjectPointOnLine({0, 5}, {0, 0}, {0.01, 0.01}, &side, &parameter, nullptr, nullptr));
  EXPECT_EQ(parameter, -1);
  EXPECT_EQ(side, 1);
  // Here the squared length is 0.0004 + 0.0001 = 0.0005, just enough for a line.
  EXPECT_TRUE(ProjectPointOnLine({0, 5}, {0, 0}, {0.02, 0.01}, nullptr, &parameter, nullptr, nullptr));
}

TEST(ProjectPointOnSegment, ClampsOnlyWhenAsked) {
  const PointD s{0, 0}, d{10, 0};
  struct Case {
    PointD p;
    bool clampStart, clampEnd;
    double t;
    PointD foot;
  };
  // The last argument is a direction, not an end point. For (-5, 5) the parameter is -50 / 100 =
  // -0.5; clampStart raises it to 0, and clampEnd has no effect on it because it only limits
  // values above 1. The foot is computed from the clamped parameter, so the two stay consistent.
  const Case cases[] = {
      {{5, 5}, true, true, 0.5, {5, 0}},      {{-5, 5}, false, false, -0.5, {-5, 0}},
      {{-5, 5}, true, false, 0, {0, 0}},      {{-5, 5}, false, true, -0.5, {-5, 0}},
      {{15, -5}, false, false, 1.5, {15, 0}}, {{15, -5}, false, true, 1, {10, 0}},
      {{15, -5}, true, false, 1.5, {15, 0}},
  };
  for (const auto& c : cases) {
    PointD foot{-99, -99};
    EXPECT_DOUBLE_EQ(ProjectPointOnSegment(c.p, foot, s, c.clampStart, c.clampEnd, d), c.t);
    EXPECT_TRUE(PointsEqual(foot, c.foot)) << foot.x << "," << foot.y;
  }
}

TEST(ProjectPointOnSegment, ZeroDirectionGivesTheStart) {
  PointD foot{-99, -99};
  // A zero direction would mean dividing by a squared length of 0; the answer is parameter 0 with
  // the foot at the start.
  EXPECT_EQ(ProjectPointOnSegment({5, 5}, foot, {1, 2}, false, false, {0, 0}), 0);
  EXPECT_TRUE(PointsEqual(foot, {1, 2}));
}

TEST(ClipLineToRect, LeavesThroughTheFirstSideMet) {
  const Rect16 r{0, 0, 100, 50};
  const PointD centre{50, 25};
  struct Case {
    const char* name;
    PointD a, b;
    SketchPoint want;
  };
  // The ray runs from a through b to the side it meets first. From (50, 25) towards (60, 27) the
  // slope is 0.2, so at x = 100 it is at y = 25 + 10 = 35. With slope 2 it reaches the bottom
  // first, at x = 50 + 12.5 = 62.5, rounded to 63.
  const Case cases[] = {
      {"up", {30, 20}, {30, 10}, {30, 0}},
      {"down", {30, 20}, {30, 40}, {30, 50}},
      {"left", {30, 20}, {10, 20}, {0, 20}},
      {"right", {30, 20}, {40, 20}, {100, 20}},
      {"below-right, right side first", centre, {60, 27}, {100, 35}},
      {"below-right, bottom first", centre, {55, 35}, {63, 50}},
      {"up-left, left side first", centre, {46, 24}, {0, 13}},
      {"up-left, top first", centre, {45, 15}, {38, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A vertical ray has no finite slope, so 0 is passed; the up and down cases show that the
    // result still keeps x = 30.
    const double slope = c.a.x == c.b.x ? 0 : (c.b.y - c.a.y) / (c.b.x - c.a.x);
    SketchPoint out{-1, -1};
    EXPECT_TRUE(ClipLineToRect(slope, r, c.a, c.b, out));
    EXPECT_EQ(out, c.want);
  }
}

TEST(ClipLineToRect, DegenerateOutsideAndLimited) {
  const Rect16 r{0, 0, 100, 50};
  SketchPoint out{-1, -1};
  EXPECT_FALSE(ClipLineToRect(1, r, {5, 5}, {5, 5}, out));
  // Two equal points give no direction, and the output is left untouched.
  EXPECT_EQ(out, (SketchPoint{-1, -1}));

  // A ray that passes the rectangle by: the point lies outside.
  EXPECT_FALSE(ClipLineToRect(1, r, {-50, 200}, {-40, 210}, out));
  // The bottom side is at y = 50, and with slope 1 that gives x = -50 + (50 - 200) = -200. The
  // point is written although the answer is false, so a caller has to look at the result before
  // using it.
  EXPECT_EQ(out, (SketchPoint{-200, 50}));

  // A slope of 0 for a sloping ray cannot reach the top or bottom side.
  EXPECT_FALSE(ClipLineToRect(0, r, {50, 100}, {60, 110}, out));

  // Sides beyond the sketch range are limited to 30000.
  const Rect16 whole{-32768, -32768, 32767, 32767};
  EXPECT_TRUE(ClipLineToRect(0, whole, {0, 0}, {0, 1}, out));
  EXPECT_EQ(out, (SketchPoint{0, 30000}));
  EXPECT_TRUE(ClipLineToRect(0, whole, {0, 0}, {-1, 0}, out));
  EXPECT_EQ(out, (SketchPoint{-30000, 0}));
}

TEST(SnapDirection15, SnapsToMultiplesOf15Degrees) {
  const PointD c{100, 200};
  const double radius = 50;
  // Builds a point at the given angle on the circle around c, for both the input and the expected
  // result.
  auto at = [&](double degrees) {
    const double a = degrees * std::numbers::pi / 180;
    return PointD{c.x + radius * std::cos(a), c.y + radius * std::sin(a)};
  };
  struct Case {
    double degrees;
    double snapped;
  };
  // The nearest multiple of 15 wins, with the switch halfway at 7.5: 7.6 goes up to 15, while 172
  // / 15 is about 11.47 and goes to 11 * 15 = 165. The distance from c is kept, as both points lie
  // on the same circle.
  const Case turned[] = {{46, 45}, {7.6, 15}, {100, 105}, {-37, -30}, {-52.6, -60}, {172, 165}};
  for (const auto& t : turned) {
    SCOPED_TRACE(t.degrees);
    PointD p = at(t.degrees);
    SnapDirection15(p, c);
    const PointD want = at(t.snapped);
    EXPECT_NEAR(p.x, want.x, 1e-9);
    EXPECT_NEAR(p.y, want.y, 1e-9);
  }
}

TEST(SnapDirection15, VerticalAndHorizontalKeepOneCoordinate) {
  const PointD c{100, 200};
  struct Case {
    double degrees;
    bool vertical;
  };
  // These angles snap to 90, -90, 0 or 180 degrees. There the point is not rotated: one coordinate
  // is taken from c and the other stays exactly as it was, so the distance shrinks slightly. At 2
  // degrees it drops from 50 to about 49.97.
  const Case cases[] = {{89, true}, {-89, true}, {95, true}, {2, false}, {-7.4, false}, {179, false}, {-179, false}};
  for (const auto& k : cases) {
    SCOPED_TRACE(k.degrees);
    const double a = k.degrees * std::numbers::pi / 180;
    const PointD before{c.x + 50 * std::cos(a), c.y + 50 * std::sin(a)};
    PointD p = before;
    SnapDirection15(p, c);
    if (k.vertical) {
      EXPECT_EQ(p.x, c.x);
      EXPECT_EQ(p.y, before.y);
    } else {
      EXPECT_EQ(p.x, before.x);
      EXPECT_EQ(p.y, c.y);
    }
  }
  // A point on the centre has no direction to snap and must come back unchanged.
  PointD same = c;
  SnapDirection15(same, c);
  EXPECT_TRUE(PointsEqual(same, c));
}

}  // namespace
}  // namespace vgp
