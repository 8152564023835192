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

// --- a cubic polynomial, 2 x^3 - 3 x^2 + 4 x - 5, against the loop one would write ---

struct PreparedCubic {
  std::shared_ptr<const VectorProgram> program;
  std::vector<double> xs;
  std::vector<double> results;
  std::vector<int> validity;

  PreparedCubic() : xs(kValues), results(kValues), validity(kValues) {
    using namespace vgp::token;
    InfixExpression infix{kFormFunctionOfX,
                          {2, kMultiply, kVariable, kPower, 3, kSubtract, 3, kMultiply, kVariable, kPower, 2, kAdd, 4,
                           kMultiply, kVariable, kSubtract, 5}};
    CompiledExpression compiled;
    CompiledParents parents;
    CompileExpression(infix, CompileRequest{}, compiled, parents);
    program = BuildVectorProgram(kFormFunctionOfX, compiled, NoParents{}, SketchUnits{}).program;
    for (std::size_t i = 0; i < kValues; ++i) xs[i] = -10.0 + 20.0 * static_cast<double>(i) / kValues;
  }
};

PreparedCubic& Cubic() {
  static PreparedCubic data;
  return data;
}

void BM_VectorCubic(benchmark::State& state) {
  PreparedCubic& d = Cubic();
  for (auto _ : state) {
    EvaluateOverArray(*d.program, kValues, d.xs.data(), false, d.results.data(), d.validity.data());
    benchmark::DoNotOptimize(d.results.data());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(kValues));
}
BENCHMARK(BM_VectorCubic)->Unit(benchmark::kMillisecond);

void BM_HandWrittenCubic(benchmark::State& state) {
  PreparedCubic& d = Cubic();
  for (auto _ : state) {
    for (std::size_t i = 0; i < kValues; ++i) {
      double x = d.xs[i];
      double v = 2 * x * x * x - 3 * x * x + 4 * x - 5;
      d.results[i] = v;
      d.validity[i] = !std::isnan(v);
    }
    benchmark::DoNotOptimize(d.results.data());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(kValues));
}
BENCHMARK(BM_HandWrittenCubic)->Unit(benchmark::kMillisecond);

// --- building the programs of long expressions, 80,000 terms each ---

constexpr std::int64_t kLongTerms = 80000;

// range(0) selects the terms: 0 x + x + ..., 1 the digits 1 + 2 + ... + 9 +
// 1 + ... (all folded into one number), 2 sin(x) + sin(x) + ... (one
// subexpression repeated throughout), 3 x + 1 + 2 + ... (a sum that folding
// cannot shorten).
InfixExpression LongExpression(std::int64_t shape) {
  using namespace vgp::token;
  InfixExpression infix{kFormFunctionOfX, {}};
  for (std::int64_t i = 0; i < kLongTerms; ++i) {
    if (i > 0) infix.tokens.push_back(kAdd);
    switch (shape) {
      case 0:
        infix.tokens.push_back(kVariable);
        break;
      case 1:
        infix.tokens.push_back(static_cast<ExpressionToken>(1 + i % 9));
        break;
      case 2:
        infix.tokens.insert(infix.tokens.end(), {kSin, kVariable, kCloseBracket});
        break;
      default:
        infix.tokens.push_back(i == 0 ? kVariable : static_cast<ExpressionToken>(1 + i % 9));
        break;
    }
  }
  return infix;
}

void BM_BuildEightyThousandTerms(benchmark::State& state) {
  InfixExpression infix = LongExpression(state.range(0));
  CompiledExpression compiled;
  CompiledParents parents;
  if (CompileExpression(infix, CompileRequest{}, compiled, parents).result != kCompileOk) {
    state.SkipWithError("the expression does not compile");
    return;
  }
  for (auto _ : state) {
    benchmark::DoNotOptimize(BuildVectorProgram(kFormFunctionOfX, compiled, NoParents{}, SketchUnits{}).program);
  }
}
BENCHMARK(BM_BuildEightyThousandTerms)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

}  // namespace
