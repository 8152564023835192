// Function plots solved from real function objects: the samples follow the
// function's parameter, poles leave gaps, and the exact point between the
// samples comes from the same function.

#include <cmath>

#include "VGPCore/construction/labels/object_names.h"
#include "VGPCore/kinds/loci/locus_solver.h"
#include "VGPCore/kinds/paths/path_methods.h"
#include "VGPCore/kinds/paths/sampled_curve_view.h"
#include "function_plot_fixture.h"

namespace vgp::testing {
namespace {

// Every defined sample lies on y = slope x in the system of System().
void ExpectOnLine(const GObj* plot, double slope) {
  int defined = 0;
  for (const PointLocusSample& s : FunctionPlotTest::Samples(plot)) {
    if (s.state == 0) continue;
    ++defined;
    EXPECT_NEAR(s.x, 300 + 10 * s.t, 1e-9) << "t " << s.t;
    EXPECT_NEAR(s.y, 200 - 10 * slope * s.t, 1e-9) << "t " << s.t;
  }
  EXPECT_EQ(defined, PointArrayOf(plot)->sampleCount);
}

TEST_F(FunctionPlotTest, APlotFollowsTheParameterOfItsFunction) {
  GObj* a = FreeValue({2});
  GObj* f = Function({a}, {P(0), token::kMultiply, token::kVariable});
  GObj* system = System();
  GObj* plot = Make(kFunctionPlotRow, {f, system});
  ASSERT_NE(plot, nullptr);
  ASSERT_TRUE(plot->defined);
  ExpectOnLine(plot, 2);
  const Rect16 before = plot->bounds;
  // The domain 10 .. -10 spans y from 0 to 400 at a slope of 2, with the
  // line's margin and the end marks beyond.
  EXPECT_LE(before.top, 0 - 5);
  EXPECT_GE(before.bottom, 401 + 5);

  ASSERT_TRUE(SetParameterValue(a, -0.5));
  RecomputeObject(a, nullptr, false);
  RecomputeDependents(a);
  ASSERT_TRUE(plot->defined);
  ExpectOnLine(plot, -0.5);
  EXPECT_LE(plot->bounds.top, 150 - 5);
  EXPECT_GE(plot->bounds.bottom, 251 + 5);
  EXPECT_GT(plot->bounds.top, before.top);
  EXPECT_LT(plot->bounds.bottom, before.bottom);
  // The whole line is joined, and both free ends continue.
  const auto samples = Samples(plot);
  for (size_t i = 1; i < samples.size(); ++i) EXPECT_GE(samples[i].state, 2) << i;
  EXPECT_EQ(PointArrayOf(plot)->startEndState, kEndStateContinues);
  EXPECT_EQ(PointArrayOf(plot)->endEndState, kEndStateContinues);
}

TEST_F(FunctionPlotTest, APlotOfTheReciprocalBreaksAtZero) {
  GObj* f = Function({}, {1, token::kDivide, token::kVariable});
  GObj* plot = Make(kFunctionPlotRow, {f, System()});
  ASSERT_NE(plot, nullptr);
  ASSERT_TRUE(plot->defined);
  const auto samples = Samples(plot);
  int joinedAcrossZero = 0;
  int runsStarted = 0;
  int negative = 0;
  int positive = 0;
  for (size_t i = 1; i < samples.size(); ++i) {
    if (samples[i].state == 1) ++runsStarted;
    if (samples[i].state >= 2 && (samples[i - 1].t < 0) != (samples[i].t < 0)) ++joinedAcrossZero;
    if (samples[i].state != 0) ++(samples[i].t < 0 ? negative : positive);
  }
  EXPECT_EQ(joinedAcrossZero, 0);
  EXPECT_GE(runsStarted, 1);
  EXPECT_GT(negative, 0);
  EXPECT_GT(positive, 0);
  for (const PointLocusSample& s : samples) {
    if (s.state != 0) {
      EXPECT_NEAR(s.y, 200 - 10 / s.t, 1e-6) << "t " << s.t;
    }
  }
}

TEST_F(FunctionPlotTest, TheExactPointAndTheSampleViewComeFromThePlotsFunction) {
  GObj* f = Function({}, {1, token::kDivide, token::kVariable});
  GObj* plot = Make(kFunctionPlotRow, {f, System()});
  ASSERT_NE(plot, nullptr);
  PointD point;
  bool defined = false;
  ASSERT_TRUE(PointArray_EvaluateAt(plot, 0.25, point, defined));
  EXPECT_TRUE(defined);
  EXPECT_DOUBLE_EQ(point.x, 302.5);
  EXPECT_DOUBLE_EQ(point.y, 160);
  EXPECT_FALSE(PointArray_EvaluateAt(plot, 0, point, defined));
  EXPECT_FALSE(defined);

  SampledCurveView view;
  ASSERT_TRUE(ReadSampledCurve(plot, view));
  EXPECT_EQ(view.count, PointArrayOf(plot)->sampleCount);
  EXPECT_EQ(view.samples, Samples(plot).data());
  // Sampled from the smaller end although the record holds 10 .. -10.
  EXPECT_DOUBLE_EQ(view.start, -10);
  EXPECT_DOUBLE_EQ(view.end, 10);
  EXPECT_EQ(view.plotForm, kPlotFormYOfX);
  EXPECT_EQ(view.driver.save, nullptr);
  ASSERT_NE(view.pointAt, nullptr);
  ASSERT_TRUE(view.pointAt(plot, -0.5, point));
  EXPECT_DOUBLE_EQ(point.y, 220);
}

// The default label of a plot is its equation: the cartesian forms take the
// names of the system's axes when they have them, the polar forms their
// own letters.
TEST_F(FunctionPlotTest, APlotIsNamedByItsEquation) {
  struct Case {
    uint32_t form;
    const char16_t* withAxisNames;
    const char16_t* withoutAxisNames;
  };
  const Case cases[] = {
      {kFormFunctionOfX, u"s = g(t)", u"y = g(x)"},
      {kFormFunctionOfY, u"t = g(s)", u"x = g(y)"},
      {kFormPolarOfTheta, u"r = g(θ)", u"r = g(θ)"},
      {kFormPolarOfRadius, u"θ = g(r)", u"θ = g(r)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.form);
    GObj* g = Function({}, {1, token::kAdd, token::kVariable}, c.form);
    ASSERT_EQ(SetObjectLabel(g, u"g", false), 0);
    GObj* system = System();
    GObj* plot = Make(kFunctionPlotRow, {g, system});
    ASSERT_NE(plot, nullptr);
    ASSERT_EQ(PointArrayOf(plot)->plotForm, static_cast<int32_t>(c.form));
    std::u16string text;
    int32_t result = -1;
    EXPECT_TRUE(MakeDefaultLabelText(plot, text, &result, false));
    EXPECT_EQ(text, c.withoutAxisNames);
    ASSERT_EQ(SetObjectLabel(static_cast<GObj*>(PointerList_At(system->parents, 0)), u"t", false), 0);
    ASSERT_EQ(SetObjectLabel(static_cast<GObj*>(PointerList_At(system->parents, 1)), u"s", false), 0);
    EXPECT_TRUE(MakeDefaultLabelText(plot, text, &result, false));
    EXPECT_EQ(text, c.withAxisNames);
  }
}

}  // namespace
}  // namespace vgp::testing
