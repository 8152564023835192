// Asking once per run whether trigonometric work should switch the sketch to radians.

#include "VGPCore/values/objects/radians_question.h"

#include "VGPCore/base/number_utils.h"
#include "VGPCore/construction/graph/recompute.h"
#include "VGPCore/construction/sketch/sketch.h"
#include "VGPCore/document/streams/error_messages.h"
#include "platform/bridge/host_bridge.h"

namespace vgp {

// Offers a switch to radians when an expression uses trigonometric tokens, and keeps a refusal in
// one function-local flag shared by reference. The flag, the preferences and the unit are tested
// before the tokens are scanned; on Yes the unit changes before the recompute.
bool& RadiansQuestionDeclined() {
  static bool declined = false;
  return declined;
}

bool UsesTrigonometry(std::span<const ExpressionToken> tokens) {
  for (const ExpressionToken t : tokens) {
    // Needs the trigonometric token codes to stay contiguous: any code between kSin and kArctan
    // counts.
    if (t >= token::kSin && t <= token::kArctan) return true;
  }
  return false;
}

void AskForRadiansIfNeeded(std::span<const ExpressionToken> tokens, int32_t messageCode) {
  if (RadiansQuestionDeclined()) return;
  SketchDefaults* prefs = GetCurrentPreferences();
  if (!prefs || prefs->angleUnit == kAngleRadians || !UsesTrigonometry(tokens)) return;
  Host().FlushDirtyRegion(true);
  if (Error_Confirm(0, messageCode, false)) {
    prefs->angleUnit = kAngleRadians;
    RecomputeAllObjects(false);
  } else {
    RadiansQuestionDeclined() = true;
  }
}

}  // namespace vgp
