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
  GObj* System() { return SquareSystem(300, 200); }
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
