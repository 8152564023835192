#pragma once
// Function plots over real function objects: a coordinate system with its
// origin at (300, 200) and 10 pixels to the unit, functions of x written as
// tokens, and the samples of a plot as a span.

#include <span>

#include "VGPCore/construction/sketch/worker_pool.h"
#include "VGPCore/construction/tables/named_rows.h"
#include "VGPCore/kinds/coordinates/axis_object.h"
#include "VGPCore/kinds/coordinates/coordinate_system.h"
#include "VGPCore/kinds/loci/point_array.h"
#include "VGPCore/kinds/paths/path_parameters.h"
#include "VGPCore/values/objects/parameters.h"
#include "value_sketch_fixture.h"

namespace vgp::testing {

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
  GObj* Function(std::initializer_list<GObj*> parents, std::vector<ExpressionToken> tokens,
                 uint32_t form = kFormFunctionOfX) {
    ValueObjectParams params;
    params.expressionClass = form;
    params.tokens = std::move(tokens);
    return Make(kFunctionRow, parents, &params);
  }

 public:
  static std::span<const PointLocusSample> Samples(const GObj* plot) {
    const PointArrayObject* array = PointArrayOf(plot);
    return {reinterpret_cast<const PointLocusSample*>(array->samples), static_cast<size_t>(array->sampleCount)};
  }
};

}  // namespace vgp::testing
