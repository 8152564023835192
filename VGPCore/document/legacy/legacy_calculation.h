#pragma once
// The token lists of calculations in the older documents, turned into the
// infix tokens of today's expressions: numbers with their units written out
// digit by digit, operators and functions mapped, parent references
// renumbered so that each distinct object is a parent once.

#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "VGPCore/values/expressions/expression_token.h"

namespace vgp {

struct GObj;

struct LegacyCalculationContext {
  bool bigEndian = false;
  int32_t angleUnit = 1;     // the sketch's: 0 radian, 1 degree, 2 directed degree
  int32_t distanceUnit = 0;  // the sketch's: 0 pixel, 1 centimetre, 2 inch
  // The hidden coordinate of a point (x when wantX) in the current coordinate
  // system; null without one, which makes the calculation damaged.
  std::function<GObj*(GObj* point, bool wantX)> coordinate;
};

struct LegacyCalculation {
  std::vector<ExpressionToken> tokens;
  std::vector<GObj*> parents;  // each distinct object once, in order of first use
  int32_t result = 0;          // 0, 12 for a token without counterpart, 39 damaged
};

// Tokens are u16 in the file's byte order; the f32 after a number token is
// the raw four bytes of the next two tokens. `oldParents` are the object's
// parents as the old token numbers address them.
LegacyCalculation LegacyDoc_ConvertCalculation(std::span<const uint8_t> tokenBytes, std::span<GObj* const> oldParents,
                                               const LegacyCalculationContext& context);

// Appends a number as "%.7g" writes it: digits, the point and the negation
// token; the exponent form becomes '(' mantissa [unit] × 10 ^ exponent ')'.
// A unit token, when given (not 0), follows the mantissa.
void AppendLegacyNumber(std::vector<ExpressionToken>& out, double value, ExpressionToken unit);

}  // namespace vgp
