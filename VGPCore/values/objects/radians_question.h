#pragma once
// The question whether to switch the sketch to radians before working with
// trigonometric functions (derivatives of them, their sound, expression edits).
// Once the user declines, no one asks again until the program ends.

#include <cstdint>
#include <span>

#include "VGPCore/values/expressions/expression_token.h"

namespace vgp {

// Set when the user declined; never cleared while the program runs.
bool& RadiansQuestionDeclined();

// Whether the tokens hold sin, cos, tan or one of their inverses.
bool UsesTrigonometry(std::span<const ExpressionToken> tokens);

// When the tokens use trigonometry, the sketch does not measure angles in
// radians and the question was never declined: shows the view as it is, asks
// the message as a yes/no question, and on Yes switches the sketch to radians
// and recomputes every object; on No remembers that it was declined.
void AskForRadiansIfNeeded(std::span<const ExpressionToken> tokens, int32_t messageCode);

}  // namespace vgp
