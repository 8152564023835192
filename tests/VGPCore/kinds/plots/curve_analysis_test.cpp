// The curve analysis: joining, straight runs, gaps at poles and edges of the domain, closed curves, free ends and the
// sharp-turn test.

#include "VGPCore/kinds/plots/curve_analysis.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "VGPCore/kinds/plots/plot_fixtures.h"

namespace vgp {
namespace {

using testing::ComputePlot;
using testing::FunctionPlot;
using testing::ScopedPool;

TEST(CurveAnalysis, SharpTurnTest) {
  // Arguments: previous dy, new dy, previous dx, new dx.
  struct Case {
    int32_t a, b, c, d;
    bool sharp;
  } cases[] = {
      {0, 5, 0, 5, true},    // no previous step
      {0, 0, 1, 20, true},   // ten times longer on x
      {1, 11, 1, 1, true},   // ten times longer on y
      {0, 0, 1, 10, false},  // exactly ten times is not
      {0, 0, 1, 1, false},   // straight on
      {0, 0, 1, -1, true},   // back
      {0, 1, 1, 1, false},   // 45 degrees
      {0, 2, 1, 1, true},    // 63 degrees
      {0, 5, 3, 3, false},   // 59.04 degrees: 5 x 9 = 45 = 3 x 15
      {0, 6, 3, 3, true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Curve_IsSharpTurn(c.a, c.b, c.c, c.d), c.sharp) << c.a << " " << c.b << " " << c.c << " " << c.d;
  }
}

TEST(CurveAnalysis, EvenStepsFormStraightRunsBetweenJoinedEnds) {
  ScopedPool pool(4);
  FunctionPlot plot("x");
  auto computed = ComputePlot(plot.curve, 0, 10, 11, kCurveFixedEnds);
  std::vector<int32_t> states;
  for (const auto& s : computed.samples) states.push_back(s.state);
  EXPECT_EQ(states, (std::vector<int32_t>{1, 3, 3, 3, 3, 3, 3, 3, 3, 3, 2}));
  EXPECT_EQ(computed.result.ends.startState, kEndFixed);
  EXPECT_EQ(computed.result.ends.endState, kEndFixed);
}

TEST(CurveAnalysis, PoleBreaksTheCurveAndItsNeighboursMoveTowardTheAsymptote) {
  ScopedPool pool(4);
  FunctionPlot plot("1 / x");
  // 21 samples: x = -10, -9, ... 10, so x = 0 itself is sampled, and undefined.
  auto computed = ComputePlot(plot.curve, -10, 10, 21);
  const auto& left = computed.samples[9];
  const auto& right = computed.samples[11];
  EXPECT_EQ(computed.samples[10].state, kSampleUndefined);
  // Moved from x = -1 and x = 1 toward 0 until a step of the search leaves
  // 100 pixels: y = 1/x at x = -1/32 lies 160 pixels from y at -1/16.
  EXPECT_DOUBLE_EQ(left.t, -1.0 / 32);
  EXPECT_DOUBLE_EQ(left.y, 200 + 10 * 32);
  EXPECT_DOUBLE_EQ(left.x, 300 - 10.0 / 32);
  EXPECT_DOUBLE_EQ(right.t, 1.0 / 32);
  EXPECT_DOUBLE_EQ(right.y, 200 - 10 * 32);
  EXPECT_EQ(right.state, kSampleDefined);
  EXPECT_NE(left.state, kSampleDefined);  // joined to the branch before it
  // The bounds take in the moved samples.
  EXPECT_LE(computed.result.bounds.top, 200 - 320 - 5);
  EXPECT_GE(computed.result.bounds.bottom, 200 + 320 + 1 + 5);
}

TEST(CurveAnalysis, StepOverAPoleIsNotJoined) {
  ScopedPool pool(4);
  FunctionPlot plot("1 / x");
  // 20 samples step over x = 0 between samples 9 and 10.
  auto computed = ComputePlot(plot.curve, -10, 10, 20);
  EXPECT_LT(computed.samples[9].t, 0);
  EXPECT_GT(computed.samples[10].t, 0);
  EXPECT_EQ(computed.samples[10].state, kSampleDefined);
  for (int32_t i : {8, 9, 11, 12}) EXPECT_GE(computed.samples[i].state, kSampleJoined) << i;
}

TEST(CurveAnalysis, FirstDefinedSampleOfARootMovesToTheEdgeOfTheDomain) {
  ScopedPool pool(4);
  FunctionPlot plot("sqrt x )");
  auto computed = ComputePlot(plot.curve, -5, 5, 20);
  int32_t first = 0;
  while (computed.samples[first].state == kSampleUndefined) ++first;
  EXPECT_EQ(first, 10);
  EXPECT_GE(computed.samples[first].t, 0.0);
  EXPECT_LT(computed.samples[first].t, 1e-6);
  EXPECT_NEAR(computed.samples[first].x, 300, 1e-4);
  EXPECT_NEAR(computed.samples[first].y, 200, 1e-2);
  // The start of the curve is undefined there: no end mark at the start.
  EXPECT_EQ(computed.result.ends.startState, kEndPlain);
  EXPECT_EQ(computed.result.ends.endState, kEndContinues);
}

TEST(CurveAnalysis, FreeEndsContinueOutwardAndMakeRoomForTheirMarks) {
  ScopedPool pool(4);
  FunctionPlot plot("x");
  auto computed = ComputePlot(plot.curve, -1, 1, 40);
  const PlotResult& r = computed.result;
  ASSERT_EQ(r.ends.startState, kEndContinues);
  ASSERT_EQ(r.ends.endState, kEndContinues);
  // Screen y grows downward: the end goes up and right, the start down and left.
  EXPECT_NEAR(r.ends.endDirection, -std::numbers::pi / 4, 1e-9);
  EXPECT_NEAR(std::fabs(r.ends.startDirection), 3 * std::numbers::pi / 4, 1e-9);
  // The ends lie at (290, 210) and (310, 190): marks of 12, then 5 more.
  EXPECT_EQ(r.bounds, (Rect16{290 - 12 - 5, 190 - 12 - 5, 310 + 12 + 1 + 5, 210 + 12 + 1 + 5}));
}

TEST(CurveAnalysis, EndTypeDecidesWhichEndsContinue) {
  ScopedPool pool(4);
  FunctionPlot plot("x");
  struct Case {
    int32_t endType;
    double start;
    int32_t startState;
    int32_t endState;
  } cases[] = {
      {kCurveClosed, -1, kEndPlain, kEndPlain},
      {kCurveFixedEnds, -1, kEndFixed, kEndFixed},
      {kCurveOneFreeEnd, 0, kEndFixed, kEndContinues},
      {kCurveOneFreeEnd, -1, kEndContinues, kEndContinues},
      {kCurveTwoFreeEnds, 0, kEndContinues, kEndContinues},
  };
  for (const Case& c : cases) {
    auto computed = ComputePlot(plot.curve, c.start, 1, 30, c.endType);
    EXPECT_EQ(computed.result.ends.startState, c.startState) << c.endType << " " << c.start;
    EXPECT_EQ(computed.result.ends.endState, c.endState) << c.endType << " " << c.start;
  }
}

// A circle of radius 100 as a closed sampled curve, parameter the angle.
bool Circle(void*, double t, PointD& p) {
  p = {300 + 100 * std::cos(t), 200 + 100 * std::sin(t)};
  return true;
}

// The same circle, undefined on its right where cos t > 0.9.
bool CircleWithGap(void* context, double t, PointD& p) { return std::cos(t) <= 0.9 && Circle(context, t, p); }

std::vector<PointLocusSample> CircleSamples(int32_t count, CurveEvaluator evaluate) {
  std::vector<PointLocusSample> samples(static_cast<std::size_t>(count));
  for (int32_t i = 0; i < count; ++i) {
    const double t = 2 * std::numbers::pi * i / count;
    PointD p;
    samples[i] = evaluate(nullptr, t, p) ? PointLocusSample{p.x, p.y, t, kSampleDefined}
                                         : PointLocusSample{0, 0, t, kSampleUndefined};
  }
  return samples;
}

TEST(CurveAnalysis, ClosedCurveJoinsItsFirstSampleToItsLast) {
  ScopedPool pool(4);
  for (int32_t endType : {kCurveClosed, kCurveFixedEnds}) {
    auto samples = CircleSamples(100, &Circle);
    CurveInput input{samples.data(), 100, 0, 2 * std::numbers::pi, endType, &Circle, nullptr};
    Rect16 bounds = kEmptyRect16;
    CurveEnds ends;
    ASSERT_TRUE(Curve_Analyse(input, bounds, ends));
    if (endType == kCurveClosed) {
      EXPECT_GE(samples[0].state, kSampleJoined);
    } else {
      EXPECT_EQ(samples[0].state, kSampleDefined);
    }
    for (int32_t i = 1; i < 100; ++i) EXPECT_GE(samples[i].state, kSampleJoined) << i;
  }
}

TEST(CurveAnalysis, GapAcrossTheWrapOfAClosedCurveIsBisectedFromBothSides) {
  ScopedPool pool(4);
  // Undefined for |t| < acos 0.9 = 0.451 (mod 2 pi): samples 0..7 and 93..99.
  auto samples = CircleSamples(100, &CircleWithGap);
  CurveInput input{samples.data(), 100, 0, 2 * std::numbers::pi, kCurveClosed, &CircleWithGap, nullptr};
  Rect16 bounds = kEmptyRect16;
  CurveEnds ends;
  ASSERT_TRUE(Curve_Analyse(input, bounds, ends));
  const double edge = std::acos(0.9);
  int32_t first = 0;
  while (samples[first].state == kSampleUndefined) ++first;
  int32_t last = 99;
  while (samples[last].state == kSampleUndefined) --last;
  EXPECT_NEAR(samples[first].t, edge, 1e-6);
  EXPECT_NEAR(samples[last].t, 2 * std::numbers::pi - edge, 1e-6);
  EXPECT_NEAR(samples[first].x, 390, 1e-3);
  EXPECT_EQ(samples[first].state, kSampleDefined);
}

// A locus is analysed in blocks of about 512 samples; a long closed curve
// with gaps at block edges gives the same states with one or many workers.
TEST(CurveAnalysis, BlocksAreJoinedAsOneWalkWouldJoinThem) {
  auto analyse = [](unsigned processors) {
    ScopedPool pool(processors);
    auto samples = CircleSamples(5000, &CircleWithGap);
    CurveInput input{samples.data(), 5000, 0, 2 * std::numbers::pi, kCurveClosed, &CircleWithGap, nullptr};
    Rect16 bounds = kEmptyRect16;
    CurveEnds ends;
    EXPECT_TRUE(Curve_Analyse(input, bounds, ends));
    EXPECT_EQ(Curve_LastShareCount(), std::min<int32_t>(static_cast<int32_t>(processors), 5000 / 512 + 1));
    return samples;
  };
  auto one = analyse(1);
  auto many = analyse(8);
  EXPECT_TRUE(testing::SameSamples(one, many));
  // Every defined sample but the two at the gap's edges is joined, those
  // at the edges of the analysis blocks included.
  int32_t unjoined = 0;
  for (const auto& s : many) unjoined += s.state == kSampleDefined;
  EXPECT_EQ(unjoined, 1);
}

TEST(CurveAnalysis, SevenHundredFiftySamplesTakeTwoAnalysisShares) {
  ScopedPool pool(8);
  FunctionPlot plot("x");
  ComputePlot(plot.curve, -1, 1, 750);
  EXPECT_EQ(Curve_LastShareCount(), 2);
}

}  // namespace
}  // namespace vgp
