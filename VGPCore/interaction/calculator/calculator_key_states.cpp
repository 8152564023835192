// The keypad's groups by trial compilation: the tokens before the caret and
// one candidate of the group must still be able to become an expression.

#include "VGPCore/interaction/calculator/calculator_key_states.h"

#include <algorithm>

#include "VGPCore/values/expressions/expression_compiler.h"

namespace vgp {
namespace {

// The candidate that stands for each keypad group; the minus is tried only
// when the operators are not enabled.
constexpr ExpressionToken kGroupCandidates[kCalculatorKeypadGroups] = {
    token::kDigit0, token::kPoint, token::kAdd, token::kSubtract, token::kCloseBracket, token::kPi, token::kAngleUnit,
};

// The prefix can still be completed: it compiles, lacks only brackets, or
// ends where an operand is due.
bool CanContinue(CompileResult result) {
  return result == kCompileOk || result == kCompileMissingClose || result == kCompileUnexpectedEnd;
}

bool TrialAccepts(CalculatorState& state, size_t caret, ExpressionToken candidate) {
  InfixExpression& trial = state.trial;
  trial.kind = state.form;
  // The scratch keeps room for every token and one more, so these never allocate.
  trial.tokens.assign(state.tokens.begin(), state.tokens.begin() + static_cast<std::ptrdiff_t>(caret));
  trial.tokens.push_back(candidate);
  return CanContinue(CheckExpressionSyntax(trial).result);
}

void Store(CalculatorState& state, const CalculatorKeyStates& keys) {
  if (keys != state.keys) state.keysChanged = true;
  state.keys = keys;
}

}  // namespace

void UpdateCalculatorKeyStates() {
  CalculatorState* state = OpenCalculator();
  if (!state) return;
  CalculatorKeyStates keys{};
  if (!EnsureCalculatorRoom(*state)) {
    Store(*state, keys);
    return;
  }
  OrderCalculatorSelection(*state);
  const size_t caret = state->selectionStart;
  const size_t count = state->tokens.size();
  const CompileOutcome whole = CheckExpressionSyntax(state->form, state->tokens);
  const CompileResult result = whole.result;
  state->compileResult = result;
  const bool compiles = result == kCompileOk || result == kCompileMissingClose;
  state->errorPosition = static_cast<int32_t>(compiles ? count : std::min<size_t>(whole.errorPosition, count));
  keys[kCalculatorAcceptable] = compiles;
  keys[kCalculatorCaretNotAtStart] = caret > 0;
  if ((result == kCompileUnmatchedClose || result == kCompileUnexpectedToken) &&
      static_cast<size_t>(state->errorPosition) < caret) {
    // The expression is already broken before the caret: nothing after it can
    // be judged, so nothing is refused.
    std::fill(keys.begin(), keys.begin() + kCalculatorKeypadGroups, true);
  } else if (result == kCompileOutOfMemory) {
    keys[kCalculatorAcceptable] = false;
  } else {
    for (int group = 0; group < kCalculatorKeypadGroups; ++group) {
      if (group == kCalculatorMinus && keys[kCalculatorOperators]) {
        keys[group] = true;
        continue;
      }
      keys[static_cast<size_t>(group)] = TrialAccepts(*state, caret, kGroupCandidates[group]);
    }
  }
  Store(*state, keys);
}

bool GetCalculatorKeyStates(CalculatorKeyStates* states, bool* values) {
  CalculatorState* state = OpenCalculator();
  if (!state) {
    if (states) states->fill(false);
    if (values) *values = false;
    return false;
  }
  if (states) *states = state->keys;
  if (values) *values = state->keys[kCalculatorValues];
  const bool changed = state->keysChanged;
  state->keysChanged = false;
  return changed;
}

}  // namespace vgp
