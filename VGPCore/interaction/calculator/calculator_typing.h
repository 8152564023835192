#pragma once
// Typing into the calculator's display: characters build up a name that is
// completed against the functions, the values, pi, the units and the
// keypad's own characters.

#include <cstddef>
#include <string>

#include "VGPCore/values/expressions/expression_token.h"

namespace vgp {

class GraphicsPort;

struct CalculatorCandidate {
  std::u16string text;
  ExpressionToken token = 0;
};

// The candidates whose names begin with `typed`, in the order offered, up to
// `limit` of them; answers how many there are in all.
size_t FindCalculatorCandidates(std::u16string_view typed, CalculatorCandidate* out, size_t limit);

// One typed character (Tab completes a name that has one candidate left).
// Answers whether a token was inserted, and gives it.
bool TypeCalculatorCharacter(char16_t character, GraphicsPort* port, ExpressionToken* inserted);

}  // namespace vgp
