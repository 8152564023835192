#pragma once
// The expression compiler: infix tokens to postfix tokens with a constant pool, by
// operator precedence, with the parents renumbered in order of first use.

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "VGPCore/values/expressions/expression_parents.h"
#include "VGPCore/values/expressions/expression_records.h"
#include "VGPCore/values/expressions/unit_conversion.h"

namespace vgp {

enum CompileResult : int {
  kCompileOk = 0,
  kCompileMissingClose = 1,    // an opening bracket, function or call is never closed
  kCompileUnmatchedClose = 2,  // ')' without an opening one
  kCompileUnexpectedEnd = 3,   // the expression stops where an operand is due
  kCompileUnexpectedToken = 4,
  kCompileOutOfMemory = 5,
  kCompileEmpty = 6,
  kCompileTooDeep = 7,          // more than the operator stack holds
  kCompileTooManyOperands = 8,  // a constant or parent index would not fit in a token
};

// Operator stack entries; also what bounds the evaluator's operand stack.
inline constexpr int kCompileStackDepth = 25;

struct CompileOutcome {
  CompileResult result = kCompileOk;
  // The token at which compilation stopped: the token count on success, the failing
  // token's index on failure (the token count when the end came too early).
  std::uint32_t errorPosition = 0;
};

// Slot of the new parent list that is the owner rather than an old parent-list slot.
inline constexpr std::int32_t kOwnerParentSource = -1;

struct CompileRequest {
  // The list the infix parent tokens index; none when the expression has no parents.
  const ExpressionParents* parents = nullptr;
  // The object the expression belongs to when it must be parent 0 of the new list
  // (the source function of a derivative).
  std::optional<ParentKey> owner;
  // Scales for numbers written with a distance unit.
  SketchUnits units;
};

struct CompiledParents {
  // For each slot of the new parent list, in order of first use: the old slot it came
  // from, or kOwnerParentSource.
  std::vector<std::int32_t> sources;
};

// Only checks the syntax, as the calculator does while an expression is typed.
// Writes nothing but the outcome.
CompileOutcome CheckExpressionSyntax(const InfixExpression& infix);
// The same over tokens held elsewhere; allocates nothing.
CompileOutcome CheckExpressionSyntax(std::uint32_t kind, std::span<const ExpressionToken> tokens);

// Compiles `infix` into `out` and gives the new parent list. On success the infix
// parent tokens are rewritten to index the new list, and a calculation's units are
// inferred into `out.units`. On failure `infix` is unchanged and `out` is emptied.
CompileOutcome CompileExpression(InfixExpression& infix, const CompileRequest& request, CompiledExpression& out,
                                 CompiledParents& newParents);

}  // namespace vgp
