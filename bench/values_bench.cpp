// Plots, function loci and sound evaluate one expression at up to hundreds of
// thousands of x per update; the vector program should stay close to what a loop
// written by hand for the same expression costs.

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "VGPCore/values/expressions/expression_compiler.h"
#include "VGPCore/values/expressions/expression_evaluator.h"
#include "VGPCore/values/expressions/vector_program.h"

namespace {

using namespace vgp;

constexpr std::size_t kValues = 1000000;

// x ^ 2 - 2 * x + sin 3 x ) / ( 4 + abs x ) ): twenty infix tokens.
InfixExpression BenchmarkExpression() {
  using namespace vgp::token;
  return InfixExpression{kFormFunctionOfX, {kVariable, kPower,        2,         kSubtract,     2,
                                            kMultiply, kVariable,     kAdd,      kSin,          3,
                                            kVariable, kCloseBracket, kDivide,   kOpenBracket,  4,
                                            kAdd,      kAbs,          kVariable, kCloseBracket, kCloseBracket}};
}

class NoParents final : public ExpressionParents {
 public:
  std::size_t Count() const override { return 0; }
  ParentKey Key(std::size_t) const override { return nullptr; }
};

struct Prepared {
  CompiledExpression compiled;
  std::shared_ptr<const VectorProgram> program;
  std::vector<double> xs;
  std::vector<double> results;
  std::vector<int> validity;

  Prepared() : xs(kValues), results(kValues), validity(kValues) {
    InfixExpression infix = BenchmarkExpression();
    CompiledParents parents;
    CompileExpression(infix, CompileRequest{}, compiled, parents);
    program = BuildVectorProgram(kFormFunctionOfX, compiled, NoParents{}, SketchUnits{}).program;
    for (std::size_t i = 0; i < kValues; ++i) xs[i] = -10.0 + 20.0 * static_cast<double>(i) / kValues;
  }
};

Prepared& Data() {
  static Prepared data;
  return data;
}

void BM_VectorProgram(benchmark::State& state) {
  Prepared& d = Data();
  for (auto _ : state) {
    EvaluateOverArray(*d.program, kValues, d.xs.data(), false, d.results.data(), d.validity.data());
    benchmark::DoNotOptimize(d.results.data());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(kValues));
}
BENCHMARK(BM_VectorProgram)->Unit(benchmark::kMillisecond);

void BM_VectorProgramProgression(benchmark::State& state) {
  Prepared& d = Data();
  const double startAndStep[2] = {-10.0, 20.0 / kValues};
  for (auto _ : state) {
    EvaluateOverArray(*d.program, kValues, startAndStep, true, d.results.data(), d.validity.data());
    benchmark::DoNotOptimize(d.results.data());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(kValues));
}
BENCHMARK(BM_VectorProgramProgression)->Unit(benchmark::kMillisecond);

// The same expression as a C++ loop, with the power as the library's pow, as the
// expression says.
void BM_HandWrittenPow(benchmark::State& state) {
  Prepared& d = Data();
  for (auto _ : state) {
    for (std::size_t i = 0; i < kValues; ++i) {
      double x = d.xs[i];
      double v = std::pow(x, 2.0) - 2 * x + std::sin(3 * x) / (4 + std::fabs(x));
      d.results[i] = v;
      d.validity[i] = !std::isnan(v);
    }
    benchmark::DoNotOptimize(d.results.data());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(kValues));
}
BENCHMARK(BM_HandWrittenPow)->Unit(benchmark::kMillisecond);

// And as one would write it by hand, squaring by a multiplication.
void BM_HandWrittenSquare(benchmark::State& state) {
  Prepared& d = Data();
  for (auto _ : state) {
    for (std::size_t i = 0; i < kValues; ++i) {
      double x = d.xs[i];
      double v = x * x - 2 * x + std::sin(3 * x) / (4 + std::fabs(x));
      d.results[i] = v;
      d.validity[i] = !std::isnan(v);
    }
    benchmark::DoNotOptimize(d.results.data());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(kValues));
}
BENCHMARK(BM_HandWrittenSquare)->Unit(benchmark::kMillisecond);

// The scalar evaluator over the same values, for scale.
void BM_ScalarEvaluator(benchmark::State& state) {
  Prepared& d = Data();
  NoParents none;
  for (auto _ : state) {
    for (std::size_t i = 0; i < kValues; ++i) {
      d.validity[i] = EvaluateExpression(d.compiled, none, &d.xs[i], SketchUnits{}, &d.results[i]);
    }
    benchmark::DoNotOptimize(d.results.data());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(kValues));
}
BENCHMARK(BM_ScalarEvaluator)->Unit(benchmark::kMillisecond);

// Building the program of a long expression without repeated parts, x + x + ...
// of range(0) terms: the search for repeats must stay near linear in the
// length, as a stored expression can be as long as its record allows.
void BM_BuildLongProgram(benchmark::State& state) {
  InfixExpression infix{kFormFunctionOfX, {token::kVariable}};
  for (std::int64_t i = 1; i < state.range(0); ++i) {
    infix.tokens.push_back(token::kAdd);
    infix.tokens.push_back(token::kVariable);
  }
  CompiledExpression compiled;
  CompiledParents parents;
  CompileExpression(infix, CompileRequest{}, compiled, parents);
  for (auto _ : state) {
    benchmark::DoNotOptimize(BuildVectorProgram(kFormFunctionOfX, compiled, NoParents{}, SketchUnits{}).program);
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_BuildLongProgram)
    ->RangeMultiplier(4)
    ->Range(1 << 10, 1 << 16)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

}  // namespace
