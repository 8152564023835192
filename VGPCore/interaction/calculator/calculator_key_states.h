#pragma once
// Which keypad groups can still lead to a valid expression at the caret,
// worked out after every change by checking the syntax of trial expressions.

#include "VGPCore/interaction/calculator/calculator_state.h"

namespace vgp {

// Works the nine flags out again and raises the changed flag when any moved.
void UpdateCalculatorKeyStates();
// The nine flags (digits, decimal point, binary operators, minus, closing
// bracket, values, units, caret not at the start, expression acceptable) and
// the values flag once more; answers whether any flag changed since the last
// call, and clears that.
bool GetCalculatorKeyStates(CalculatorKeyStates* states, bool* values);

}  // namespace vgp
