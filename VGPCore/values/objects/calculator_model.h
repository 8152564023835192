#pragma once
// The expression the calculator edits: one model for the program, loaded by
// the calculation command before the calculator opens and handed back when it
// closes. The calculator window is only a view of it; while it is open, picks
// in the sketch and the calculator's own menus change the model directly.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "VGPCore/base/pointer_list_arena.h"
#include "VGPCore/values/expressions/expression_records.h"

namespace vgp {

struct CalculatorState {
  uint32_t form = kFormCalculation;
  std::u16string name;  // the function's name, for captions
  bool named = false;   // f(x) = ... rather than y = ...
  std::vector<ExpressionToken> tokens;
  // The objects parent-value and call tokens index; the command owns the
  // list, and a value added while the calculator is open may move it.
  ListHandle valueList = 0;
  size_t selectionStart = 0;
  size_t selectionEnd = 0;
};

// The loaded model, or null while no calculator is open.
CalculatorState* OpenCalculator();

// 1, or 0 when a model is already loaded or memory is short.
int LoadCalculatorTokens(const InfixExpression& infix, std::u16string_view name, ListHandle valueList, bool named);
// Hands the edited tokens back with their brackets closed (either output
// may be null) and frees the model.
void EndCalculatorEdit(InfixExpression* infix, bool* named);
// Appends closing brackets while only they are missing; answers the last
// syntax check's result (CompileResult).
int CloseCalculatorBrackets(InfixExpression& infix);
// Inserts at the caret, replacing the selection; the caret follows it.
void InsertCalculatorToken(ExpressionToken token);

}  // namespace vgp
