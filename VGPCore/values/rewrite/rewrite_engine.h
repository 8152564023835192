#pragma once
// The rewriter: applies the rule programs to a postfix expression in place
// until nothing changes at a node, one pass over the whole tree at a time.
// Derivatives, constant folding, collecting like terms, expanding small
// powers of sums, the canonical order of sums and products and the inlining
// of called functions are all rules; this engine only matches patterns and
// writes replacements.

#include <cstddef>
#include <vector>

#include "VGPCore/values/expressions/expression_parents.h"
#include "VGPCore/values/expressions/expression_records.h"
#include "VGPCore/values/rewrite/rewrite_codes.h"

namespace vgp::rewrite {

// What the rewriter asks of the functions an expression calls.
class RewriteFunctions {
 public:
  virtual ~RewriteFunctions() = default;
  // The compiled expression of a function defined by an expression, or null for
  // a function defined by data (and anything that is no function).
  virtual const CompiledExpression* ExpressionOf(ParentKey function) const = 0;
  // The parent list the function's expression indexes.
  virtual std::vector<ParentKey> ParentsOf(ParentKey function) const = 0;
};

// Asked at every node visited; true stops the rewrite as cancelled.
class RewriteCancellation {
 public:
  virtual ~RewriteCancellation() = default;
  virtual bool Cancelled() = 0;
};

// A subtree of the buffer: its first index and its length in tokens.
struct RewriteCapture {
  std::ptrdiff_t start = -1;
  std::ptrdiff_t length = 0;
  std::ptrdiff_t Last() const { return start + length - 1; }
};

// A factor taken apart into its base and exponent.
struct RewriteFactor {
  int baseKind = 0;  // 2 x, 1 function or call, 3 parent value, 4 angle, 5 distance, 6 e, 7 pi, 8 number, 0 other
  std::ptrdiff_t basePosition = -1;
  bool exponentConstant = true;
  std::ptrdiff_t exponentPosition = -1;
};

struct RewriteMatch {
  double numbers[3] = {0, 0, 0};
  RewriteCapture captures[3];
  RewriteFactor factors[2];
  std::size_t functionIndex = 0;
  ExpressionToken optionalOperator = 0;
  // The common factor found by ?like: the summand, its factor and the divisor's factor.
  std::ptrdiff_t commonSummand = -1;
  std::ptrdiff_t commonDividendFactor = -1;
  std::ptrdiff_t commonDivisorFactor = -1;
  std::ptrdiff_t dividendExponent = -1;  // when not constant
  std::ptrdiff_t divisorExponent = -1;
  bool dividendExponentConstant = true;
  bool divisorExponentConstant = true;
};

class RewriteEngine {
 public:
  // The buffer must be a function expression: pool slot 0 is the variable.
  RewriteEngine(CompiledExpression& buffer, std::vector<ParentKey>& parents, const RewriteFunctions* functions,
                RewriteCancellation* cancellation);

  int endState() const { return endState_; }
  void setEndState(int state) { endState_ = state; }
  void setMode(std::uint16_t mode) { mode_ = mode; }

  // One pass over the subtree ending at `cursor`; the cursor becomes the
  // subtree's new last index.
  void RewritePass(std::ptrdiff_t& cursor);
  // Applies rules at one node until none matches.
  void RewriteAt(std::ptrdiff_t& cursor);
  // The replacement codes of the first rule that matches at the cursor (the
  // cursor moved to the first index of the matched region), or null.
  const RuleCode* ApplyRewriteRules(std::ptrdiff_t& cursor, RewriteMatch& match);
  // Replaces the region [regionStart, cursor] by the replacement; the cursor
  // becomes the replacement's last index. False when the end state stopped it.
  bool ApplyReplacement(const RuleCode* replacement, std::ptrdiff_t regionStart, std::ptrdiff_t& cursor,
                        const RewriteMatch& match);

  // The pool index of a value, appended when absent; -1 when the pool stays
  // full (end state 5) or memory is short (7).
  int AddRewriteConstant(double value);
  // Removes pool constants no token uses and renumbers the tokens.
  void CompactRewriteConstants();

 private:
  bool MatchPattern(const RuleCode*& code, std::ptrdiff_t& p, RewriteMatch& match);
  std::ptrdiff_t SubtreeLength(std::ptrdiff_t last) const;
  bool IsPoolConstant(std::ptrdiff_t at) const;
  double ConstantAt(std::ptrdiff_t at) const;
  bool SameSubtree(std::ptrdiff_t lastA, std::ptrdiff_t lastB) const;
  int CompareSubtrees(std::ptrdiff_t lastA, std::ptrdiff_t lastB) const;
  RewriteFactor AnalyseFactor(std::ptrdiff_t at, double* exponent) const;
  bool ProductsOutOfOrder(const RewriteMatch& match) const;
  bool ExponentsOutOfOrder(const RewriteMatch& match) const;
  double TermDegree(std::ptrdiff_t last) const;
  bool FindDegreeOfX(std::ptrdiff_t last, double* degree) const;
  bool SumsOutOfOrder(const RewriteMatch& match) const;
  bool FindCommonFactor(RewriteMatch& match) const;
  bool FunctionHasExpression(std::size_t index) const;

  // Writing a replacement into `out`.
  bool WriteConstant(std::vector<ExpressionToken>& out, double value, ExpressionToken tokenClass);
  void CopySubtree(std::vector<ExpressionToken>& out, std::ptrdiff_t last) const;
  void CopyWithout(std::vector<ExpressionToken>& out, std::ptrdiff_t last, std::ptrdiff_t removed,
                   ExpressionToken joint) const;
  bool WriteCollect(std::vector<ExpressionToken>& out, const RewriteMatch& match);
  bool WriteBinomial(std::vector<ExpressionToken>& out, const RewriteMatch& match);
  bool WriteInline(std::vector<ExpressionToken>& out, const RewriteMatch& match);
  void Fail(int state);

  CompiledExpression& buffer_;
  std::vector<ParentKey>& parents_;
  const RewriteFunctions* functions_;
  RewriteCancellation* cancellation_;
  std::uint16_t mode_ = kModeLeaf;
  int endState_ = kRewriteUnchanged;
  // The replacement being written: its tokens take part in compaction.
  std::vector<ExpressionToken>* pending_ = nullptr;
};

}  // namespace vgp::rewrite
