#pragma once
// Writing out implied multiplications such as "2x" and "3(x+1)".
//
// "2x" and "3(x+1)": the calculator lets a number stand directly before what it
// multiplies; this writes the multiplication out.

#include <cstddef>

#include "VGPCore/values/expressions/expression_records.h"

namespace vgp {

// Inserts a multiplication after every number (other than pi or e alone) that is
// directly followed by pi, e, '(', the variable, a function, a parent value or a
// function call. Answers the number inserted; on exhausted memory the expression is
// left as it was and 0 is answered.
std::size_t InsertImplicitMultiplication(InfixExpression& infix);

}  // namespace vgp
