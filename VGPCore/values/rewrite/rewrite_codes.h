#pragma once
// The codes of rewrite rule programs. A program is a list of rules, each its
// mode word, its pattern codes, kPatternEnd, its replacement codes and
// kRuleEnd; a program ends with a zero mode word followed directly by kRuleEnd.
// Codes below 0x8000 are literal tokens. Pattern and replacement codes are read
// by different interpreters, so some values mean one thing in a pattern and
// another in a replacement.

#include <cstdint>

namespace vgp::rewrite {

using RuleCode = std::uint16_t;

inline constexpr RuleCode kPatternEnd = 0x803E;
inline constexpr RuleCode kRuleEnd = 0x803D;
inline constexpr RuleCode kFirstOperationCode = 0x8000;

// Modes: a rule applies when every bit of the current mode is set in its word.
inline constexpr std::uint16_t kModeLeaf = 1;
inline constexpr std::uint16_t kModeTopDown = 1 + 4;
inline constexpr std::uint16_t kModeBottomUp = 1 + 8;

namespace pattern {
inline constexpr RuleCode kA = 0x8000;
inline constexpr RuleCode kB = 0x8001;
inline constexpr RuleCode kC = 0x8002;
inline constexpr RuleCode kSameA = 0x8003;
inline constexpr RuleCode kSameB = 0x8004;
inline constexpr RuleCode kSameC = 0x8005;
inline constexpr RuleCode kNumber0 = 0x8009;
inline constexpr RuleCode kNumber1 = 0x800A;
inline constexpr RuleCode kNumber2 = 0x800B;
inline constexpr RuleCode kPlain0 = 0x800C;  // a number that is neither pi nor e
inline constexpr RuleCode kPlain1 = 0x800D;
inline constexpr RuleCode kPlain2 = 0x800E;
inline constexpr RuleCode kAny = 0x8014;
inline constexpr RuleCode kZero = 0x8016;
inline constexpr RuleCode kOne = 0x8017;
inline constexpr RuleCode kTen = 0x8019;
inline constexpr RuleCode kConstantE = 0x801B;
inline constexpr RuleCode kNegativeNumber = 0x801F;
inline constexpr RuleCode kIsSmallPower = 0x8021;
inline constexpr RuleCode kIsInteger = 0x8022;
inline constexpr RuleCode kIsNotAdd = 0x8024;
inline constexpr RuleCode kIsNormal = 0x8025;
inline constexpr RuleCode kIsNotMultiply = 0x8026;
inline constexpr RuleCode kIsValue = 0x8027;
inline constexpr RuleCode kOptionalAdd = 0x8028;
inline constexpr RuleCode kOptionalMultiply = 0x8029;
inline constexpr RuleCode kCall = 0x802A;
inline constexpr RuleCode kDataCall = 0x802B;
inline constexpr RuleCode kSumOutOfOrder = 0x802D;
inline constexpr RuleCode kProductOutOfOrder = 0x802E;
inline constexpr RuleCode kShareFactor = 0x802F;
inline constexpr RuleCode kReduce = 0x8031;
inline constexpr RuleCode kReciprocal = 0x8032;
inline constexpr RuleCode kTerm0 = 0x8033;
inline constexpr RuleCode kTerm1 = 0x8034;
inline constexpr RuleCode kDegree0 = 0x8035;
inline constexpr RuleCode kDegree1 = 0x8036;
inline constexpr RuleCode kDistance = 0x803B;
inline constexpr RuleCode kAngle = 0x803C;
}  // namespace pattern

namespace replacement {
inline constexpr RuleCode kA = 0x8003;
inline constexpr RuleCode kB = 0x8004;
inline constexpr RuleCode kC = 0x8005;
inline constexpr RuleCode kNumber0 = 0x800C;
inline constexpr RuleCode kNumber1 = 0x800D;
inline constexpr RuleCode kNumber2 = 0x800E;
inline constexpr RuleCode kSum = 0x800F;         // #1 + #0
inline constexpr RuleCode kProduct = 0x8010;     // #1 × #0
inline constexpr RuleCode kDifference = 0x8011;  // #1 − #0
inline constexpr RuleCode kPower = 0x8013;       // #1 ^ #0
inline constexpr RuleCode kMinusOne = 0x8015;
inline constexpr RuleCode kZero = 0x8016;
inline constexpr RuleCode kOne = 0x8017;
inline constexpr RuleCode kTwo = 0x8018;
inline constexpr RuleCode kTen = 0x8019;
inline constexpr RuleCode kStep = 0x801A;     // 0.05, the central-difference step of data functions
inline constexpr RuleCode kOnePlus = 0x801D;  // 1 + #0
inline constexpr RuleCode kNegated = 0x801E;  // −#0
inline constexpr RuleCode kInline = 0x802C;
inline constexpr RuleCode kOptionalOperator = 0x8037;
inline constexpr RuleCode kCallToken = 0x8038;
inline constexpr RuleCode kBinomial = 0x8039;
inline constexpr RuleCode kCollect = 0x803A;
}  // namespace replacement

// End states of a rewrite. 2 and above stop all rewriting.
enum RewriteEndState : int {
  kRewriteUnchanged = 0,
  kRewriteChanged = 1,
  kRewriteTooComplex = 2,
  kRewritePoolFull = 5,
  kRewriteCancelled = 6,
  kRewriteOutOfMemory = 7,
};

// A pool index must fit the twelve bits of a token.
inline constexpr std::size_t kRewritePoolLimit = 4095;
inline constexpr int kRewriteReplacementsPerVisit = 301;
// Integers the rules treat as exact.
inline constexpr double kRewriteIntegerLimit = 9999999;

}  // namespace vgp::rewrite
