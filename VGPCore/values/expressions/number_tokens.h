#pragma once
// Numbers written as tokens: reading one out of an infix expression, and writing a
// value as the tokens a parameter is defined by.

#include <cstddef>
#include <cstdint>
#include <span>

#include "VGPCore/values/expressions/expression_records.h"
#include "VGPCore/values/expressions/unit_conversion.h"

namespace vgp {

struct NumberTokens {
  bool read = false;
  std::uint32_t length = 0;                       // tokens consumed, sign and unit included
  double value = 0.0;                             // radians for angles, pixels for distances
  ExpressionToken tokenClass = token::kConstant;  // kConstant, kAngleConstant or kDistanceConstant
  bool piOrE = false;                             // the number was pi or e, not digits
};

// At most this many fraction digits count; later ones are read and ignored.
inline constexpr int kMaxFractionDigits = 38;

// Reads a number at the start of `tokens`: an optional sign (subtraction or
// negation), digits with at most one point or else pi or e, and an optional unit.
// Digits are accumulated one by one, so the value does not depend on the C library's
// number parser or the locale. A point alone is no number.
NumberTokens ParseNumberTokens(std::span<const ExpressionToken> tokens, const SketchUnits& units = {});

// Whether a multiplication is implied after a number that ends just before `next`.
bool StartsImpliedFactor(ExpressionToken next);

// Parameter genera that decide the unit token written behind a value.
inline constexpr int kGenusNumberParameter = 64;
inline constexpr int kGenusDistanceParameter = 65;
inline constexpr int kGenusAngleParameter = 66;

// Writes `value` as a calculation's infix tokens: its sixteen significant digits
// without trailing zeros, the unit token of the genus, and "*10^" with the exponent
// for large and small magnitudes. Answers false, leaving `out` alone, when the tokens
// would not fit in `capacity` or when the value is infinite or not a number (such
// values have no written form; a parameter keeps its old definition instead).
bool NumberToInfixTokens(std::size_t capacity, int genus, double value, const SketchUnits& units, InfixExpression& out);

}  // namespace vgp
