// Reading numbers out of infix tokens, and writing a value as the tokens that define a parameter.

#include "VGPCore/values/expressions/number_tokens.h"

#include <array>
#include <charconv>
#include <cmath>
#include <string>
#include <system_error>

namespace vgp {

namespace {

// Exact powers of ten as the compiler rounds decimal literals, so that a fraction is
// divided by the correctly rounded power rather than multiplied by an inexact 0.1^k.
constexpr std::array<double, kMaxFractionDigits + 1> kPowersOfTen = {
    1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11, 1e12,
    1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22, 1e23, 1e24, 1e25,
    1e26, 1e27, 1e28, 1e29, 1e30, 1e31, 1e32, 1e33, 1e34, 1e35, 1e36, 1e37, 1e38};

// The text printf's "%#.16g" gives, built without printf so that neither the locale's
// decimal character nor its number formatting can change the tokens.
std::string FormatSixteenDigits(double value) {
  std::array<char, 64> buffer{};
  auto scientific =
      std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::scientific, 15);
  std::string text(buffer.data(), scientific.ptr);
  // The exponent is taken from the rounded text, not from the value, so a number that rounds up to
  // the next power of ten is already counted correctly.
  int exponent = std::stoi(text.substr(text.find('e') + 1));
  if (exponent < -4 || exponent >= 16) return text;
  // 15 - exponent decimals keep sixteen significant digits: 12.5 has exponent 1 and gets 14
  // decimals.
  auto fixed =
      std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::fixed, 15 - exponent);
  text.assign(buffer.data(), fixed.ptr);
  // Exponent 15 leaves no decimals, and to_chars then writes no point.
  if (text.find('.') == std::string::npos) text += '.';
  return text;
}

}  // namespace

bool StartsImpliedFactor(ExpressionToken next) {
  // Pi, e, the variable and the opening bracket share class 0 with the digits, so they need
  // comparing as whole tokens instead of by class.
  switch (token::ClassOf(next)) {
    case token::kFunctionClass:
    case token::kParentValue:
    case token::kFunctionCall:
      return true;
    default:
      return next == token::kPi || next == token::kE || next == token::kOpenBracket || next == token::kVariable;
  }
}

// Reads one number from the front of the span: an optional sign, then digits with at most one
// point, or pi or e, then an optional unit. It cannot see what precedes the span, so in x-2 a
// caller starting at the minus gets -2.
NumberTokens ParseNumberTokens(std::span<const ExpressionToken> tokens, const SketchUnits& units) {
  NumberTokens number;
  std::size_t at = 0;
  bool negative = false;
  if (at < tokens.size() && (tokens[at] == token::kSubtract || tokens[at] == token::kNegate)) {
    negative = true;
    ++at;
  }

  double integerPart = 0.0;
  // Fraction digits are gathered as a whole number and scaled once at the end: 12.34 gives 12, 34
  // and two kept digits, then 12 + 34/100.
  double fractionDigits = 0.0;
  int fractionKept = 0;
  bool sawDigit = false;
  bool sawPoint = false;
  while (at < tokens.size()) {
    ExpressionToken t = tokens[at];
    if (token::IsDigit(t)) {
      sawDigit = true;
      if (!sawPoint) {
        integerPart = integerPart * 10.0 + t;
      } else if (fractionKept < kMaxFractionDigits) {
        // Digits beyond the limit are still consumed but do not count, which keeps the later index
        // inside the table of powers.
        fractionDigits = fractionDigits * 10.0 + t;
        ++fractionKept;
      }
    } else if (t == token::kPoint && !sawPoint) {
      sawPoint = true;
    } else {
      break;
    }
    ++at;
  }

  double value = 0.0;
  if (sawDigit) {
    value = integerPart + fractionDigits / kPowersOfTen[static_cast<std::size_t>(fractionKept)];
  } else if (!sawPoint && at < tokens.size() && (tokens[at] == token::kPi || tokens[at] == token::kE)) {
    // Reached only when no digit or point was read. In "2pi" the number is just 2, and pi is left
    // for the implied multiplication.
    value = tokens[at] == token::kPi ? kExpressionPi : kExpressionE;
    number.piOrE = true;
    ++at;
  } else {
    // Answers a fresh record, so a lone sign or point leaves no partial reading behind.
    return NumberTokens{};
  }

  number.tokenClass = token::kConstant;
  if (at < tokens.size() && token::IsDistanceUnit(tokens[at])) {
    // Subtracting the base token leaves the unit's index, 0 to 2. The value is converted to pixels
    // now because distance constants are held that way; angles below likewise become radians.
    value *= PixelsPerDistanceUnit(units, tokens[at] - token::kDistanceUnit);
    number.tokenClass = token::kDistanceConstant;
    ++at;
  } else if (at < tokens.size() && token::IsAngleUnit(tokens[at])) {
    value = AngleToRadians(tokens[at] - token::kAngleUnit, value);
    number.tokenClass = token::kAngleConstant;
    ++at;
  }
  // No negative zero: a typed "-0" is the same constant as "0".
  if (negative && value != 0.0) value = -value;

  number.read = true;
  number.length = static_cast<std::uint32_t>(at);
  number.value = value;
  return number;
}

// Builds the tokens in a local list and assigns `out` last, so a false answer leaves it unchanged.
bool NumberToInfixTokens(std::size_t capacity, int genus, double value, const SketchUnits& units,
                         InfixExpression& out) {
  if (!std::isfinite(value)) return false;
  if (value == 0.0) value = 0.0;  // "-0" would be written as a negation of zero
  std::string text = FormatSixteenDigits(value);
  // Five covers the most that can be added to the text: one unit suffix and the four tokens of
  // "*10^". The untrimmed text is counted, so 0.5 needs a capacity of 23 although it ends up as
  // three tokens.
  if (capacity < text.size() + 5) return false;

  std::string mantissa = text;
  std::string exponent;
  std::size_t e = text.find('e');
  if (e != std::string::npos) {
    mantissa = text.substr(0, e);
    std::string digits = text.substr(e + 1);
    bool minus = !digits.empty() && digits[0] == '-';
    if (!digits.empty() && (digits[0] == '+' || digits[0] == '-')) digits.erase(0, 1);
    std::size_t firstNonZero = digits.find_first_not_of('0');
    // Drops the padding of two-digit exponents: "-05" becomes "-5".
    digits = firstNonZero == std::string::npos ? "0" : digits.substr(firstNonZero);
    exponent = (minus ? "-" : "") + digits;
  }
  while (!mantissa.empty() && mantissa.back() == '0' && mantissa.find('.') != std::string::npos) mantissa.pop_back();
  // Once the zeros are gone a whole number still ends in its point, so "3." becomes "3".
  if (!mantissa.empty() && mantissa.back() == '.') mantissa.pop_back();

  std::vector<ExpressionToken> tokens;
  auto emit = [&tokens](char c) {
    if (c == '-') {
      tokens.push_back(token::kSubtract);
    } else if (c == '.') {
      tokens.push_back(token::kPoint);
    } else {
      tokens.push_back(static_cast<ExpressionToken>(c - '0'));
    }
  };
  for (char c : mantissa) emit(c);
  if (genus == kGenusAngleParameter) {
    // The suffix must directly follow the mantissa, before any power of ten, because
    // ParseNumberTokens accepts a unit only right after the digits.
    tokens.push_back(static_cast<ExpressionToken>(token::kAngleUnit + units.angleUnit));
  } else if (genus == kGenusDistanceParameter) {
    tokens.push_back(static_cast<ExpressionToken>(token::kDistanceUnit + units.distanceUnit));
  }
  if (!exponent.empty()) {
    // Tokens have no exponent notation, so 2.5e-7 is spelled 2.5*10^-7. The bare 1 and 0 are digit
    // tokens, whose codes equal their values.
    tokens.insert(tokens.end(), {token::kMultiply, 1, 0, token::kPower});
    for (char c : exponent) emit(c);
  }
  if (tokens.size() > capacity) return false;

  out.kind = kFormCalculation;
  out.tokens = std::move(tokens);
  return true;
}

}  // namespace vgp
