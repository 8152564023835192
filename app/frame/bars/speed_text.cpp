// The speed field's text.

#include "app/frame/bars/speed_text.h"

#include <cstdio>
#include <string>

namespace vgp {

namespace {

// Writes a speed, or a low and high pair joined by a separator, as text, giving each number its
// own count of decimals and rounding it with snprintf.
std::u16string Fixed(double value, int decimals) {
  // Measured first: a speed of any size is written whole.
  const int n = std::snprintf(nullptr, 0, "%.*f", decimals, value);
  if (n <= 0) return std::u16string();
  std::string digits(static_cast<size_t>(n) + 1, '\0');
  std::snprintf(digits.data(), digits.size(), "%.*f", decimals, value);
  digits.resize(static_cast<size_t>(n));
  return std::u16string(digits.begin(), digits.end());
}

}  // namespace

int SignificantDecimals(double value) {
  if (value == 0.0 || value >= 1.0) return 1;
  int times = 0;
  // For 0.05 the value goes 0.5, then 5: two steps, so three decimals and the text "0.050".
  while (value < 1.0 && times < 3) {
    value *= 10.0;
    ++times;
  }
  return 1 + times;
}

std::u16string FormatSignificantNumber(double low, double high, std::u16string_view separator) {
  // Also true when high is below low; low alone is then shown.
  if (high - low < 0.0001) {
    if (low == 0.0) return std::u16string();
    return Fixed(low, SignificantDecimals(low));
  }
  std::u16string text = Fixed(low, SignificantDecimals(low));
  text += separator;
  text += Fixed(high, SignificantDecimals(high));
  return text;
}

}  // namespace vgp
