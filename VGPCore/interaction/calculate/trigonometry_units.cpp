// Scanning an expression for trigonometry and asking for radians.

#include "VGPCore/interaction/calculate/trigonometry_units.h"

#include "VGPCore/values/objects/radians_question.h"

namespace vgp {

// Notes in one pass which of the two function groups occur, relying on each group's token codes
// being contiguous, and asks about radians only after the scan, so at most once per call.
TrigonometryUse CheckTrigonometryUnits(std::span<const ExpressionToken> tokens, int32_t messageCode) {
  TrigonometryUse use;
  for (const ExpressionToken t : tokens) {
    if (t >= token::kSin && t <= token::kTan) use.trigonometry = true;
    if (t >= token::kArcsin && t <= token::kArctan) use.inverse = true;
  }
  if (use.trigonometry || use.inverse) AskForRadiansIfNeeded(tokens, messageCode);
  return use;
}

}  // namespace vgp
