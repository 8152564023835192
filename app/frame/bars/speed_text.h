#pragma once
// The motion controller's speed field text: a speed, or the range of the
// targets' speeds, each shown with as many decimals as it needs to show a
// significant digit (at most four).

#include <string>

namespace vgp {

// Decimals for a value: 1 for 0 and for values of 1 or more; otherwise 1 plus
// the times it is multiplied by 10 to reach 1, at most 4 (negative values: 4).
int SignificantDecimals(double value);

// The empty text for a single speed of 0; one number when low and high lie
// within 0.0001; otherwise both joined by the separator.
std::u16string FormatSignificantNumber(double low, double high, std::u16string_view separator);

}  // namespace vgp
