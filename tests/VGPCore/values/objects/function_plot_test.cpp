// Function plots solved from real function objects: the samples follow the
// function's parameter, poles leave gaps, and the exact point between the
// samples comes from the same function.

#include <cmath>
#include <span>

#include "VGPCore/construction/sketch/worker_pool.h"
#include "VGPCore/construction/tables/named_rows.h"
#include "VGPCore/kinds/coordinates/axis_object.h"
#include "VGPCore/kinds/coordinates/coordinate_system.h"
#include "VGPCore/kinds/loci/locus_solver.h"
#include "VGPCore/kinds/loci/point_array.h"
#include "VGPCore/kinds/paths/path_methods.h"
#include "VGPCore/kinds/paths/path_parameters.h"
#include "VGPCore/kinds/paths/sampled_curve_view.h"
#include "VGPCore/values/objects/parameters.h"
#include "value_sketch_fixture.h"

namespace vgp::testing {
namespace {

class FunctionPlotTest : public ValueSketchTest {
 protected:
  // The plot sampling starts the pool; it must be gone before exit.
  void TearDown() override {
    ValueSketchTest::TearDown();
    WorkerPool_Teardown();
  }
  // Origin at (300, 200), 10 pixels to the unit on both axes.
  GObj* System() {
    GObj* origin = Point(300, 200);
    uint16_t flags = 0;
    GObj* unit = CreateConstrainedObject(0, ConstraintRow{kUnitPointXRow}, ParentList({origin}), nullptr,
                                         MakeParameterBlockList(MakeSingleParameterBlock(10), 2), true, false, &flags);
    EXPECT_NE(unit, nullptr);
    RecomputeObject(unit, nullptr, false);
    AxisParameters horizontal{1, 0};
    AxisParameters vertical{0, 0};
    GObj* xAxis = Make(kAxisByUnitPointRow, {origin, unit}, &horizontal);
    GObj* yAxis = Make(kAxisByUnitPointRow, {origin, Make(kUnitPointTiedRow, {unit})}, &vertical);
    CoordinateSystemParameters square{kGridSquare};
    return Make(kCoordinateSystemRow, {xAxis, yAxis}, &square);
  }
  GObj* Function(std::initializer_list<GObj*> parents, std::vector<ExpressionToken> tokens) {
    ValueObjectParams params;
    params.expressionClass = kFormFunctionOfX;
    params.tokens = std::move(tokens);
    return Make(kFunctionRow, parents, &params);
  }
  static std::span<const PointLocusSample> Samples(const GObj* plot) {
    const PointArrayObject* array = PointArrayOf(plot);
    return {reinterpret_cast<const PointLocusSample*>(array->samples), static_cast<size_t>(array->sampleCount)};
  }
  // Every defined sample lies on y = slope x in the system of System().
  static void ExpectOnLine(const GObj* plot, double slope) {
    int defined = 0;
    for (const PointLocusSample& s : Samples(plot)) {
      if (s.state == 0) continue;
      ++defined;
      EXPECT_NEAR(s.x, 300 + 10 * s.t, 1e-9) << "t " << s.t;
      EXPECT_NEAR(s.y, 200 - 10 * slope * s.t, 1e-9) << "t " << s.t;
    }
    EXPECT_EQ(defined, PointArrayOf(plot)->sampleCount);
  }
};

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

}  // namespace
}  // namespace vgp::testing
