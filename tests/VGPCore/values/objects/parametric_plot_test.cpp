// Parametric curves, cartesian and polar, solved from two real functions:
// every sample lies where the two functions put it, the curve is joined and
// its free ends continue; and a plot solved under the serial guard is
// sampled on the calling thread without the analysis.

#include <cmath>
#include <thread>

#include "VGPCore/kinds/loci/locus_solver.h"
#include "VGPCore/kinds/plots/plot_solver.h"
#include "function_plot_fixture.h"

namespace vgp::testing {
namespace {

struct CurveCase {
  const char* name;
  int32_t row;
  std::vector<ExpressionToken> first;
  std::vector<ExpressionToken> second;
  int32_t form;
  // Where the sample at t belongs on the screen of System().
  PointD (*expected)(double t);
};

const CurveCase kCurveCases[] = {
    {"cartesian circle of radius 5",
     kParametricCurveRow,
     {5, token::kMultiply, token::kCos, token::kVariable, token::kCloseBracket},
     {5, token::kMultiply, token::kSin, token::kVariable, token::kCloseBracket},
     kPlotFormYOfX,
     [](double t) {
       return PointD{300 + 50 * std::cos(t), 200 - 50 * std::sin(t)};
     }},
    {"cartesian parabola",
     kParametricCurveRow,
     {token::kVariable},
     {token::kVariable, token::kPower, 2, token::kDivide, 4},
     kPlotFormYOfX,
     [](double t) {
       return PointD{300 + 10 * t, 200 - 10 * t * t / 4};
     }},
    {"polar spiral",
     kPolarCurveRow,
     {token::kVariable},
     {token::kVariable},
     kPlotFormPolarRadius,
     [](double t) {
       return PointD{300 + 10 * t * std::cos(t), 200 - 10 * t * std::sin(t)};
     }},
    {"polar circle of radius 3 turning backward",
     kPolarCurveRow,
     {3},
     {0, token::kSubtract, token::kVariable},
     kPlotFormPolarRadius,
     [](double t) {
       return PointD{300 + 30 * std::cos(-t), 200 - 30 * std::sin(-t)};
     }},
};

class ParametricPlotTest : public FunctionPlotTest, public ::testing::WithParamInterface<CurveCase> {
 protected:
  // The default count: steps small enough for every curve here to be one
  // joined line.
  void SetUp() override {
    FunctionPlotTest::SetUp();
    GlobalPreferences().plotSamples = 750;
  }
  GObj* Curve(const CurveCase& c) {
    GObj* first = Function({}, c.first);
    GObj* second = Function({}, c.second);
    return Make(c.row, {first, second, System()});
  }
};

TEST_P(ParametricPlotTest, SamplesLieWhereTheFunctionsPutThemAndAreJoined) {
  const CurveCase& c = GetParam();
  GObj* curve = Curve(c);
  ASSERT_NE(curve, nullptr);
  ASSERT_EQ(curve->defined, 1);
  const PointArrayObject& array = *PointArrayOf(curve);
  EXPECT_EQ(array.plotForm, c.form);
  EXPECT_EQ(array.endType, kPathEndLine);
  const auto samples = Samples(curve);
  ASSERT_EQ(samples.size(), static_cast<size_t>(array.sampleCount));
  // Sampled from the smaller end of the domain to the larger, the last
  // sample exactly at the end.
  EXPECT_EQ(samples.front().t, std::min(array.rangeStart, array.rangeEnd));
  EXPECT_EQ(samples.back().t, std::max(array.rangeStart, array.rangeEnd));
  for (size_t i = 0; i < samples.size(); ++i) {
    const PointD want = c.expected(samples[i].t);
    ASSERT_NE(samples[i].state, kSampleUndefined) << i;
    EXPECT_NEAR(samples[i].x, want.x, 1e-6) << i;
    EXPECT_NEAR(samples[i].y, want.y, 1e-6) << i;
    if (i > 0) {
      EXPECT_GE(samples[i].state, kSampleJoined) << i;
    }
  }
  EXPECT_EQ(array.startEndState, kEndStateContinues);
  EXPECT_EQ(array.endEndState, kEndStateContinues);
  // Every sample lies within the bounds, which keep the 5-pixel margin.
  for (const PointLocusSample& s : samples) {
    EXPECT_LE(curve->bounds.left, std::lround(s.x) - 5);
    EXPECT_GE(curve->bounds.right, std::lround(s.x) + 5);
    EXPECT_LE(curve->bounds.top, std::lround(s.y) - 5);
    EXPECT_GE(curve->bounds.bottom, std::lround(s.y) + 5);
  }
  // The exact point between samples comes from the same functions.
  PointD point;
  bool defined = false;
  ASSERT_TRUE(PointArray_EvaluateAt(curve, 0.3, point, defined));
  EXPECT_NEAR(point.x, c.expected(0.3).x, 1e-9);
  EXPECT_NEAR(point.y, c.expected(0.3).y, 1e-9);
}

// Under the guard a plot is sampled on the calling thread: the samples are
// the same points, none joined, and the ends are not looked at.
TEST_P(ParametricPlotTest, UnderTheSerialGuardTheCurveIsSampledWithoutTheAnalysis) {
  GObj* curve = Curve(GetParam());
  ASSERT_NE(curve, nullptr);
  const std::vector<PointLocusSample> pooled(Samples(curve).begin(), Samples(curve).end());
  {
    PlotSerialScope serial;
    RecomputeObject(curve, nullptr, false);
  }
  ASSERT_EQ(curve->defined, 1);
  const auto serial = Samples(curve);
  ASSERT_EQ(serial.size(), pooled.size());
  for (size_t i = 0; i < serial.size(); ++i) {
    EXPECT_EQ(serial[i].t, pooled[i].t) << i;
    EXPECT_NEAR(serial[i].x, pooled[i].x, 1e-9) << i;
    EXPECT_NEAR(serial[i].y, pooled[i].y, 1e-9) << i;
    EXPECT_EQ(serial[i].state, kSampleDefined) << i;
  }
  // Outside the guard the analysis joins them again.
  RecomputeObject(curve, nullptr, false);
  for (size_t i = 1; i < serial.size(); ++i) EXPECT_GE(Samples(curve)[i].state, kSampleJoined) << i;
}

INSTANTIATE_TEST_SUITE_P(Curves, ParametricPlotTest, ::testing::ValuesIn(kCurveCases),
                         [](const ::testing::TestParamInfo<CurveCase>& info) {
                           std::string name;
                           for (const char* p = info.param.name; *p; ++p) {
                             if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
                           }
                           return name;
                         });

// The guard belongs to the thread that holds it, and nests.
TEST(PlotSerialScopeTest, TheGuardHoldsOnItsOwnThreadOnly) {
  EXPECT_FALSE(PlotSerialScope::Active());
  {
    PlotSerialScope outer;
    EXPECT_TRUE(PlotSerialScope::Active());
    bool seenElsewhere = true;
    std::thread other([&] { seenElsewhere = PlotSerialScope::Active(); });
    other.join();
    EXPECT_FALSE(seenElsewhere);
    {
      PlotSerialScope inner;
      EXPECT_TRUE(PlotSerialScope::Active());
    }
    EXPECT_TRUE(PlotSerialScope::Active());
  }
  EXPECT_FALSE(PlotSerialScope::Active());
}

}  // namespace
}  // namespace vgp::testing
