// The Derivative command re-derives every new derivative while the user
// waits; a derivative of a sizeable expression should take well under the
// second after which the progress window would appear.

#include <benchmark/benchmark.h>

#include <vector>

#include "VGPCore/values/rewrite/postfix_to_infix.h"
#include "VGPCore/values/rewrite/rewrite_driver.h"

namespace {

using namespace vgp;

struct PostfixBuilder {
  CompiledExpression c{{}, {0}, {}};
  void X() { c.tokens.push_back(token::kConstant); }
  void Number(double v) {
    for (size_t i = 1; i < c.constants.size(); ++i) {
      if (c.constants[i] == v) {
        c.tokens.push_back(token::Make(token::kConstant, static_cast<std::uint32_t>(i)));
        return;
      }
    }
    c.constants.push_back(v);
    c.tokens.push_back(token::Make(token::kConstant, static_cast<std::uint32_t>(c.constants.size() - 1)));
  }
  void Op(ExpressionToken t) { c.tokens.push_back(t); }
};

// A sum of terms sin(x) * cos(k x) / (x ^ 2 + k) * (x + k): about 200 tokens
// of nested products, quotients and trigonometric functions.
CompiledExpression TwoHundredNodes() {
  PostfixBuilder b;
  for (int k = 1; k <= 12; ++k) {
    b.X();
    b.Op(token::kSin);
    b.Number(k);
    b.X();
    b.Op(token::kMultiply);
    b.Op(token::kCos);
    b.Op(token::kMultiply);
    b.X();
    b.Number(2);
    b.Op(token::kPower);
    b.Number(k);
    b.Op(token::kAdd);
    b.Op(token::kDivide);
    b.X();
    b.Number(k);
    b.Op(token::kAdd);
    b.Op(token::kMultiply);
    if (k > 1) b.Op(token::kAdd);
  }
  return b.c;
}

CompiledExpression PowerOfSum() {
  PostfixBuilder b;
  b.X();
  b.Number(1);
  b.Op(token::kAdd);
  b.Number(14);
  b.Op(token::kPower);
  return b.c;
}

void Derive(benchmark::State& state, const CompiledExpression& source) {
  size_t tokens = 0;
  for (auto _ : state) {
    CompiledExpression buffer = source;
    buffer.tokens.push_back(token::kDerivative);
    std::vector<ParentKey> parents;
    if (RewriteExpression(parents, nullptr, nullptr, buffer) != kRewriteResultOk) {
      state.SkipWithError("the derivative did not finish");
      return;
    }
    InfixExpression infix{kFormFunctionOfX, {}};
    PostfixToInfixExpression(buffer, SketchUnits{}, infix);
    tokens = infix.tokens.size();
    benchmark::DoNotOptimize(infix.tokens.data());
  }
  state.counters["source_tokens"] = static_cast<double>(source.tokens.size());
  state.counters["infix_tokens"] = static_cast<double>(tokens);
}

void BM_DerivativeOfTwoHundredNodes(benchmark::State& state) { Derive(state, TwoHundredNodes()); }
BENCHMARK(BM_DerivativeOfTwoHundredNodes)->Unit(benchmark::kMillisecond);

void BM_DerivativeOfPowerOfSum(benchmark::State& state) { Derive(state, PowerOfSum()); }
BENCHMARK(BM_DerivativeOfPowerOfSum)->Unit(benchmark::kMillisecond);

}  // namespace
