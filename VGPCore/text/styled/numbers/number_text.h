#pragma once
// Numbers as plain UTF-16 text, for dialog fields, parameter editing and
// descriptions: multiples of pi as fractions of pi, other values with three
// decimals (more for small ones), trailing zeros trimmed.

#include <cstdint>
#include <string>

namespace vgp {

// A value recognised as a multiple of pi / 12, reduced: numerator / denominator
// (a divisor of 12), and whether it is negative.
struct PiFraction {
  int32_t numerator = 0;
  int32_t denominator = 1;
  bool negative = false;
};

// Whether the value lies within 0.001 of a multiple of pi / 12. Integral values
// are never such a multiple, nor are values too large for the count of twelfths
// to be exact (or not finite).
bool AsPiFraction(double value, PiFraction* out);

// The value as text of at most capacity - 1 characters (the capacity counts a
// terminator, as the callers' fields do; nothing for a capacity below 1).
// `minimumDecimals` is how many fraction digits trimming keeps. Infinities are
// written "∞" and "-∞", a value that is not a number "?". Exponents have at
// least two digits ("1.5e+20", "1e-07").
std::u16string FormatNumberText(double value, int capacity, int minimumDecimals);

}  // namespace vgp
