// The calculator's model: loading, handing back and inserting tokens.

#include "VGPCore/values/objects/calculator_model.h"

#include <algorithm>
#include <memory>
#include <new>

#include "VGPCore/values/expressions/expression_compiler.h"

namespace vgp {
namespace {

// Keeps the single expression under edit in a function-local static pointer that the other
// functions reach through this accessor. Loading fills the pointer, inserting edits its tokens at
// the caret, and ending takes it out again, so a second load is refused until the first edit has
// ended. Closing brackets also works on a plain infix expression, without a loaded model.
std::unique_ptr<CalculatorState>& Model() {
  static std::unique_ptr<CalculatorState> model;
  return model;
}

}  // namespace

CalculatorState* OpenCalculator() { return Model().get(); }

int LoadCalculatorTokens(const InfixExpression& infix, std::u16string_view name, ListHandle valueList, bool named) {
  if (Model()) return 0;
  auto state = std::unique_ptr<CalculatorState>(new (std::nothrow) CalculatorState);
  if (!state) return 0;
  try {
    state->form = infix.kind;
    state->name = name;
    state->named = named;
    state->tokens = infix.tokens;
  } catch (const std::bad_alloc&) {
    return 0;
  }
  // Only the handle is kept; nothing here frees the list, which stays with the command.
  state->valueList = valueList;
  state->selectionStart = state->selectionEnd = state->tokens.size();
  // The model is published last, so a failed token or name copy leaves no half-filled calculator
  // open.
  Model() = std::move(state);
  return 1;
}

void EndCalculatorEdit(InfixExpression* infix, bool* named) {
  // Moving the pointer out empties the static at once, so OpenCalculator answers null from here
  // on, and the state is freed on return even when both outputs are null.
  std::unique_ptr<CalculatorState> state = std::move(Model());
  if (!state) return;
  if (infix) {
    infix->kind = state->form;
    infix->tokens = std::move(state->tokens);
    CloseCalculatorBrackets(*infix);
  }
  if (named) *named = state->named;
}

int CloseCalculatorBrackets(InfixExpression& infix) {
  CompileOutcome outcome = CheckExpressionSyntax(infix);
  // Each pass adds one bracket and checks again, so two unclosed brackets take two passes; any
  // other result ends the loop.
  while (outcome.result == kCompileMissingClose) {
    try {
      infix.tokens.push_back(token::kCloseBracket);
    } catch (const std::bad_alloc&) {
      return kCompileOutOfMemory;
    }
    outcome = CheckExpressionSyntax(infix);
  }
  return outcome.result;
}

void InsertCalculatorToken(ExpressionToken t) {
  CalculatorState* state = OpenCalculator();
  if (!state) return;
  const size_t size = state->tokens.size();
  // The stored selection may lie past the end or run backwards. With five tokens and a selection
  // from 4 to 2, tokens 2 and 3 are erased, the new one goes in at 2 and the caret ends at 3.
  size_t start = std::min(state->selectionStart, size);
  size_t end = std::min(state->selectionEnd, size);
  if (start > end) std::swap(start, end);
  try {
    state->tokens.erase(state->tokens.begin() + static_cast<std::ptrdiff_t>(start),
                        state->tokens.begin() + static_cast<std::ptrdiff_t>(end));
    state->tokens.insert(state->tokens.begin() + static_cast<std::ptrdiff_t>(start), t);
  } catch (const std::bad_alloc&) {
    return;
  }
  state->selectionStart = state->selectionEnd = start + 1;
}

}  // namespace vgp
