// Circles as paths: counter-clockwise angles, nearest parameters, intervals, samples, random points and intersections.

#include "VGPCore/kinds/circles/circle_path.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "VGPCore/construction/sketch/random_generator.h"

namespace vgp {
namespace {

// Checks circles as closed paths whose parameter is an angle, counted counter-clockwise as seen
// although y grows downwards, so the sine is subtracted from the centre's y. The tests work on
// plain geometry values without a sketch. A point is reduced to a parameter and a block holding
// the cosine and sine, and the block puts it back on a circle of any place or size. Intervals,
// samples, random points and intersections use the same angles. The random tests share the
// generator's global seed, which the fixture saves and restores.
constexpr double kPi = std::numbers::pi;
constexpr double kTwoPi = 6.283185307179586;

// The bounds are derived from the same centre and radius because the constrained random point
// consults them; bounds that did not fit the circle would change how many candidates are drawn.
CirclePathGeometry Circle(double cx, double cy, double r) {
  CirclePathGeometry c;
  c.centre = {cx, cy};
  c.radius = r;
  c.bounds = Circle_ScreenGeometry(c.centre, r).bounds;
  return c;
}

class CirclePathTest : public ::testing::Test {
 protected:
  void SetUp() override { saved_ = Random_GetSeed(); }
  void TearDown() override { Random_SetSeed(saved_); }

 private:
  uint32_t saved_ = 0;
};

TEST_F(CirclePathTest, ScreenValuesAndBounds) {
  // Centre and radius are rounded first, to (11, -3) and 20, and the bounds follow from the
  // rounded values: 11 - 20 = -9 and 11 + 20 = 31.
  const CircleScreen s = Circle_ScreenGeometry({10.5, -3.4}, 20.49);
  EXPECT_EQ(s.centre, (SketchPoint{11, -3}));
  EXPECT_EQ(s.radius, 20);
  EXPECT_EQ(s.bounds, (Rect16{-9, -23, 31, 17}));
  // Bounds of a huge circle stay within 16 bits instead of wrapping.
  const CircleScreen big = Circle_ScreenGeometry({29000, 0}, 29000);
  EXPECT_EQ(big.bounds.right, INT16_MAX);
  EXPECT_EQ(big.bounds.left, 0);
}

TEST_F(CirclePathTest, RadiusThroughPoint) {
  double r = -1;
  EXPECT_TRUE(Circle_RadiusThroughPoint({1, 1}, {4, 5}, r));
  EXPECT_EQ(r, 5);
  // Coinciding points give no radius, and the return value is the only sign of it that callers may
  // use.
  EXPECT_FALSE(Circle_RadiusThroughPoint({1, 1}, {1, 1}, r));
}

TEST_F(CirclePathTest, AnglesCountCounterClockwiseAsSeen) {
  const CirclePathGeometry circle = Circle(100, 100, 10);
  struct Case {
    double t;
    PointD point;
    PointD tangent;
  };
  const Case cases[] = {
      {0, {110, 100}, {0, -10}},           // right, moving up the screen
      {kPi / 2, {100, 90}, {-10, 0}},      // up (y grows downwards)
      {kPi, {90, 100}, {0, 10}},           // left
      {3 * kPi / 2, {100, 110}, {10, 0}},  // down
  };
  for (const Case& c : cases) {
    const PointD p = CirclePath_PointAt(circle, c.t);
    // The tangent is the derivative by the angle, not a unit vector, so its length is the radius,
    // 10.
    const PointD d = CirclePath_TangentAt(circle, c.t);
    EXPECT_NEAR(p.x, c.point.x, 1e-12) << c.t;
    EXPECT_NEAR(p.y, c.point.y, 1e-12) << c.t;
    EXPECT_NEAR(d.x, c.tangent.x, 1e-12) << c.t;
    EXPECT_NEAR(d.y, c.tangent.y, 1e-12) << c.t;
  }
}

TEST_F(CirclePathTest, NearestParameterTable) {
  const CirclePathGeometry c = Circle(100, 100, 10);
  struct Case {
    const char* name;
    PointD p;
    double t;
    double cos, sin;
    PointD point;
  };
  // The y difference is negated before the angle is taken: (103, 96) gives atan2(4, 3). Straight
  // down gives -pi / 2, which is raised by a full turn to 3 pi / 2. The last row is about 0.014
  // from the centre, where a direction means little, so angle 0 is used.
  const Case cases[] = {
      {"right", {130, 100}, 0, 1, 0, {110, 100}},
      {"up", {100, 50}, kPi / 2, 0, 1, {100, 90}},
      {"left", {70, 100}, kPi, -1, 0, {90, 100}},
      {"down is raised past pi", {100, 130}, 3 * kPi / 2, 0, -1, {100, 110}},
      {"up and right", {103, 96}, std::atan2(4.0, 3.0), 0.6, 0.8, {106, 92}},
      {"the centre itself", {100, 100}, 0, 1, 0, {110, 100}},
      {"within 0.02 of the centre", {100.01, 100.01}, 0, 1, 0, {110, 100}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    const CircleNearest n = CirclePath_NearestParameter(c, k.p);
    EXPECT_NEAR(n.t, k.t, 1e-15);
    EXPECT_NEAR(ParameterBlock_Double(n.block, 0), k.cos, 1e-15);
    EXPECT_NEAR(ParameterBlock_Double(n.block, 1), k.sin, 1e-15);
    EXPECT_NEAR(n.point.x, k.point.x, 1e-12);
    EXPECT_NEAR(n.point.y, k.point.y, 1e-12);
  }
}

TEST_F(CirclePathTest, BlockKeepsItsPlaceWhenTheCircleChanges) {
  // The block stores the direction and not a position. On the second circle the top is 20 - 30 =
  // -10, so the point follows a change of centre and radius without a new search.
  const ParameterBlock block = CirclePath_EncodeParameter(kPi / 2);
  const PointD p = CirclePath_PlacePoint(Circle(0, 0, 10), block);
  EXPECT_NEAR(p.x, 0, 1e-12);
  EXPECT_EQ(p.y, -10);
  // Dilated about elsewhere by 3: the point is still at the top.
  const PointD q = CirclePath_PlacePoint(Circle(50, 20, 30), block);
  EXPECT_NEAR(q.x, 50, 1e-12);
  EXPECT_EQ(q.y, -10);
}

TEST_F(CirclePathTest, NormalizedParameters) {
  const CirclePathGeometry c = Circle(0, 0, 10);
  PointD on;
  // The divisor is 6.2831853071796 and not kTwoPi. The two differ by about 1.4e-14, which is more
  // than EXPECT_DOUBLE_EQ tolerates in the quotient.
  EXPECT_DOUBLE_EQ(CirclePath_NearestNormalized(c, {0, -50}, on), (kPi / 2) / 6.2831853071796);
  struct Case {
    double u;
    PointD p;
  };
  // Whole turns are dropped, so 1.25 is the same place as 0.25, and -0.25 becomes 0.75, the bottom
  // of the circle.
  for (const Case& k : {Case{0.25, {0, -10}}, Case{1.25, {0, -10}}, Case{-0.25, {0, 10}}, Case{0.5, {-10, 0}}}) {
    const NormalizedPoint n = CirclePath_PointAtNormalized(c, k.u);
    EXPECT_EQ(n.status, kNormalizedDone);
    EXPECT_NEAR(n.point.x, k.p.x, 1e-12) << k.u;
    EXPECT_NEAR(n.point.y, k.p.y, 1e-12) << k.u;
  }
}

TEST_F(CirclePathTest, IntervalBetweenTakesTheShorterWayRound) {
  const CirclePathGeometry c = Circle(0, 0, 10);
  struct Case {
    double t1, t2;
    double length;
    bool ascending;
  };
  // From 0.1 to 6.2 the direct way is 6.1, more than half a turn, so the path goes back through 0
  // over about 0.183, a length of 1.83. The last row's angle is a few units of 1e-15 above pi and
  // must still count as half a turn.
  const Case cases[] = {
      {0.1, 6.2, (kTwoPi - 6.1) * 10, false},
      {6.2, 0.1, (kTwoPi - 6.1) * 10, true},
      {1, 2, 10, true},
      {2, 1, 10, false},
      {0, 3.1415926535898, 31.415926535898, true},  // exactly half way stays direct
  };
  for (const Case& k : cases) {
    const PathDistance d = CirclePath_IntervalBetween(c, k.t1, k.t2);
    EXPECT_NEAR(d.length, k.length, 1e-12) << k.t1 << " " << k.t2;
    EXPECT_EQ(d.ascending, k.ascending) << k.t1 << " " << k.t2;
    EXPECT_EQ(d.domain, (PathInterval{0, kTwoPi}));
  }
  EXPECT_DOUBLE_EQ(CirclePath_LengthBetween(c, 1, 2.5), 15);
}

TEST_F(CirclePathTest, SampleTurnsByEqualSteps) {
  struct Call {
    double t;
    PointD p;
  };
  std::vector<Call> calls;
  auto record = [](void* user, double t, PointD p, int valid) {
    EXPECT_EQ(valid, 1);
    static_cast<std::vector<Call>*>(user)->push_back({t, p});
  };
  // Four samples are a quarter turn apart and stop before the full turn, which would repeat the
  // first point.
  CirclePath_Sample(Circle(0, 0, 10), 4, record, &calls);
  ASSERT_EQ(calls.size(), 4u);
  const PointD want[] = {{10, 0}, {0, -10}, {-10, 0}, {0, 10}};
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_NEAR(calls[i].t, i * kTwoPi / 4, 1e-15);
    EXPECT_NEAR(calls[i].p.x, want[i].x, 1e-12);
    EXPECT_NEAR(calls[i].p.y, want[i].y, 1e-12);
  }
  calls.clear();
  // A count of zero must return without calling back, and without dividing the turn by zero.
  CirclePath_Sample(Circle(0, 0, 10), 0, record, &calls);
  EXPECT_TRUE(calls.empty());
}

TEST_F(CirclePathTest, RandomPointAngleAndBlock) {
  const CirclePathGeometry c = Circle(0, 0, 100);
  Random_SetSeed(1);
  const RandomPathPoint r = CirclePath_RandomPoint(c, false, nullptr);
  const double angle = 6.2831853071796 * 16838 / 32767;
  EXPECT_DOUBLE_EQ(r.t, angle);
  EXPECT_DOUBLE_EQ(ParameterBlock_Double(r.block, 0), std::cos(angle));
  EXPECT_DOUBLE_EQ(ParameterBlock_Double(r.block, 1), std::sin(angle));
  EXPECT_DOUBLE_EQ(r.point.x, 100 * std::cos(angle));
  EXPECT_DOUBLE_EQ(r.point.y, -100 * std::sin(angle));
  // 5758 is the second number after seed 1, so this proves that an unconstrained point uses up
  // exactly one draw.
  EXPECT_EQ(Random_Next(), 5758);
}

TEST_F(CirclePathTest, ConstrainedRandomPointSeeksTheRectangle) {
  const CirclePathGeometry c = Circle(0, 0, 100);
  const Rect16 rightQuarter{50, -100, 200, 100};  // about a quarter of the circle
  // The circle has x of at least 50 for angles within pi / 3 of 0 on either side, a third of the
  // turn. Fixed seeds make the outcome repeatable, though each point is found by chance.
  for (uint32_t seed = 1; seed < 100; ++seed) {
    Random_SetSeed(seed);
    const RandomPathPoint r = CirclePath_RandomPoint(c, true, &rightQuarter);
    EXPECT_TRUE(CandidateInside(rightQuarter, r.point)) << seed;  // 26 candidates at 1/3 each
  }
  // A rectangle that misses the bounds gives one candidate.
  Random_SetSeed(1);
  const Rect16 away{500, 500, 600, 600};
  CirclePath_RandomPoint(c, true, &away);
  // The generator's next number shows that only one draw was made: no retries are spent on a
  // rectangle that the circle cannot reach.
  EXPECT_EQ(Random_Next(), 5758);
}

TEST_F(CirclePathTest, IntersectSegmentGivesBothRootsAsAngles) {
  PathHits hits;
  // At y = -3 the circle of radius 5 has x = -4 and x = 4. The first is 6 along a segment of
  // length 20, hence 0.3, and its angle uses y negated to 3.
  CirclePath_IntersectSegment(Circle(0, 0, 5), MakeLineRecord({-10, -3}, {10, -3}), hits);
  ASSERT_EQ(hits.count, 2);
  EXPECT_DOUBLE_EQ(hits.hits[0].point.x, -4);
  EXPECT_DOUBLE_EQ(hits.hits[0].segmentT, 0.3);
  EXPECT_DOUBLE_EQ(hits.hits[0].pathT, std::atan2(3.0, -4.0));
  EXPECT_DOUBLE_EQ(hits.hits[1].pathT, std::atan2(3.0, 4.0));
  PathHits one;
  // This segment stops at x = 0, so the root at x = 4 lies past its end and is dropped.
  CirclePath_IntersectSegment(Circle(0, 0, 5), MakeLineRecord({-10, -3}, {0, -3}), one);
  EXPECT_EQ(one.count, 1);
}

}  // namespace
}  // namespace vgp
