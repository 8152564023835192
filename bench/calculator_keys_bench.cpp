// One key press in the calculator with a long expression: the insertion (or
// the removal), the keypad's trial compilations and the preview's compile and
// caption, per key.

#include <benchmark/benchmark.h>

#include <vector>

#include "VGPCore/interaction/calculator/calculator_editing.h"
#include "VGPCore/interaction/calculator/calculator_key_states.h"
#include "VGPCore/interaction/calculator/calculator_preview.h"
#include "VGPCore/interaction/calculator/calculator_state.h"
#include "VGPCore/interaction/menu_bindings.h"
#include "VGPCore/text/styled/mfs_node.h"

namespace vgp {
namespace {

// "( 12 + 3.5 ) * 4 - " repeated to the length, ending in a digit.
InfixExpression LongExpression(size_t length) {
  const std::vector<ExpressionToken> unit = {
      token::kOpenBracket, 1, 2, token::kAdd, 3, token::kPoint, 5, token::kCloseBracket, token::kMultiply, 4,
      token::kSubtract};
  InfixExpression infix;
  infix.kind = kFormCalculation;
  while (infix.tokens.size() + 1 < length) infix.tokens.push_back(unit[infix.tokens.size() % unit.size()]);
  infix.tokens.push_back(7);
  return infix;
}

void BM_CalculatorKeyPress(benchmark::State& state) {
  const size_t length = static_cast<size_t>(state.range(0));
  if (!LoadCalculatorTokens(LongExpression(length), u"", 0, false)) {
    state.SkipWithError("no calculator");
    return;
  }
  // The caret in the middle, inside a number, so that every trial reads half
  // the expression.
  SetCalculatorSelection(length / 2 + 1, nullptr, length / 2 + 1);
  for (auto _ : state) {
    InsertCalculatorToken(8);
    MfsNode* typed = BuildCalculatorResult();
    MoveCalculatorCaret(kCalculatorBackspace, false, nullptr);
    MfsNode* removed = BuildCalculatorResult();
    if (typed) FreeMfsNode(typed);
    if (removed) FreeMfsNode(removed);
    benchmark::DoNotOptimize(typed);
  }
  state.SetItemsProcessed(state.iterations() * 2);
  EndCalculatorEdit(nullptr, nullptr);
  FreeMenuItemBindings();
}
BENCHMARK(BM_CalculatorKeyPress)->Arg(20)->Arg(200)->Unit(benchmark::kMicrosecond);

// The keypad alone: nine flags by trial compilation.
void BM_CalculatorKeyStates(benchmark::State& state) {
  const size_t length = static_cast<size_t>(state.range(0));
  if (!LoadCalculatorTokens(LongExpression(length), u"", 0, false)) {
    state.SkipWithError("no calculator");
    return;
  }
  for (auto _ : state) UpdateCalculatorKeyStates();
  EndCalculatorEdit(nullptr, nullptr);
}
BENCHMARK(BM_CalculatorKeyStates)->Arg(200)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace vgp
