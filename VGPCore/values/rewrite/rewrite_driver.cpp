// Whole-expression rewriting and the derivatives' start expressions.

#include "VGPCore/values/rewrite/rewrite_driver.h"

#include <new>

namespace vgp {
namespace {

// Slot 0 of the pool belongs to x, which is why the constants hold a placeholder zero even though
// no number occurs.
constexpr ExpressionToken kDerivativeStartTokens[] = {0x3000, 0x7000, 0x200D};
constexpr double kDerivativeStartConstants[] = {0};
// Tokens 0x3001 and 0x3002 index the pool below, giving 0.005 and 0.01. The x − 0.005 call stands
// before the x + 0.005 call, because the infix printer writes the right operand of a subtraction
// first.
constexpr ExpressionToken kApproximateStartTokens[] = {0x3001, 0x3000, 0x1001, 0x7000, 0x3001, 0x3000,
                                                       0x1000, 0x7000, 0x1001, 0x3002, 0x1003};
constexpr double kApproximateStartConstants[] = {0, 0.005, 0.01};

const RewriteStartRecord kDerivativeStart{kDerivativeStartTokens, kDerivativeStartConstants, true};
const RewriteStartRecord kApproximateStart{kApproximateStartTokens, kApproximateStartConstants, false};

// Called only for a rewrite that stopped early. A full constant pool shares the too-complex result
// with the pass and replacement limits.
int ResultOf(int endState) {
  switch (endState) {
    case rewrite::kRewriteCancelled:
      return kRewriteResultInterrupted;
    case rewrite::kRewriteOutOfMemory:
      return kRewriteResultOutOfMemory;
    default:
      return kRewriteResultTooComplex;
  }
}

}  // namespace

const RewriteStartRecord& DerivativeStartRecord() { return kDerivativeStart; }
const RewriteStartRecord& ApproximateStartRecord() { return kApproximateStart; }

// Both lists are copied before the destination is touched, so a failed allocation leaves it
// unchanged. The units are reset because those of the replaced expression no longer apply.
int CopyCompiledExpression(const RewriteStartRecord& start, CompiledExpression& destination) {
  try {
    std::vector<ExpressionToken> tokens(start.tokens.begin(), start.tokens.end());
    std::vector<double> constants(start.constants.begin(), start.constants.end());
    destination.tokens = std::move(tokens);
    destination.constants = std::move(constants);
    destination.units = {};
  } catch (const std::bad_alloc&) {
    return kRewriteResultOutOfMemory;
  }
  return kRewriteResultOk;
}

int RewriteExpression(std::vector<ParentKey>& parents, const rewrite::RewriteFunctions* functions,
                      rewrite::RewriteCancellation* cancellation, CompiledExpression& buffer) {
  return RewriteExpressionWithPassLimit(parents, functions, cancellation, buffer, kRewritePassLimit);
}

int RewriteExpressionWithPassLimit(std::vector<ParentKey>& parents, const rewrite::RewriteFunctions* functions,
                                   rewrite::RewriteCancellation* cancellation, CompiledExpression& buffer,
                                   int passLimit) {
  int endState = rewrite::kRewriteUnchanged;
  if (!buffer.tokens.empty()) {
    rewrite::RewriteEngine engine(buffer, parents, functions, cancellation);
    int passes = 0;
    do {
      // The check comes before a pass, so `passLimit` + 1 passes may run. With a limit of 0 one
      // pass runs, and if it changed something the rewrite is too complex.
      if (passes > passLimit) {
        engine.setEndState(rewrite::kRewriteTooComplex);
        break;
      }
      // The engine only ever raises its state, so without this reset a change in one pass would
      // look like a change in the next and the loop would not settle.
      engine.setEndState(rewrite::kRewriteUnchanged);
      // Replacements change the buffer's length, so the root is located again for each pass.
      std::ptrdiff_t cursor = static_cast<std::ptrdiff_t>(buffer.tokens.size()) - 1;
      engine.RewritePass(cursor);
      ++passes;
    } while (engine.endState() == rewrite::kRewriteChanged);
    endState = engine.endState();
    if (endState == rewrite::kRewriteUnchanged) {
      // Replaced tokens leave their numbers behind in the pool, and this drops the ones no longer
      // referenced.
      engine.CompactRewriteConstants();
      return kRewriteResultOk;
    }
  }
  // Reached with this state only for an empty buffer, which succeeds and leaves `parents` alone.
  if (endState == rewrite::kRewriteUnchanged) return kRewriteResultOk;
  parents.clear();
  buffer.tokens.clear();
  buffer.constants.clear();
  return ResultOf(endState);
}

}  // namespace vgp
