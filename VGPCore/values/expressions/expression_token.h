#pragma once
// The 16-bit token vocabulary shared by the edited (infix) and compiled (postfix)
// forms of an expression. The top four bits are the class, the low twelve bits the
// operand, so an index carried by a token can never reach 4,096.

#include <array>
#include <cstdint>
#include <string_view>

namespace vgp {

using ExpressionToken = std::uint16_t;

namespace token {

// Class 0, below 0x100: the characters the calculator places one by one.
inline constexpr ExpressionToken kDigit0 = 0;
inline constexpr ExpressionToken kDigit9 = 9;
inline constexpr ExpressionToken kPoint = 10;
inline constexpr ExpressionToken kOpenBracket = 11;
inline constexpr ExpressionToken kCloseBracket = 12;
inline constexpr ExpressionToken kPi = 13;
inline constexpr ExpressionToken kE = 14;
inline constexpr ExpressionToken kVariable = 15;

// Unit suffixes written after a number.
inline constexpr ExpressionToken kAngleUnit = 0x100;     // + 0 radians, 1 degrees, 2 directed degrees
inline constexpr ExpressionToken kDistanceUnit = 0x200;  // + 0 pixels, 1 centimetres, 2 inches
inline constexpr int kUnitCount = 3;

// Operators and the compiler's own precedence classes.
inline constexpr ExpressionToken kAdd = 0x1000;
inline constexpr ExpressionToken kSubtract = 0x1001;
inline constexpr ExpressionToken kMultiply = 0x1002;
inline constexpr ExpressionToken kDivide = 0x1003;
inline constexpr ExpressionToken kPower = 0x1004;
inline constexpr ExpressionToken kNegate = 0x1005;
inline constexpr ExpressionToken kBracketMarker = 0x1006;
inline constexpr ExpressionToken kEnd = 0x1007;
inline constexpr ExpressionToken kOpenClass = 0x1008;
inline constexpr ExpressionToken kCloseClass = 0x1009;

// Functions, in the order of their names in the string list.
inline constexpr ExpressionToken kSin = 0x2000;
inline constexpr ExpressionToken kCos = 0x2001;
inline constexpr ExpressionToken kTan = 0x2002;
inline constexpr ExpressionToken kArcsin = 0x2003;
inline constexpr ExpressionToken kArccos = 0x2004;
inline constexpr ExpressionToken kArctan = 0x2005;
inline constexpr ExpressionToken kAbs = 0x2006;
inline constexpr ExpressionToken kSqrt = 0x2007;
inline constexpr ExpressionToken kLn = 0x2008;
inline constexpr ExpressionToken kLog = 0x2009;
inline constexpr ExpressionToken kSgn = 0x200A;
inline constexpr ExpressionToken kRound = 0x200B;
inline constexpr ExpressionToken kTrunc = 0x200C;
inline constexpr ExpressionToken kDerivative = 0x200D;  // only ever inside the rewriter
inline constexpr int kFunctionCount = 13;

// Indexed classes: the operand is the index.
inline constexpr ExpressionToken kOperatorClass = 0x1000;
inline constexpr ExpressionToken kFunctionClass = 0x2000;
inline constexpr ExpressionToken kConstant = 0x3000;          // pool constant; 0 is a function's variable
inline constexpr ExpressionToken kAngleConstant = 0x4000;     // held in radians
inline constexpr ExpressionToken kDistanceConstant = 0x5000;  // held in pixels
inline constexpr ExpressionToken kParentValue = 0x6000;
inline constexpr ExpressionToken kFunctionCall = 0x7000;
inline constexpr ExpressionToken kTemporary = 0x8000;  // vector programs only

inline constexpr std::uint32_t kIndexLimit = 0x1000;

constexpr ExpressionToken ClassOf(ExpressionToken t) { return static_cast<ExpressionToken>(t & 0xF000); }
constexpr std::uint16_t OperandOf(ExpressionToken t) { return static_cast<std::uint16_t>(t & 0x0FFF); }
constexpr ExpressionToken Make(ExpressionToken tokenClass, std::uint32_t index) {
  return static_cast<ExpressionToken>(tokenClass | (index & 0x0FFF));
}

constexpr bool IsDigit(ExpressionToken t) { return t <= kDigit9; }
constexpr bool IsBinaryOperator(ExpressionToken t) { return t >= kAdd && t <= kPower; }
constexpr bool IsKnownFunction(ExpressionToken t) { return t >= kSin && t <= kTrunc; }
constexpr bool IsAngleUnit(ExpressionToken t) { return t >= kAngleUnit && t < kAngleUnit + kUnitCount; }
constexpr bool IsDistanceUnit(ExpressionToken t) { return t >= kDistanceUnit && t < kDistanceUnit + kUnitCount; }

// '(' , a function and a function call all open a bracket in the infix form.
constexpr bool OpensBracket(ExpressionToken t) {
  return t == kOpenBracket || ClassOf(t) == kFunctionClass || ClassOf(t) == kFunctionCall;
}

}  // namespace token

// Names under which the web-page export writes operators and functions.
struct TokenExchangeName {
  ExpressionToken token;
  std::string_view name;
};

inline constexpr std::array<TokenExchangeName, 19> kTokenExchangeNames = {{
    {token::kAdd, "+"},     {token::kSubtract, "-"},   {token::kMultiply, "*"},   {token::kDivide, "/"},
    {token::kPower, "^"},   {token::kNegate, "!"},     {token::kSin, "@sin_"},    {token::kCos, "@cos_"},
    {token::kTan, "@tan_"}, {token::kArcsin, "@asin"}, {token::kArccos, "@acos"}, {token::kArctan, "@atan"},
    {token::kAbs, "@abs_"}, {token::kSqrt, "@sqrt"},   {token::kLn, "@ln__"},     {token::kLog, "@log_"},
    {token::kSgn, "@sgn_"}, {token::kRound, "@rond"},  {token::kTrunc, "@trnc"},
}};

// The exchange name of an operator or function, or an empty view for any other token.
std::string_view ExchangeNameOf(ExpressionToken t);

}  // namespace vgp
