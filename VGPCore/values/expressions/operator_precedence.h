#pragma once
// Operator precedence of the expression compiler, as data: which of two operators
// binds first is one look-up, not code.

#include <array>
#include <cstdint>

#include "VGPCore/values/expressions/expression_token.h"

namespace vgp {

// Rows: precedence class of the incoming token; columns: class of the operator on top
// of the stack. Classes are the low twelve bits of 0x1000..0x1009: + - * / ^ negate
// marker end ( ). A closing bracket is never on the stack, hence nine columns.
inline constexpr int kPrecedenceRows = 10;
inline constexpr int kPrecedenceColumns = 9;

enum PrecedenceAction : std::int8_t {
  kPrecedenceReduce = -1,  // emit the top; an error when the top is an opening bracket
  kPrecedenceMatch = 0,    // the same level: reduce, or close a bracket
  kPrecedenceShift = 1,    // push the incoming operator
};

// clang-format off
inline constexpr std::array<std::array<std::int8_t, kPrecedenceColumns>, kPrecedenceRows> kOperatorPrecedenceTable = {{
    //  +   -   *   /   ^  neg mark end  (
    {{  0,  0, -1, -1, -1, -1,  1,  1,  1 }},  // +
    {{  0,  0, -1, -1, -1, -1,  1,  1,  1 }},  // -
    {{  1,  1,  0,  0, -1, -1,  1,  1,  1 }},  // *
    {{  1,  1,  0,  0, -1, -1,  1,  1,  1 }},  // /
    {{  1,  1,  1,  1,  1,  1,  1,  1,  1 }},  // ^
    {{  1,  1,  1,  1, -1,  0,  1,  1,  1 }},  // negate
    {{ -1, -1, -1, -1, -1, -1,  0, -1, -1 }},  // marker
    {{ -1, -1, -1, -1, -1, -1,  1,  0, -1 }},  // end
    {{ -1, -1, -1, -1, -1, -1,  1,  1,  0 }},  // (
    {{ -1, -1, -1, -1, -1, -1,  0,  1,  0 }},  // )
}};
// clang-format on

// Flag words of the ten classes, in the same order.
enum OperatorFlag : std::uint8_t {
  kOperatorUnary = 1,
  kOperatorBinary = 2,
  kOperatorLeftAssociative = 4,
  kOperatorRightAssociative = 8,
  kOperatorBracketOrEnd = 16,
};
inline constexpr std::array<std::uint8_t, kPrecedenceRows> kOperatorFlags = {6, 6, 6, 6, 10, 9, 5, 16, 16, 16};

// '(' , functions and function calls share the class of an opening bracket, ')' has
// its own; every other token is its own class.
ExpressionToken PrecedenceClassOfToken(ExpressionToken t);

// The table entry for an incoming token against the token on top of the stack. Both
// must be of a precedence class (an operator, a bracket or the end); anything else
// answers a reduce so that a stray token can never index past the table.
PrecedenceAction LookUpPrecedence(ExpressionToken incoming, ExpressionToken top);

// 0 for a unary operator or a left-associative binary one, 1 for a right-associative
// binary one ("^"), -1 for anything else. Used when printing with brackets.
int OperatorAssociativity(ExpressionToken t);

}  // namespace vgp
