// Path parameter blocks and class traits, default intervals and ranges, and anchor points for callouts.

#include "VGPCore/kinds/paths/path_parameters.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "VGPCore/construction/sketch/random_generator.h"
#include "VGPCore/kinds/lines/straight_path.h"

namespace vgp {
namespace {

// Pins down exact values for the path helpers, mostly through tables of cases. Helpers that need a
// path's geometry take it as callables, so the tests pass lambdas: a stub with a gap for
// normalized points, and a real straight line for anchors. Counters captured in such lambdas show
// how often a random fallback was used. Only the anchor tests run in a fixture, which puts the
// shared random seed back afterwards.
TEST(ParameterBlock, LayoutsOfTheThreeKindsOfBlock) {
  const ParameterBlock single = MakeSingleParameterBlock(0.25);
  EXPECT_EQ(ParameterBlock_Double(single, 0), 0.25);
  const ParameterBlock circle = MakeCircleParameterBlock(0.6, -0.8);
  EXPECT_EQ(ParameterBlock_Double(circle, 0), 0.6);
  EXPECT_EQ(ParameterBlock_Double(circle, 1), -0.8);
  // 513 is 0x0201, so its two bytes differ: cut to one byte it would read back as 1, and with the
  // bytes swapped as 258.
  const ParameterBlock polygon = MakePolygonParameterBlock(0.5, 513);
  EXPECT_EQ(ParameterBlock_Double(polygon, 0), 0.5);
  EXPECT_EQ(ParameterBlock_EdgeIndex(polygon), 513);
  // The edge index is the 16-bit word right after the double; the rest is 0.
  uint16_t low;
  // Copies the first two bytes in memory. Finding 513 there while the word's upper half is 0 holds
  // only on a little-endian host.
  std::memcpy(&low, &polygon.words[2], sizeof low);
  EXPECT_EQ(low, 513);
  EXPECT_EQ(polygon.words[2] >> 16, 0u);
  EXPECT_EQ(polygon.words[3], 0u);
}

// A block of 2 words holds one double; polygons and circles need 4 for their second value. Rays
// and lines have no end, yet their range is finite.
TEST(PathClassTraits, WordsEndTypesAndRanges) {
  struct Case {
    PathClass pathClass;
    int32_t words;
    int32_t endType;
    PathInterval range;
  };
  const Case cases[] = {
      {PathClass::kSegment, 2, kPathEndSegment, {0, 1}},
      {PathClass::kRay, 2, kPathEndRay, {0, 2}},
      {PathClass::kLine, 2, kPathEndLine, {-1, 2}},
      {PathClass::kAxis, 2, kPathEndLine, {-1, 2}},
      {PathClass::kPolygonPerimeter, 4, kPathEndClosed, {0, 1}},
      {PathClass::kCircle, 4, kPathEndClosed, {0, 6.283185307179586}},
      {PathClass::kSampledCurve, 2, -1, {0, 0}},
      {PathClass::kArcOutline, 2, -1, {0, 1}},
  };
  for (const Case& c : cases) {
    const PathClassTraits* traits = PathClassTraitsOf(c.pathClass);
    ASSERT_NE(traits, nullptr);
    EXPECT_EQ(traits->parameterWords, c.words);
    EXPECT_EQ(traits->endType, c.endType);
    EXPECT_EQ(traits->range, c.range);
  }
  // A class without traits gives null, so callers have to check before reading a field.
  EXPECT_EQ(PathClassTraitsOf(PathClass::kNone), nullptr);
}

// The domain of a segment or closed path stays {0, 1}, while that of a ray or line stretches to
// the parameters. On a closed path the shorter way wins: from 0.1 to 0.9 the direct way is 0.8 and
// the way back through 0 is 0.2, so the length is 0.2 * 10 = 2 and t descends.
TEST(PathDefaultIntervalBetween, DomainsByEndTypeAndTheShorterWayRound) {
  struct Case {
    const char* name;
    int32_t endType;
    double t1, t2;
    PathInterval domain;
    double length;
    bool ascending;
  };
  const Case cases[] = {
      {"segment", kPathEndSegment, 0.75, 0.25, {0, 1}, 5, false},
      {"ray", kPathEndRay, 0.5, 3, {0, 3}, 25, true},
      {"line", kPathEndLine, -2, 3, {-2, 3}, 50, true},
      {"closed, direct way", kPathEndClosed, 0.1, 0.4, {0, 1}, 3, true},
      {"closed, round the back", kPathEndClosed, 0.1, 0.9, {0, 1}, 2, false},
      {"closed, round the back the other way", kPathEndClosed, 0.9, 0.1, {0, 1}, 2, true},
      {"closed, a tie keeps the direct way", kPathEndClosed, 0.25, 0.75, {0, 1}, 5, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const PathDistance d = PathDefault_IntervalBetween(c.endType, c.t1, c.t2, 10);
    EXPECT_EQ(d.domain, c.domain);
    EXPECT_NEAR(d.length, c.length, 1e-12);
    EXPECT_EQ(d.ascending, c.ascending);
  }
}

TEST(PathDefaultRangeOrRandom, ReplacesOnlyParametersOutsideTheRange) {
  int draws = 0;
  auto random = [&] {
    ++draws;
    return 0.5;
  };
  double t = 0.75;
  PathInterval range;
  PathDefault_RangeOrRandom({0, 1}, &t, &range, random);
  EXPECT_EQ(t, 0.75);
  EXPECT_EQ(range, (PathInterval{0, 1}));
  EXPECT_EQ(draws, 0);
  t = 1.5;
  // The output range is optional: null is accepted.
  PathDefault_RangeOrRandom({0, 1}, &t, nullptr, random);
  EXPECT_EQ(t, 0.5);
  t = -0.01;
  PathDefault_RangeOrRandom({0, 1}, &t, nullptr, random);
  EXPECT_EQ(draws, 2);
}

TEST(PathDefaultPointAtNormalized, BoundedAndWrapping) {
  // The stub writes the point even when it returns false, which is why the invalid case at 0.5
  // still expects x = 5.
  auto pointAt = [](double t, PointD& p) {
    p = {t * 10, 0};
    return t != 0.5;  // a gap in the middle
  };
  struct Case {
    double u;
    int32_t bounded, closed;
    double boundedX, closedX;
  };
  // The closed form wraps by whole turns, so 1.25 and -0.75 both land on 0.25. At exactly 1 the
  // two differ: bounded keeps the end, x = 10, and closed wraps to the start, x = 0.
  const Case cases[] = {
      {0.25, kNormalizedDone, kNormalizedDone, 2.5, 2.5},
      {1.25, kNormalizedOutOfDomain, kNormalizedDone, 0, 2.5},
      {-0.75, kNormalizedOutOfDomain, kNormalizedDone, 0, 2.5},
      {0.5, kNormalizedInvalid, kNormalizedInvalid, 5, 5},
      {1, kNormalizedDone, kNormalizedDone, 10, 0},
  };
  for (const Case& c : cases) {
    const NormalizedPoint b = PathDefault_PointAtNormalizedBounded(c.u, pointAt);
    const NormalizedPoint w = PathDefault_PointAtNormalizedClosed(c.u, pointAt);
    EXPECT_EQ(b.status, c.bounded) << c.u;
    EXPECT_EQ(w.status, c.closed) << c.u;
    // An out-of-domain result promises no point here, so the 0 in those rows is only a filler.
    if (b.status != kNormalizedOutOfDomain) {
      EXPECT_DOUBLE_EQ(b.point.x, c.boundedX) << c.u;
    }
    EXPECT_DOUBLE_EQ(w.point.x, c.closedX) << c.u;
  }
}

class AnchorPointTest : public ::testing::Test {
 protected:
  void SetUp() override { saved_ = Random_GetSeed(); }
  void TearDown() override { Random_SetSeed(saved_); }

 private:
  uint32_t saved_ = 0;
};

TEST_F(AnchorPointTest, SixthStepsThroughTheVisibleRange) {
  StraightPathGeometry path;
  // One unit of t is 100 pixels, so a rectangle 600 wide cuts into sixths at whole pixels, 100 to
  // 500.
  path.line = MakeLineRecord({0, 50}, {100, 50});
  path.type = kLineTypeLine;
  path.bounds = {-20000, 50, 20000, 50};
  const Rect16 visible{0, 0, 600, 400};
  auto range = [&](const Rect16& r) { return StraightPath_ParameterRange(path, &r); };
  auto pointAt = [&](double t, PointD& p) {
    p = StraightPath_PointAt(path, t);
    return true;
  };
  auto random = [&](const Rect16& r) { return StraightPath_RandomPoint(path, true, &r).point; };
  // The visible part runs over t in [0, 6]: callout k sits at t = k + 1.
  for (int k = 0; k < 5; ++k) {
    const SketchPoint p = Path_AnchorPointOver(visible, k, range, pointAt, random);
    EXPECT_EQ(p.x, 100 * (k + 1));
    EXPECT_EQ(p.y, 50);
  }
}

TEST_F(AnchorPointTest, PathOutsideTheRectangleFallsBackToItsCentreAfterTenTries) {
  StraightPathGeometry path;
  path.line = MakeLineRecord({0, 1000}, {100, 1000});
  path.type = kLineTypeLine;
  path.bounds = {-20000, 1000, 20000, 1000};
  // The odd sizes put the centre at 300.5, 200.5, which tells truncation from rounding up. The
  // line at y = 1000 lies below the bottom edge, so no point on it can be accepted.
  const Rect16 visible{0, 0, 601, 401};
  int tries = 0;
  auto range = [&](const Rect16& r) { return StraightPath_ParameterRange(path, &r); };
  auto pointAt = [&](double t, PointD& p) {
    p = StraightPath_PointAt(path, t);
    return true;
  };
  auto random = [&](const Rect16& r) {
    ++tries;
    return StraightPath_RandomPoint(path, true, &r).point;
  };
  const SketchPoint p = Path_AnchorPointOver(visible, 0, range, pointAt, random);
  EXPECT_EQ(tries, kAnchorRandomTries);
  EXPECT_EQ(p.x, 300);  // (0 + 601) / 2, truncated
  EXPECT_EQ(p.y, 200);
}

// Halves round upward, not away from zero: 10.5 becomes 11 and falls outside, while -0.5 becomes 0
// and stays inside. -0.51 becomes -1.
TEST(CandidateInside, RoundsThenTestsWithEdgesIncluded) {
  const Rect16 r{0, 0, 10, 10};
  EXPECT_TRUE(CandidateInside(r, {10.4, 0}));
  EXPECT_FALSE(CandidateInside(r, {10.5, 0}));
  EXPECT_TRUE(CandidateInside(r, {-0.5, 10.49}));
  EXPECT_FALSE(CandidateInside(r, {-0.51, 5}));
}

}  // namespace
}  // namespace vgp
