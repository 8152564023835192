// Sampling plots: the parameters, the four forms, parametric curves, undefined and unstorable values, the bounds, and
// the shares.

#include "VGPCore/kinds/plots/plot_sampling.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "VGPCore/kinds/plots/plot_fixtures.h"

namespace vgp {
namespace {

using testing::ComputePlot;
using testing::FunctionPlot;
using testing::FunctionProgram;
using testing::ScopedPool;

// Samples functions and parametric curves at even parameters and checks the screen points, their
// states, the bounds and the number of shares the work is split into. A curve refers to compiled
// programs and carries a mapping, mostly with the origin at (300, 200) and 10 pixels to the unit,
// y growing downward. This helper allocates the samples, expects success and leaves the bounds to
// the caller. Tests that need the end states or the overall verdict go through ComputePlot
// instead.
std::vector<PointLocusSample> Sample(const PlotCurve& curve, double start, double end, int32_t count, Rect16& bounds) {
  std::vector<PointLocusSample> samples(static_cast<std::size_t>(count));
  EXPECT_TRUE(Plot_SampleCurve(curve, PlotDomain{start, end, count}, samples.data(), bounds));
  return samples;
}

TEST(PlotSampling, LineIsSampledAtEvenParametersAndMappedThroughTheSystem) {
  ScopedPool pool(4);
  FunctionPlot plot("2 * x + 1");
  Rect16 bounds;
  auto samples = Sample(plot.curve, -10, 10, 21, bounds);
  for (int i = 0; i < 21; ++i) {
    // 21 samples over a length of 20 lie exactly 1 apart.
    const double t = -10 + i;
    SCOPED_TRACE(i);
    EXPECT_DOUBLE_EQ(samples[i].t, t);
    EXPECT_DOUBLE_EQ(samples[i].x, 300 + 10 * t);
    // At t = 10 the value 21 gives y = -10, and at t = -10 the value -19 gives y = 390. These are
    // the extremes the bounds below must hold.
    EXPECT_DOUBLE_EQ(samples[i].y, 200 - 10 * (2 * t + 1));
    EXPECT_EQ(samples[i].state, kSampleDefined);
  }
  // x 200..400, y -10..390; right and bottom one past.
  EXPECT_EQ(bounds, (Rect16{200, -10, 401, 391}));
}

TEST(PlotSampling, LastSampleTakesTheEndExactlyAndReversedDomainsSweepUpward) {
  ScopedPool pool(4);
  FunctionPlot plot("x");
  Rect16 forward;
  Rect16 backward;
  auto a = Sample(plot.curve, 0.1, 0.7, 7, forward);
  // The same domain with its ends swapped must still run from 0.1 up to 0.7, so both buffers and
  // both bounds have to agree.
  auto b = Sample(plot.curve, 0.7, 0.1, 7, backward);
  // Compared exactly on purpose: adding up steps of a tenth could miss 0.7 by a rounding error.
  EXPECT_EQ(a.back().t, 0.7);
  EXPECT_EQ(a.front().t, 0.1);
  ASSERT_EQ(a.size(), b.size());
  EXPECT_TRUE(testing::SameSamples(a, b));
  EXPECT_EQ(forward, backward);
}

TEST(PlotSampling, ValuesWithoutNumbersAndPointsBeyondTheStorableRangeAreUndefined) {
  ScopedPool pool(4);
  FunctionPlot roots("sqrt x )");
  Rect16 bounds;
  auto samples = Sample(roots.curve, -5, 5, 11, bounds);
  // Samples 0 to 4 have t from -5 to -1, where the root has no value. Sample 5 is t = 0, which
  // still counts as defined.
  for (int i = 0; i < 11; ++i) EXPECT_EQ(samples[i].state, i < 5 ? kSampleUndefined : kSampleDefined) << i;
  EXPECT_EQ(samples[2].t, -3.0);  // an undefined sample keeps its parameter

  // 1000 x puts |x| >= 3.3 beyond the 16-bit range (10 pixels to the unit).
  FunctionPlot steep("1000 * x");
  auto far = Sample(steep.curve, -5, 5, 11, bounds);
  // At t = 3 the point lies 30000 pixels from the origin, which fits in 16 bits. At t = 4 it would
  // be 40000, which does not.
  for (int i = 0; i < 11; ++i) EXPECT_EQ(far[i].state, std::abs(i - 5) <= 3 ? kSampleDefined : kSampleUndefined) << i;
  // The bounds take in the defined samples only, so t = 3 sets the top and t = -3 the bottom.
  EXPECT_EQ(bounds.top, 200 - 30000);
  EXPECT_EQ(bounds.bottom, 200 + 30000 + 1);
}

TEST(PlotSampling, PlotWhoseValuesAllLieOffTheScreenRangeIsUndefined) {
  ScopedPool pool(4);
  FunctionPlot plot("100000 + x");
  // A value near 100000 at 10 pixels to the unit lies about a million pixels up, so no sample can
  // be stored.
  auto computed = ComputePlot(plot.curve, -1, 1, 50);
  EXPECT_FALSE(computed.result.defined);
  EXPECT_TRUE(RectIsEmpty(computed.result.bounds));
}

TEST(PlotSampling, FormsArrangeParameterAndValue) {
  PlotCurve curve;
  // The scales differ, 10 pixels across and 20 down, so a form that swaps the axes or uses the
  // wrong scale gives a different point. For y of x, (2, 3) maps to 300 + 2 * 10 = 320 and 200 - 3
  // * 20 = 140.
  curve.mapping = {300, 200, 10, 20};
  struct Case {
    int32_t form;
    double t;
    double value;
    double x;
    double y;
  } cases[] = {
      {kPlotYOfX, 2, 3, 320, 140},
      {kPlotXOfY, 2, 3, 330, 160},
      // Radius 2 at the angle pi/2: straight up.
      {kPlotRadiusOfAngle, std::numbers::pi / 2, 2, 300, 160},
      // Radius 3 at the angle pi (the value is the angle).
      {kPlotAngleOfRadius, 3, std::numbers::pi, 270, 200},
  };
  for (const Case& c : cases) {
    curve.form = c.form;
    PointD p = PlotCurve_MapFunction(curve, c.t, c.value);
    // A tolerance is needed because the cosine of the nearest double to pi/2 is not exactly 0.
    EXPECT_NEAR(p.x, c.x, 1e-9) << c.form;
    EXPECT_NEAR(p.y, c.y, 1e-9) << c.form;
  }
  // A polar angle that a function gives in degrees turns into radians.
  curve.form = kPlotAngleOfRadius;
  // 180 divided by 180/pi is pi, so the radius 3 points left, to x = 300 - 30.
  curve.angleUnitsPerRadian = 180 / std::numbers::pi;
  PointD p = PlotCurve_MapFunction(curve, 3, 180);
  EXPECT_NEAR(p.x, 270, 1e-9);
  EXPECT_NEAR(p.y, 200, 1e-9);
}

TEST(PlotSampling, PolarPlotOfTheAngleRotatesTheSameAsExactSinesAndSeesDegrees) {
  ScopedPool pool(4);
  // r = the angle in the sketch's unit: with degrees, r(pi/2) = 90.
  FunctionPlot plot("x / 30", kPlotRadiusOfAngle);
  // The domain stays in radians, and only the number handed to the function is in degrees.
  plot.curve.angleUnitsPerRadian = 180 / std::numbers::pi;
  const int32_t count = 2500;
  Rect16 bounds;
  auto samples = Sample(plot.curve, 0, 2 * std::numbers::pi, count, bounds);
  // Spot checks along the whole sweep: each sample is held against a single evaluation at its own
  // parameter, so an error that grows from sample to sample would show.
  for (int32_t i = 0; i < count; i += 97) {
    PointD exact;
    ASSERT_TRUE(PlotCurve_EvaluateAt(plot.curve, samples[i].t, exact));
    EXPECT_NEAR(samples[i].x, exact.x, 1e-9) << i;
    EXPECT_NEAR(samples[i].y, exact.y, 1e-9) << i;
  }
  PointD quarter;
  ASSERT_TRUE(PlotCurve_EvaluateAt(plot.curve, std::numbers::pi / 2, quarter));
  EXPECT_NEAR(quarter.x, 300, 1e-9);
  // At pi/2 the function sees 90 and returns 90 / 30 = 3, which is 30 pixels straight up.
  EXPECT_NEAR(quarter.y, 200 - 10 * 3.0, 1e-9);
}

TEST(PlotSampling, ParametricCurvesNeedBothValues) {
  ScopedPool pool(4);
  auto x = FunctionProgram("cos x )");
  auto y = FunctionProgram("sqrt x )");
  PlotCurve curve;
  // The curve holds plain pointers, so the shared pointers x and y must live as long as it is
  // sampled.
  curve.first = x.get();
  curve.second = y.get();
  curve.mapping = {300, 200, 10, 10};
  Rect16 bounds;
  auto samples = Sample(curve, -1, 1, 3, bounds);
  // At t = -1 the cosine has a value but the root has none, and one missing value is enough.
  EXPECT_EQ(samples[0].state, kSampleUndefined);
  EXPECT_EQ(samples[1].state, kSampleDefined);
  EXPECT_DOUBLE_EQ(samples[1].x, 310);  // (cos 0, sqrt 0)
  EXPECT_DOUBLE_EQ(samples[1].y, 200);
  EXPECT_DOUBLE_EQ(samples[2].x, 300 + 10 * std::cos(1.0));
  EXPECT_DOUBLE_EQ(samples[2].y, 190);

  // The polar pair: radius 2 at the angle t.
  auto radius = FunctionProgram("2");
  auto angle = FunctionProgram("x");
  curve.first = radius.get();
  curve.second = angle.get();
  curve.form = kPlotRadiusOfAngle;
  samples = Sample(curve, 0, std::numbers::pi, 3, bounds);
  // The three parameters are 0, pi/2 and pi. Radius 2 is 20 pixels, up at pi/2 and left at pi.
  EXPECT_NEAR(samples[1].x, 300, 1e-9);
  EXPECT_NEAR(samples[1].y, 180, 1e-9);
  EXPECT_NEAR(samples[2].x, 280, 1e-9);
}

TEST(PlotSampling, OneShareForEveryThousandSamplesAndOneMore) {
  ScopedPool pool(8);
  FunctionPlot plot("x");
  std::vector<PointLocusSample> samples(5000);
  Rect16 bounds;
  ASSERT_TRUE(Plot_SampleCurve(plot.curve, PlotDomain{-1, 1, 750}, samples.data(), bounds));
  // The count belongs to the latest sampling, so it has to be read before the next call. With 8
  // processors the pool is larger than either expected count.
  EXPECT_EQ(Plot_LastShareCount(), 1);
  ASSERT_TRUE(Plot_SampleCurve(plot.curve, PlotDomain{-1, 1, 5000}, samples.data(), bounds));
  EXPECT_EQ(Plot_LastShareCount(), 5);
}

TEST(PlotSampling, CurveWithoutProgramIsNotSampled) {
  ScopedPool pool(4);
  PlotCurve curve;
  std::vector<PointLocusSample> samples(10);
  // Starts as a non-empty rectangle, so the check below passes only if the failed call empties it.
  Rect16 bounds{1, 2, 3, 4};
  EXPECT_FALSE(Plot_SampleCurve(curve, PlotDomain{0, 1, 10}, samples.data(), bounds));
  EXPECT_TRUE(RectIsEmpty(bounds));
}

// The results must not depend on how many workers the pool grants.
TEST(PlotSampling, OneWorkerAndManyWorkersGiveTheSameSamples) {
  // The cases mix fast oscillation around 0, a pole, a polar sweep and a half-undefined domain.
  // With 4097 samples over -10 to 10, sample 2048 falls exactly on the pole at 0.
  struct Case {
    const char* words;
    int32_t form;
    double start;
    double end;
    int32_t count;
  } cases[] = {
      {"sin 1 / x )", kPlotYOfX, -1, 1, 750}, {"sin 1 / x )", kPlotYOfX, -1, 1, 20000},
      {"1 / x", kPlotYOfX, -10, 10, 4097},    {"x / 20", kPlotRadiusOfAngle, 0, 50, 9000},
      {"sqrt x )", kPlotXOfY, -5, 5, 3001},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.words);
    testing::ComputedPlot one;
    testing::ComputedPlot many;
    FunctionPlot plot(c.words, c.form);
    {
      // The inner block ends this pool before the next begins, while the plot and both results
      // outlive the two pools.
      ScopedPool pool(1);
      one = ComputePlot(plot.curve, c.start, c.end, c.count);
    }
    {
      ScopedPool pool(8);
      many = ComputePlot(plot.curve, c.start, c.end, c.count);
      // Smaller counts may fit into one share, so more than one is demanded only above two blocks.
      if (c.count > 2 * kPlotBlock) {
        EXPECT_GT(Plot_LastShareCount(), 1);
      }
    }
    // Without this, two plots that both came out undefined could pass as equal.
    ASSERT_TRUE(one.result.defined);
    EXPECT_TRUE(testing::SameSamples(one.samples, many.samples));
    EXPECT_EQ(one.result.bounds, many.result.bounds);
    EXPECT_EQ(one.result.ends.startState, many.result.ends.startState);
    EXPECT_EQ(one.result.ends.endState, many.result.ends.endState);
    // Directions are compared without a tolerance, since the split into shares may not change even
    // the last bit.
    EXPECT_EQ(one.result.ends.startDirection, many.result.ends.startDirection);
    EXPECT_EQ(one.result.ends.endDirection, many.result.ends.endDirection);
  }
}

}  // namespace
}  // namespace vgp
