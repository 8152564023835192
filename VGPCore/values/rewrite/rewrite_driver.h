#pragma once
// Running the rewriter over a whole expression: passes until nothing changes,
// the start expressions of exact and approximate derivatives, and the results
// the derivative command reports.

#include <cstdint>
#include <span>
#include <vector>

#include "VGPCore/values/rewrite/rewrite_engine.h"

namespace vgp {

// Results of RewriteExpression and the derivative steps built on it.
inline constexpr int kRewriteResultOk = 0;
inline constexpr int kRewriteResultOutOfMemory = 100;
inline constexpr int kRewriteResultTooComplex = 134;
inline constexpr int kRewriteResultInterrupted = 136;

// A rewrite stops as too complex when its 20,001st pass still changes something.
inline constexpr int kRewritePassLimit = 20000;

// A fixed expression a derivative starts from; parent function 0 is the source.
struct RewriteStartRecord {
  std::span<const ExpressionToken> tokens;
  std::span<const double> constants;
  bool rewrite;
};

// x, f(x), d/dx: rewritten into the exact derivative.
const RewriteStartRecord& DerivativeStartRecord();
// (f(x + 0.005) − f(x − 0.005)) / 0.01 once printed, not rewritten.
const RewriteStartRecord& ApproximateStartRecord();

// Copies a start record into `destination`, replacing what it held; 0 or 100.
int CopyCompiledExpression(const RewriteStartRecord& start, CompiledExpression& destination);

// Rewrites `buffer` in place until a pass changes nothing. `parents` is the
// list the buffer's parent tokens index; inlining may append to it. On
// failure the buffer and the list are emptied. Answers 0, 100, 134 or 136.
int RewriteExpression(std::vector<ParentKey>& parents, const rewrite::RewriteFunctions* functions,
                      rewrite::RewriteCancellation* cancellation, CompiledExpression& buffer);
// The same with another pass limit: more than `passLimit` passes that all
// change something are too complex.
int RewriteExpressionWithPassLimit(std::vector<ParentKey>& parents, const rewrite::RewriteFunctions* functions,
                                   rewrite::RewriteCancellation* cancellation, CompiledExpression& buffer,
                                   int passLimit);

}  // namespace vgp
