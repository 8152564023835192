#pragma once
// Whether an expression uses the trigonometric functions or their inverses,
// and the question, asked at most once per run, whether the sketch should
// measure angles in radians to suit them.

#include <cstdint>
#include <span>

#include "VGPCore/values/expressions/expression_token.h"

namespace vgp {

// The message the calculation and plot commands ask with.
inline constexpr int32_t kTrigonometryMessage = 142;

struct TrigonometryUse {
  bool trigonometry = false;  // sine, cosine or tangent
  bool inverse = false;       // one of their inverses
};

// Scans the function tokens; when any of the six is used, the sketch does not
// measure in radians and the question was never declined, asks the message
// (Yes switches to radians, No is remembered).
TrigonometryUse CheckTrigonometryUnits(std::span<const ExpressionToken> tokens, int32_t messageCode);

}  // namespace vgp
