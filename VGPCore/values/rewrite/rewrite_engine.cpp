// Matching rule patterns and writing their replacements over a postfix buffer.

#include "VGPCore/values/rewrite/rewrite_engine.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "VGPCore/base/number_utils.h"
#include "VGPCore/values/expressions/expression_math.h"
#include "VGPCore/values/expressions/postfix_operands.h"
#include "VGPCore/values/expressions/unit_conversion.h"
#include "VGPCore/values/rewrite/rewrite_rules.h"

namespace vgp::rewrite {
namespace {

using Index = std::ptrdiff_t;

// The limit also rejects infinities, and NaN fails the equality. Values that pass fit an int32_t,
// which the cast in the kReduce case depends on.
bool IsRuleInteger(double v) { return v == std::floor(v) && std::fabs(v) <= kRewriteIntegerLimit; }

// Codes that look at the match state only, or succeed without a token.
bool NeedsToken(RuleCode c) {
  // These codes may still succeed once the position has run off the front of the buffer. The
  // others would read a token at index -1, so MatchPattern fails them first.
  switch (c) {
    case pattern::kIsSmallPower:
    case pattern::kSumOutOfOrder:
    case pattern::kProductOutOfOrder:
    case pattern::kShareFactor:
    case pattern::kReduce:
    case pattern::kReciprocal:
    case pattern::kOptionalAdd:
    case pattern::kOptionalMultiply:
      return false;
    default:
      return true;
  }
}

// The variable x is a plain constant with operand 0, so it passes this test too. Code that must
// tell x from a number checks for it separately.
bool IsConstantClass(ExpressionToken t) {
  const ExpressionToken cls = token::ClassOf(t);
  return cls == token::kConstant || cls == token::kAngleConstant || cls == token::kDistanceConstant;
}

ExpressionToken ConstantToken(ExpressionToken cls, int index) {
  return token::Make(cls, static_cast<std::uint32_t>(index));
}

}  // namespace

RewriteEngine::RewriteEngine(CompiledExpression& buffer, std::vector<ParentKey>& parents,
                             const RewriteFunctions* functions, RewriteCancellation* cancellation)
    : buffer_(buffer), parents_(parents), functions_(functions), cancellation_(cancellation) {
  // Slot 0 stands for x and must exist: AddRewriteConstant searches from slot 1 and subtracts one
  // from the pool size.
  if (buffer_.constants.empty()) buffer_.constants.push_back(0);
}

// Keeping the larger state means a later, lesser report cannot hide a failure that was already
// recorded.
void RewriteEngine::Fail(int state) { endState_ = std::max(endState_, state); }

Index RewriteEngine::SubtreeLength(Index last) const {
  if (last < 0) return 0;
  return static_cast<Index>(PostfixOperandLength(buffer_.tokens, static_cast<size_t>(last)));
}

// True for real plain numbers only: x, with operand 0, and angle and distance constants are
// excluded.
bool RewriteEngine::IsPoolConstant(Index at) const {
  if (at < 0) return false;
  const ExpressionToken t = buffer_.tokens[static_cast<size_t>(at)];
  return token::ClassOf(t) == token::kConstant && token::OperandOf(t) != 0;
}

// Reads without checks, so the caller first makes sure that a constant token stands at `at`.
double RewriteEngine::ConstantAt(Index at) const {
  return buffer_.constants[token::OperandOf(buffer_.tokens[static_cast<size_t>(at)])];
}

// Compares tokens, not values, so equal numbers match only when they share a pool slot.
// AddRewriteConstant reuses slots for this reason among others.
bool RewriteEngine::SameSubtree(Index lastA, Index lastB) const {
  const Index n = SubtreeLength(lastA);
  if (n == 0 || n != SubtreeLength(lastB)) return false;
  const auto a = buffer_.tokens.begin() + (lastA - n + 1);
  const auto b = buffer_.tokens.begin() + (lastB - n + 1);
  return std::equal(a, a + n, b);
}

// Shorter first, then the first differing token from the root down: negative
// when A comes first.
int RewriteEngine::CompareSubtrees(Index lastA, Index lastB) const {
  const Index na = SubtreeLength(lastA);
  const Index nb = SubtreeLength(lastB);
  if (na != nb) return na < nb ? -1 : 1;
  // Constants are ordered here by their pool index, not by their numeric value.
  for (Index i = 0; i < na; ++i) {
    const ExpressionToken a = buffer_.tokens[static_cast<size_t>(lastA - i)];
    const ExpressionToken b = buffer_.tokens[static_cast<size_t>(lastB - i)];
    if (a != b) return a < b ? -1 : 1;
  }
  return 0;
}

// Without a function source or with an index outside the list the answer is false, so such a call
// matches kDataCall rather than kCall.
bool RewriteEngine::FunctionHasExpression(size_t index) const {
  if (!functions_ || index >= parents_.size()) return false;
  return functions_->ExpressionOf(parents_[index]) != nullptr;
}

// Splits a factor into base and exponent: x^3 gives base x and exponent 3, and a factor without a
// power is its own base with exponent 1. For an exponent that is no plain number, `exponent` stays
// 1 and callers must use exponentPosition instead.
RewriteFactor RewriteEngine::AnalyseFactor(Index at, double* exponent) const {
  RewriteFactor f;
  const auto& tokens = buffer_.tokens;
  Index base = at;
  *exponent = 1;
  if (tokens[static_cast<size_t>(at)] == token::kPower) {
    f.exponentPosition = at - 1;
    if (IsPoolConstant(at - 1)) {
      *exponent = ConstantAt(at - 1);
    } else {
      f.exponentConstant = false;
    }
    // In postfix the exponent's subtree stands between the base and the power operator, so the
    // base's root is found by stepping over it.
    base = at - 1 - SubtreeLength(at - 1);
  }
  f.basePosition = base;
  const ExpressionToken t = tokens[static_cast<size_t>(base)];
  const ExpressionToken cls = token::ClassOf(t);
  // The exact token comparison recognises x and must come before the class test, since numbers
  // share its class. The kind numbers double as the sort ranks in ProductsOutOfOrder.
  if (t == token::kConstant) {
    f.baseKind = 2;
  } else if (cls == token::kFunctionClass || cls == token::kFunctionCall) {
    f.baseKind = 1;
  } else if (cls == token::kParentValue) {
    f.baseKind = 3;
  } else if (cls == token::kAngleConstant) {
    f.baseKind = 4;
  } else if (cls == token::kDistanceConstant) {
    f.baseKind = 5;
  } else if (cls == token::kConstant) {
    const double v = ConstantAt(base);
    f.baseKind = v == kExpressionE ? 6 : v == kExpressionPi ? 7 : 8;
  }
  return f;
}

// The tie-breaker for factors with equal bases. Constant exponents ascend from left to right: x^3
// below x^2 gives 2 < 3 and is out of order. Equal exponents count as in order, otherwise a
// swapping rule would match its own result again.
bool RewriteEngine::ExponentsOutOfOrder(const RewriteMatch& m) const {
  const RewriteFactor& f0 = m.factors[0];
  const RewriteFactor& f1 = m.factors[1];
  if (f0.exponentConstant != f1.exponentConstant) return f0.exponentConstant;
  if (!f0.exponentConstant) return CompareSubtrees(f0.exponentPosition, f1.exponentPosition) < 0;
  return m.numbers[1] < m.numbers[0];
}

// Factor 0 lies below (left), factor 1 above (right).
bool RewriteEngine::ProductsOutOfOrder(const RewriteMatch& m) const {
  const RewriteFactor& f0 = m.factors[0];
  const RewriteFactor& f1 = m.factors[1];
  // Lower kinds belong on the left and numbers on the right. In the postfix x, 3, multiply the
  // kinds are 2 and 8, which is in order, and the printer, writing the right operand first, shows
  // 3·x.
  if (f0.baseKind != f1.baseKind) return f1.baseKind < f0.baseKind;
  const auto& tokens = buffer_.tokens;
  switch (f0.baseKind) {
    // Calls sort by function token first, then by argument, whose root lies just before the call
    // token, and last by exponent.
    case 1: {
      const ExpressionToken a = tokens[static_cast<size_t>(f0.basePosition)];
      const ExpressionToken b = tokens[static_cast<size_t>(f1.basePosition)];
      if (a != b) return a < b;
      const int c = CompareSubtrees(f0.basePosition - 1, f1.basePosition - 1);
      if (c != 0) return c < 0;
      return ExponentsOutOfOrder(m);
    }
    case 3: {
      const ExpressionToken a = tokens[static_cast<size_t>(f0.basePosition)];
      const ExpressionToken b = tokens[static_cast<size_t>(f1.basePosition)];
      if (a != b) return a < b;
      const int c = CompareSubtrees(f0.basePosition, f1.basePosition);
      if (c != 0) return c < 0;
      return ExponentsOutOfOrder(m);
    }
    case 0: {
      const int c = CompareSubtrees(f0.basePosition, f1.basePosition);
      if (c != 0) return c < 0;
      return ExponentsOutOfOrder(m);
    }
    default:
      // The remaining kinds compare exponents alone, so two plain numbers with equal exponents are
      // in order whatever their values.
      return ExponentsOutOfOrder(m);
  }
}

// Searches a product right operand first, and the first x or power of x found decides: 3·x^2 has
// degree 2. Degrees of several factors are not added up. False means no such factor was found,
// also when x occurs only inside a sum or a call.
bool RewriteEngine::FindDegreeOfX(Index last, double* degree) const {
  const auto& tokens = buffer_.tokens;
  const ExpressionToken t = tokens[static_cast<size_t>(last)];
  if (t == token::kMultiply) {
    if (FindDegreeOfX(last - 1, degree)) return true;
    return FindDegreeOfX(last - 1 - SubtreeLength(last - 1), degree);
  }
  if (t == token::kConstant) {
    *degree = 1;
    return true;
  }
  if (t == token::kPower) {
    const Index base = last - 1 - SubtreeLength(last - 1);
    // Only a power whose base is x itself counts. An exponent that is not a plain number gives the
    // tiny degree 1e-6, which sorts the term just above those without x.
    if (tokens[static_cast<size_t>(base)] != token::kConstant) return false;
    *degree = IsPoolConstant(last - 1) ? ConstantAt(last - 1) : 1e-6;
    return true;
  }
  return false;
}

// A quotient has the degree of its dividend less that of its divisor, so x^3/x gives 2 and 5/x
// gives -1. Terms without x have degree 0.
double RewriteEngine::TermDegree(Index last) const {
  if (buffer_.tokens[static_cast<size_t>(last)] == token::kDivide) {
    const Index divisor = last - 1;
    const Index dividend = divisor - SubtreeLength(divisor);
    return TermDegree(dividend) - TermDegree(divisor);
  }
  double degree = 0;
  return FindDegreeOfX(last, &degree) ? degree : 0;
}

// Term 0 (capture A, degree #0) lies below, term 1 (capture B, degree #1) above.
bool RewriteEngine::SumsOutOfOrder(const RewriteMatch& m) const {
  // Lower degrees belong on the left: x^2 below x gives degrees 2 and 1 and is out of order. Once
  // swapped, the printer's right-first order shows x^2 + x.
  if (m.numbers[1] < m.numbers[0]) return true;
  if (m.numbers[1] > m.numbers[0]) return false;
  Index t0 = m.captures[0].Last();
  Index t1 = m.captures[1].Last();
  const bool q0 = buffer_.tokens[static_cast<size_t>(t0)] == token::kDivide;
  const bool q1 = buffer_.tokens[static_cast<size_t>(t1)] == token::kDivide;
  // With equal degrees a quotient belongs to the left of a term that is not one.
  if (q0 != q1) return q1;
  if (q0) {
    const Index d0 = t0 - 1;
    const Index d1 = t1 - 1;
    if (IsPoolConstant(d0) && IsPoolConstant(d1)) {
      const double v0 = ConstantAt(d0);
      const double v1 = ConstantAt(d1);
      // Between quotients the larger constant divisor goes left. Equal divisors fall through to
      // comparing the dividends.
      if (v1 != v0) return v1 > v0;
    } else {
      const int c = CompareSubtrees(d0, d1);
      if (c != 0) return c < 0;
    }
    t0 = d0 - SubtreeLength(d0);
    t1 = d1 - SubtreeLength(d1);
  }
  // Strictly less, so identical terms stay put and a sorting rule cannot swap them forever.
  return CompareSubtrees(t0, t1) < 0;
}

// Divisor A, dividend B: the first factor of a summand of B whose base is the
// base of a factor of A.
bool RewriteEngine::FindCommonFactor(RewriteMatch& m) const {
  const auto& tokens = buffer_.tokens;
  std::vector<Index> divisorFactors;
  std::vector<Index> summands;
  std::vector<Index> summandFactors;
  // Flattens a chain of one operator into the end positions of its operands, right operand first.
  // A subtree with another root is a single entry, so a dividend that is no sum is its own only
  // summand. The lambda is passed to itself so that it can recurse.
  auto walk = [&](Index last, ExpressionToken joint, std::vector<Index>& into, auto& self) -> void {
    if (tokens[static_cast<size_t>(last)] == joint) {
      self(last - 1, joint, into, self);
      self(last - 1 - SubtreeLength(last - 1), joint, into, self);
    } else {
      into.push_back(last);
    }
  };
  walk(m.captures[0].Last(), token::kMultiply, divisorFactors, walk);
  walk(m.captures[1].Last(), token::kAdd, summands, walk);
  for (const Index p : divisorFactors) {
    double divisorExponent = 1;
    const RewriteFactor pf = AnalyseFactor(p, &divisorExponent);
    // Shared plain numbers are not collected here, so 3 in both dividend and divisor is no common
    // factor.
    if (IsPoolConstant(pf.basePosition)) continue;
    for (const Index q : summands) {
      summandFactors.clear();
      walk(q, token::kMultiply, summandFactors, walk);
      for (const Index r : summandFactors) {
        double dividendExponent = 1;
        const RewriteFactor rf = AnalyseFactor(r, &dividendExponent);
        if (IsPoolConstant(rf.basePosition) || !SameSubtree(rf.basePosition, pf.basePosition)) continue;
        // Records what WriteCollect needs; the numbers and factors of index 0 describe the
        // dividend and those of index 1 the divisor. For (x^3 + 5)/x the summand and its factor
        // are both x^3, the divisor factor is x, and the exponents are 3 and 1.
        m.commonSummand = q;
        m.commonDividendFactor = r;
        m.commonDivisorFactor = p;
        m.numbers[0] = dividendExponent;
        m.numbers[1] = divisorExponent;
        m.dividendExponentConstant = rf.exponentConstant;
        m.divisorExponentConstant = pf.exponentConstant;
        m.dividendExponent = rf.exponentPosition;
        m.divisorExponent = pf.exponentPosition;
        m.factors[0] = rf;
        m.factors[1] = pf;
        return true;
      }
    }
  }
  return false;
}

// Matches from the root towards the front of the buffer, so a pattern lists the root first and
// then the right operand before the left. On success `p` stands just before the matched tokens and
// `code` on kPatternEnd, and ApplyRewriteRules uses both. On failure `m` may be partly filled.
bool RewriteEngine::MatchPattern(const RuleCode*& code, Index& p, RewriteMatch& m) {
  const auto& tokens = buffer_.tokens;
  auto tokenAt = [&](Index i) { return tokens[static_cast<size_t>(i)]; };
  auto consumeSubtree = [&](RewriteCapture* capture) {
    const Index n = SubtreeLength(p);
    if (n == 0) return false;
    if (capture) *capture = RewriteCapture{p - n + 1, n};
    p -= n;
    return true;
  };
  auto constantEquals = [&](double v) {
    if (!IsPoolConstant(p) || ConstantAt(p) != v) return false;
    --p;
    return true;
  };
  for (; *code != kPatternEnd; ++code) {
    const RuleCode c = *code;
    if (p < 0 && NeedsToken(c)) return false;
    // A literal must equal the whole token, including its operand index.
    if (c < kFirstOperationCode) {
      if (tokenAt(p) != c) return false;
      --p;
      continue;
    }
    switch (c) {
      case pattern::kA:
      case pattern::kB:
      case pattern::kC:
        if (!consumeSubtree(&m.captures[c - pattern::kA])) return false;
        break;
      case pattern::kSameA:
      case pattern::kSameB:
      case pattern::kSameC: {
        const RewriteCapture& capture = m.captures[c - pattern::kSameA];
        // An empty capture means the pattern has not captured that subtree yet, and then the match
        // fails.
        if (capture.length == 0 || !SameSubtree(capture.Last(), p)) return false;
        p -= capture.length;
        break;
      }
      case pattern::kNumber0:
      case pattern::kNumber1:
      case pattern::kNumber2:
      case pattern::kPlain0:
      case pattern::kPlain1:
      case pattern::kPlain2: {
        if (!IsPoolConstant(p)) return false;
        const double v = ConstantAt(p);
        // Both code groups fill the same number slots. The plain codes refuse pi and e, so a rule
        // using them cannot fold these symbols into a decimal.
        const bool plain = c >= pattern::kPlain0;
        if (plain && (v == kExpressionPi || v == kExpressionE)) return false;
        m.numbers[plain ? c - pattern::kPlain0 : c - pattern::kNumber0] = v;
        --p;
        break;
      }
      case pattern::kAny:
        if (!consumeSubtree(nullptr)) return false;
        break;
      case pattern::kZero:
        if (!constantEquals(0)) return false;
        break;
      case pattern::kOne:
        if (!constantEquals(1)) return false;
        break;
      case pattern::kTen:
        if (!constantEquals(10)) return false;
        break;
      case pattern::kConstantE:
        if (!constantEquals(kExpressionE)) return false;
        break;
      case pattern::kNegativeNumber:
        if (!IsPoolConstant(p) || !(ConstantAt(p) < 0)) return false;
        m.numbers[0] = ConstantAt(p);
        --p;
        break;
      case pattern::kIsSmallPower: {
        // Tests number 0, which an earlier code must have captured, and accepts the integers 2 to
        // 14. This bounds the number of terms a binomial expansion can write.
        const double v = m.numbers[0];
        if (!IsRuleInteger(v) || v <= 1 || v >= 15) return false;
        break;
      }
      case pattern::kIsInteger:
        // Looks without consuming, so the next code still sees this number. The kIsNot codes,
        // kIsNormal and kIsValue peek in the same way.
        if (!IsPoolConstant(p) || !IsRuleInteger(ConstantAt(p))) return false;
        break;
      case pattern::kIsNotAdd:
        if (tokenAt(p) == token::kAdd) return false;
        break;
      case pattern::kIsNotMultiply:
        if (tokenAt(p) == token::kMultiply) return false;
        break;
      case pattern::kIsNormal: {
        // Passes only if the subtree's root has no applicable rule in the current mode and is not
        // the number 0. The nested attempt gets its own position and match, so the outer ones
        // survive, and it leaves the buffer alone.
        if (IsPoolConstant(p) && ConstantAt(p) == 0) return false;
        RewriteMatch nested;
        Index at = p;
        if (ApplyRewriteRules(at, nested)) return false;
        break;
      }
      case pattern::kIsValue:
        if (token::ClassOf(tokenAt(p)) != token::kParentValue) return false;
        break;
      case pattern::kOptionalAdd:
      case pattern::kOptionalMultiply: {
        const ExpressionToken op = c == pattern::kOptionalAdd ? token::kAdd : token::kMultiply;
        // Succeeds with or without the operator. What was found is remembered so that
        // kOptionalOperator can write it back, which lets one rule serve both a lone term and the
        // end of a longer chain.
        m.optionalOperator = 0;
        if (p >= 0 && tokenAt(p) == op) {
          m.optionalOperator = op;
          --p;
        }
        break;
      }
      case pattern::kCall:
      case pattern::kDataCall: {
        const ExpressionToken t = tokenAt(p);
        if (token::ClassOf(t) != token::kFunctionCall) return false;
        const size_t index = token::OperandOf(t);
        // kCall accepts functions that have an expression to inline, kDataCall those without one.
        // Both leave the argument in capture 0 and the function in functionIndex.
        if (FunctionHasExpression(index) != (c == pattern::kCall)) return false;
        m.functionIndex = index;
        --p;
        if (p < 0 || !consumeSubtree(&m.captures[0])) return false;
        break;
      }
      case pattern::kSumOutOfOrder:
        if (!SumsOutOfOrder(m)) return false;
        break;
      case pattern::kProductOutOfOrder:
        if (!ProductsOutOfOrder(m)) return false;
        break;
      case pattern::kShareFactor:
        if (!FindCommonFactor(m)) return false;
        break;
      case pattern::kReduce: {
        const double a = m.numbers[0];
        const double b = m.numbers[1];
        // Both numbers must be exact integers: 6 and 4 share the divisor 2 and become 3 and 2. A
        // divisor of 1 or -1 fails, since the rule could otherwise match again without making
        // progress.
        if (!IsRuleInteger(a) || !IsRuleInteger(b)) return false;
        // The divisor keeps the sign Euclid's truncating steps give it.
        const double g = Gcd(static_cast<int32_t>(a), static_cast<int32_t>(b));
        if (g == 0 || g == 1 || g == -1) return false;
        m.numbers[0] = a / g;
        m.numbers[1] = b / g;
        break;
      }
      case pattern::kReciprocal: {
        // Turns a number such as 0.25 into 4 if its reciprocal is an exact integer. Zero has no
        // reciprocal, and 1 and -1 are their own, so replacing them would never end.
        const double v = m.numbers[0];
        if (v == 0 || std::fabs(v) == 1) return false;
        const double r = 1 / v;
        if (!IsRuleInteger(r)) return false;
        m.numbers[0] = r;
        break;
      }
      case pattern::kTerm0:
      case pattern::kTerm1: {
        const int i = c - pattern::kTerm0;
        // The factor is analysed before its subtree is consumed, because consuming moves `p` past
        // it.
        m.factors[i] = AnalyseFactor(p, &m.numbers[i]);
        if (!consumeSubtree(&m.captures[i])) return false;
        break;
      }
      case pattern::kDegree0:
      case pattern::kDegree1: {
        const int i = c - pattern::kDegree0;
        // The degree shares the number slot that SumsOutOfOrder compares, and it too must be read
        // before `p` moves.
        m.numbers[i] = TermDegree(p);
        if (!consumeSubtree(&m.captures[i])) return false;
        break;
      }
      case pattern::kDistance:
        if (token::ClassOf(tokenAt(p)) != token::kDistanceConstant) return false;
        --p;
        break;
      case pattern::kAngle:
        if (token::ClassOf(tokenAt(p)) != token::kAngleConstant) return false;
        --p;
        break;
      default:
        return false;
    }
  }
  return true;
}

// Finds the first rule that fits the subtree ending at `cursor`. On a match `cursor` becomes the
// start of the matched region and the result points at the replacement codes; without one `cursor`
// stays as it was. Nothing is written here, which is why the kIsNormal check may call it.
const RuleCode* RewriteEngine::ApplyRewriteRules(Index& cursor, RewriteMatch& match) {
  if (cursor < 0 || cursor >= static_cast<Index>(buffer_.tokens.size())) return nullptr;
  const RuleCode* program = RuleProgramOf(buffer_.tokens[static_cast<size_t>(cursor)]);
  // The root token selected the program, so its patterns begin at the token before it. The default
  // program has no such knowledge and its patterns must match the root too.
  const Index start = program ? cursor - 1 : cursor;
  if (!program) program = DefaultRuleProgram();
  const RuleCode* rule = program;
  while (!(rule[0] == 0 && rule[1] == kRuleEnd)) {
    const std::uint16_t ruleMode = rule[0];
    const RuleCode* code = rule + 1;
    // All bits of the current mode must be in the rule's word. Bottom-up is 9, so it accepts a
    // word of 13 but not 5, while leaf mode 1 accepts both.
    if ((mode_ & ruleMode) == mode_) {
      // Reset for each attempt, so captures from a failed rule cannot leak into the next one.
      match = RewriteMatch{};
      Index p = start;
      if (MatchPattern(code, p, match)) {
        cursor = p + 1;
        return code + 1;
      }
    }
    // Skip to the next rule.
    while (*code != kPatternEnd) ++code;
    while (*code != kRuleEnd) ++code;
    // The skipping starts wherever matching gave up inside the pattern, passes its end and then
    // the replacement's end, and so lands on the next mode word.
    rule = code + 1;
  }
  return nullptr;
}

// Answers the slot of an equal value if there is one, otherwise a new slot, or -1 after recording
// the failure. NaN equals nothing, so it takes a new slot each time.
int RewriteEngine::AddRewriteConstant(double value) {
  auto& pool = buffer_.constants;
  for (size_t i = 1; i < pool.size(); ++i) {
    if (pool[i] == value) return static_cast<int>(i);
  }
  if (pool.size() - 1 >= kRewritePoolLimit) {
    // Compaction may renumber constants in the buffer and in the pending replacement, so a pool
    // index held elsewhere is stale after this call.
    CompactRewriteConstants();
    if (pool.size() - 1 >= kRewritePoolLimit) {
      Fail(kRewritePoolFull);
      return -1;
    }
  }
  try {
    pool.push_back(value);
  } catch (const std::bad_alloc&) {
    Fail(kRewriteOutOfMemory);
    return -1;
  }
  return static_cast<int>(pool.size() - 1);
}

// Drops unreferenced numbers and renumbers the tokens that remain. Token positions do not change,
// so captures and cursors stay valid. Equal values in different slots are not merged.
void RewriteEngine::CompactRewriteConstants() {
  auto& pool = buffer_.constants;
  if (pool.size() <= 1) return;
  std::vector<char> used(pool.size(), 0);
  // Slot 0 is kept even if no x is left, because the tokens of x carry index 0 and every number
  // must stay above it.
  used[0] = 1;
  auto mark = [&](const std::vector<ExpressionToken>& tokens) {
    for (const ExpressionToken t : tokens) {
      if (IsConstantClass(t) && token::OperandOf(t) < used.size()) used[token::OperandOf(t)] = 1;
    }
  };
  mark(buffer_.tokens);
  // A replacement being written is not in the buffer yet. Without marking it, the constants it
  // already uses would be dropped.
  if (pending_) mark(*pending_);
  std::vector<std::uint16_t> renumber(pool.size(), 0);
  size_t next = 0;
  for (size_t i = 0; i < pool.size(); ++i) {
    if (!used[i]) continue;
    renumber[i] = static_cast<std::uint16_t>(next);
    // Safe to do in place because `next` never runs ahead of `i`, so no unread value is
    // overwritten.
    pool[next++] = pool[i];
  }
  pool.resize(next);
  auto apply = [&](std::vector<ExpressionToken>& tokens) {
    for (ExpressionToken& t : tokens) {
      // Only constant classes index this pool. The operands of parent values and calls index the
      // parent list and must not be touched.
      if (IsConstantClass(t)) t = token::Make(token::ClassOf(t), renumber[token::OperandOf(t)]);
    }
  };
  apply(buffer_.tokens);
  if (pending_) apply(*pending_);
}

bool RewriteEngine::WriteConstant(std::vector<ExpressionToken>& out, double value, ExpressionToken tokenClass) {
  // The slot is obtained before the token is appended, since a compaction on the way may renumber
  // the tokens already in `out`.
  const int index = AddRewriteConstant(value);
  if (index < 0) return false;
  out.push_back(ConstantToken(tokenClass, index));
  return true;
}

// Reads from the buffer, which stays unchanged until the finished replacement is spliced in, so
// captured positions remain usable throughout.
void RewriteEngine::CopySubtree(std::vector<ExpressionToken>& out, Index last) const {
  const Index n = SubtreeLength(last);
  out.insert(out.end(), buffer_.tokens.begin() + (last - n + 1), buffer_.tokens.begin() + last + 1);
}

// The subtree at `last` with the operand ending at `removed` taken out of the
// chain of `joint` operators that holds it.
void RewriteEngine::CopyWithout(std::vector<ExpressionToken>& out, Index last, Index removed,
                                ExpressionToken joint) const {
  // Taking b out of the postfix a, b, multiply, c, multiply works like this: b lies in the left
  // operand, so that side is reduced to a, c is copied, and one multiply is written, giving a, c,
  // multiply.
  if (buffer_.tokens[static_cast<size_t>(last)] != joint) {
    CopySubtree(out, last);
    return;
  }
  const Index right = last - 1;
  const Index left = right - SubtreeLength(right);
  // Removing a direct operand leaves the other one alone, so this level's operator disappears as
  // well.
  if (right == removed) {
    CopySubtree(out, left);
  } else if (left == removed) {
    CopySubtree(out, right);
  } else {
    const Index leftStart = left - SubtreeLength(left) + 1;
    const Index rightStart = right - SubtreeLength(right) + 1;
    if (removed >= leftStart && removed <= left) {
      CopyWithout(out, left, removed, joint);
      CopySubtree(out, right);
    } else {
      CopySubtree(out, left);
      if (removed >= rightStart && removed <= right) {
        CopyWithout(out, right, removed, joint);
      } else {
        CopySubtree(out, right);
      }
    }
    out.push_back(joint);
  }
}

// Divides one summand by the shared factor and leaves the other summands over the whole divisor.
// For (x^3 + 5)/x the exponents give 3 − 1 = 2, so it writes x^2, then 5/x, then the addition.
bool RewriteEngine::WriteCollect(std::vector<ExpressionToken>& out, const RewriteMatch& m) {
  const Index q = m.commonSummand;
  const Index r = m.commonDividendFactor;
  const Index p = m.commonDivisorFactor;
  const Index s = m.factors[1].basePosition;
  // If the summand is more than the shared factor, its other factors are written first and
  // multiplied in after the new power.
  const bool otherFactors = q != r;
  if (otherFactors) CopyWithout(out, q, r, token::kMultiply);
  if (m.dividendExponentConstant && m.divisorExponentConstant) {
    const double difference = m.numbers[0] - m.numbers[1];
    if (difference == 0) {
      // Equal exponents cancel the base completely, but an operand is still needed for the
      // operators that may follow.
      if (!WriteConstant(out, 1, token::kConstant)) return false;
    } else {
      CopySubtree(out, s);
      if (difference != 1) {
        if (!WriteConstant(out, difference, token::kConstant)) return false;
        out.push_back(token::kPower);
      }
    }
  } else {
    // With an exponent that is no plain number the difference is left as an expression,
    // base^(dividend exponent + −divisor exponent), for later rules to simplify.
    CopySubtree(out, s);
    if (m.dividendExponentConstant) {
      if (!WriteConstant(out, m.numbers[0], token::kConstant)) return false;
    } else {
      CopySubtree(out, m.dividendExponent);
    }
    if (m.divisorExponentConstant) {
      if (!WriteConstant(out, -m.numbers[1], token::kConstant)) return false;
    } else {
      CopySubtree(out, m.divisorExponent);
      out.push_back(token::kNegate);
    }
    out.push_back(token::kAdd);
    out.push_back(token::kPower);
  }
  if (otherFactors) out.push_back(token::kMultiply);
  const Index divisor = m.captures[0].Last();
  const Index dividend = m.captures[1].Last();
  // The divisor's other factors still divide the collected summand. If the shared factor was the
  // whole divisor, there is nothing left to divide by.
  if (divisor != p) {
    CopyWithout(out, divisor, p, token::kMultiply);
    out.push_back(token::kDivide);
  }
  if (dividend != q) {
    CopyWithout(out, dividend, q, token::kAdd);
    // The remaining summands keep the complete divisor, shared factor included, because only the
    // summand `q` was reduced.
    CopySubtree(out, divisor);
    out.push_back(token::kDivide);
    out.push_back(token::kAdd);
  }
  return true;
}

// Expands the n-th power of a sum of the two captures into n + 1 terms. For n = 2 these are b^2,
// 2·b·a and a^2. Number 0 must hold a small positive integer, as kIsSmallPower ensures when a
// pattern uses it.
bool RewriteEngine::WriteBinomial(std::vector<ExpressionToken>& out, const RewriteMatch& m) {
  const int n = static_cast<int>(m.numbers[0]);
  const Index a = m.captures[0].Last();
  const Index b = m.captures[1].Last();
  double coefficient = 1;
  for (int i = 0; i <= n; ++i) {
    // Each binomial coefficient follows from the one before; for n = 4 they are 1, 4, 6, 4, 1.
    // Multiplying before dividing keeps every step a whole number.
    if (i > 0) coefficient = coefficient * (n - i + 1) / i;
    bool written = false;
    auto power = [&](Index base, int exponent) {
      // A zero power is left out instead of written as a factor 1. `written` then makes sure that
      // a multiply follows only once two factors stand in the term.
      if (exponent == 0) return true;
      CopySubtree(out, base);
      if (exponent != 1) {
        if (!WriteConstant(out, exponent, token::kConstant)) return false;
        out.push_back(token::kPower);
      }
      if (written) out.push_back(token::kMultiply);
      written = true;
      return true;
    };
    if (!power(b, n - i) || !power(a, i)) return false;
    if (coefficient != 1) {
      if (!WriteConstant(out, coefficient, token::kConstant)) return false;
      out.push_back(token::kMultiply);
    }
    // In postfix the addition comes after its second operand, so the first term gets none.
    if (i > 0) out.push_back(token::kAdd);
  }
  return true;
}

// Copies the called function's postfix body, with its x replaced by the call's argument. For a
// body x + 1 and the argument x^2 this writes x, 2, power, 1, add. Postfix needs no brackets, so
// the argument can be inserted as it stands.
bool RewriteEngine::WriteInline(std::vector<ExpressionToken>& out, const RewriteMatch& m) {
  const ParentKey function = parents_[m.functionIndex];
  const CompiledExpression* body = functions_ ? functions_->ExpressionOf(function) : nullptr;
  if (!body) {
    Fail(kRewriteOutOfMemory);
    return false;
  }
  const std::vector<ParentKey> bodyParents = functions_->ParentsOf(function);
  for (const ExpressionToken t : body->tokens) {
    const ExpressionToken cls = token::ClassOf(t);
    const size_t k = token::OperandOf(t);
    // Must come before the constant test, because x belongs to the same token class as plain
    // numbers.
    if (t == token::kConstant) {
      CopySubtree(out, m.captures[0].Last());
    } else if (IsConstantClass(t)) {
      // The body's indexes refer to its own pool, so each number is entered into this one. The
      // class is kept, so angles and distances stay what they are.
      if (k >= body->constants.size() || !WriteConstant(out, body->constants[k], cls)) {
        Fail(kRewriteOutOfMemory);
        return false;
      }
    } else if (cls == token::kParentValue || cls == token::kFunctionCall) {
      if (k >= bodyParents.size()) {
        Fail(kRewriteOutOfMemory);
        return false;
      }
      // Parent indexes are translated by key: a parent already in this expression's list is reused
      // and a new one is appended, as long as its index still fits a token.
      const auto found = std::find(parents_.begin(), parents_.end(), bodyParents[k]);
      size_t index = static_cast<size_t>(found - parents_.begin());
      if (found == parents_.end()) {
        if (parents_.size() >= token::kIndexLimit) {
          Fail(kRewriteOutOfMemory);
          return false;
        }
        parents_.push_back(bodyParents[k]);
        index = parents_.size() - 1;
      }
      out.push_back(token::Make(cls, static_cast<std::uint32_t>(index)));
    } else {
      out.push_back(t);
    }
  }
  return true;
}

// Builds the whole replacement before touching the buffer, because captures point into the region
// that will be overwritten. On success `cursor` is the root of the new subtree; tokens after the
// region may have shifted, so callers work out their positions again.
bool RewriteEngine::ApplyReplacement(const RuleCode* replacement, Index regionStart, Index& cursor,
                                     const RewriteMatch& m) {
  std::vector<ExpressionToken> out;
  // Lets a compaction during writing see and renumber the half-written tokens. It points to a
  // local list and must be cleared before leaving.
  pending_ = &out;
  bool ok = true;
  try {
    out.reserve(16);
    for (const RuleCode* code = replacement; ok && *code != kRuleEnd; ++code) {
      const RuleCode c = *code;
      if (c < kFirstOperationCode) {
        out.push_back(c);
        continue;
      }
      switch (c) {
        case replacement::kA:
        case replacement::kB:
        case replacement::kC:
          CopySubtree(out, m.captures[c - replacement::kA].Last());
          break;
        case replacement::kNumber0:
        case replacement::kNumber1:
        case replacement::kNumber2:
          ok = WriteConstant(out, m.numbers[c - replacement::kNumber0], token::kConstant);
          break;
        case replacement::kSum:
          // Number 1 is the left operand of these calculations, which matters for the difference
          // and the power below.
          ok = WriteConstant(out, m.numbers[1] + m.numbers[0], token::kConstant);
          break;
        case replacement::kProduct:
          ok = WriteConstant(out, m.numbers[1] * m.numbers[0], token::kConstant);
          break;
        case replacement::kDifference:
          ok = WriteConstant(out, m.numbers[1] - m.numbers[0], token::kConstant);
          break;
        case replacement::kPower:
          ok = WriteConstant(out, PowerOrNaN(m.numbers[1], m.numbers[0]), token::kConstant);
          break;
        case replacement::kMinusOne:
          ok = WriteConstant(out, -1, token::kConstant);
          break;
        case replacement::kZero:
          ok = WriteConstant(out, 0, token::kConstant);
          break;
        case replacement::kOne:
          ok = WriteConstant(out, 1, token::kConstant);
          break;
        case replacement::kTwo:
          ok = WriteConstant(out, 2, token::kConstant);
          break;
        case replacement::kTen:
          ok = WriteConstant(out, 10, token::kConstant);
          break;
        case replacement::kStep:
          ok = WriteConstant(out, 0.05, token::kConstant);
          break;
        case replacement::kOnePlus:
          ok = WriteConstant(out, 1 + m.numbers[0], token::kConstant);
          break;
        case replacement::kNegated:
          ok = WriteConstant(out, -m.numbers[0], token::kConstant);
          break;
        case replacement::kInline:
          ok = WriteInline(out, m);
          break;
        case replacement::kOptionalOperator:
          if (m.optionalOperator) out.push_back(m.optionalOperator);
          break;
        case replacement::kCallToken:
          out.push_back(token::Make(token::kFunctionCall, static_cast<std::uint32_t>(m.functionIndex)));
          break;
        case replacement::kBinomial:
          ok = WriteBinomial(out, m);
          break;
        case replacement::kCollect:
          ok = WriteCollect(out, m);
          break;
        default:
          ok = false;
          Fail(kRewriteOutOfMemory);
          break;
      }
    }
    if (ok) {
      auto& tokens = buffer_.tokens;
      const auto first = tokens.begin() + regionStart;
      const auto regionEnd = tokens.begin() + cursor + 1;
      const Index regionLength = cursor + 1 - regionStart;
      const Index newLength = static_cast<Index>(out.size());
      // Overwrites the region and then erases the surplus or inserts the rest. Replacing x, 1,
      // multiply at positions 4 to 6 by x erases two tokens and leaves the cursor at 4.
      if (newLength <= regionLength) {
        std::copy(out.begin(), out.end(), first);
        tokens.erase(first + newLength, regionEnd);
      } else {
        std::copy(out.begin(), out.begin() + regionLength, first);
        tokens.insert(regionEnd, out.begin() + regionLength, out.end());
      }
      cursor = regionStart + newLength - 1;
    }
  } catch (const std::bad_alloc&) {
    Fail(kRewriteOutOfMemory);
    ok = false;
  }
  pending_ = nullptr;
  return ok;
}

// Applies rules at one node until none fits, so a replacement may enable the next. Cancellation is
// checked once per visit, not between replacements.
void RewriteEngine::RewriteAt(Index& cursor) {
  if (cancellation_ && cancellation_->Cancelled()) {
    Fail(kRewriteCancelled);
    return;
  }
  int replacements = 0;
  while (endState_ < kRewriteTooComplex) {
    RewriteMatch match;
    // ApplyRewriteRules moves its position to the region's start, so it gets a copy and `cursor`
    // keeps the root.
    Index regionStart = cursor;
    const RuleCode* replacement = ApplyRewriteRules(regionStart, match);
    if (!replacement) return;
    // Stops rules that keep undoing each other at one node: the 302nd match of a visit ends the
    // rewrite as too complex.
    if (++replacements > kRewriteReplacementsPerVisit) {
      Fail(kRewriteTooComplex);
      return;
    }
    if (endState_ == kRewriteUnchanged) endState_ = kRewriteChanged;
    if (!ApplyReplacement(replacement, regionStart, cursor, match)) return;
  }
}

// Rewrites a subtree once: its root top-down, then its operands, then the root again bottom-up,
// now that the operands have settled. On return `cursor` is the subtree's new root. After a
// failure the positions are not brought up to date, so callers stop at once.
void RewriteEngine::RewritePass(Index& cursor) {
  mode_ = kModeTopDown;
  RewriteAt(cursor);
  if (endState_ >= kRewriteTooComplex) return;
  // Read only after the top-down step, which may have put another operator or a leaf here.
  const ExpressionToken t = buffer_.tokens[static_cast<size_t>(cursor)];
  const int operands = PostfixOperandCount(t);
  if (operands == 1) {
    Index operand = cursor - 1;
    RewritePass(operand);
    if (endState_ >= kRewriteTooComplex) return;
    // The operand may have grown or shrunk, so the operator is found again directly after it.
    cursor = operand + 1;
    mode_ = kModeBottomUp;
    RewriteAt(cursor);
  } else if (operands == 2) {
    Index right = cursor - 1;
    RewritePass(right);
    if (endState_ >= kRewriteTooComplex) return;
    // Measured after the right side is rewritten, since its new length locates the left operand.
    // The right side goes first because changes there do not move the left one.
    const Index rightLength = SubtreeLength(right);
    Index left = right - rightLength;
    RewritePass(left);
    if (endState_ >= kRewriteTooComplex) return;
    // Rewriting the left operand shifts the right one without changing its length, so the operator
    // stands that length plus one after the left root.
    cursor = left + rightLength + 1;
    // The mode is a member that the recursive calls overwrite, so it is set again before each
    // visit.
    mode_ = kModeBottomUp;
    RewriteAt(cursor);
  } else {
    mode_ = kModeLeaf;
    RewriteAt(cursor);
  }
}

}  // namespace vgp::rewrite
