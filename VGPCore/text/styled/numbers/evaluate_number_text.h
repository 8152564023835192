#pragma once
// Reading back a number the user typed: digits with a point, pi (or "pi") and e,
// brackets and the five operators, evaluated as a calculation.

#include <string_view>

namespace vgp {

// True with the value when the text reads as a finite calculation. `decimals`
// (may be null) receives the most digits typed after any point, or -1 when the
// text holds a division, pi or e (its value has no exact decimal form). Unknown
// characters, syntax and evaluation errors fail and leave the outputs alone.
bool EvaluateNumberText(std::u16string_view text, double* value, int* decimals);

}  // namespace vgp
