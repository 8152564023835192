// A plot is sampled again on every drag step of anything it depends on: the
// sampling, the analysis and the search at its gaps must stay well within a
// frame, even for a curve that oscillates without end, sin(1/x) near 0.

#include <benchmark/benchmark.h>

#include <vector>

#include "VGPCore/construction/sketch/worker_pool.h"
#include "VGPCore/kinds/plots/plot_computation.h"
#include "VGPCore/values/expressions/expression_compiler.h"
#include "VGPCore/values/expressions/vector_program.h"

namespace {

using namespace vgp;

class NoParents final : public ExpressionParents {
 public:
  std::size_t Count() const override { return 0; }
  ParentKey Key(std::size_t) const override { return nullptr; }
};

std::shared_ptr<const VectorProgram> SineOfReciprocal() {
  using namespace vgp::token;
  InfixExpression infix{kFormFunctionOfX, {kSin, 1, kDivide, kVariable, kCloseBracket}};
  CompiledExpression compiled;
  CompiledParents parents;
  CompileExpression(infix, CompileRequest{}, compiled, parents);
  return BuildVectorProgram(kFormFunctionOfX, compiled, NoParents{}, SketchUnits{}).program;
}

// range(0): samples; 750 is the default count of a new plot. A coordinate
// system of 200 pixels to the unit, so that the plot spans 400 by 400 pixels.
void BM_PlotSineOfReciprocal(benchmark::State& state) {
  auto program = SineOfReciprocal();
  PlotCurve curve;
  curve.first = program.get();
  curve.mapping = {400, 300, 200, 200};
  const auto count = static_cast<int32_t>(state.range(0));
  std::vector<PointLocusSample> samples(static_cast<std::size_t>(count));
  for (auto _ : state) {
    PlotResult result = Plot_Compute(curve, PlotDomain{-1, 1, count}, kCurveTwoFreeEnds, samples.data());
    benchmark::DoNotOptimize(result);
    benchmark::DoNotOptimize(samples.data());
  }
  state.SetItemsProcessed(state.iterations() * count);
  // Worker threads must not outlive the program's statics.
  WorkerPool_Teardown();
}
BENCHMARK(BM_PlotSineOfReciprocal)->Arg(750)->Arg(10000)->Arg(250000)->Unit(benchmark::kMicrosecond);

}  // namespace
