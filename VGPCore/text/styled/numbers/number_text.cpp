// Numbers as plain text, and the recognition of multiples of pi.

#include "VGPCore/text/styled/numbers/number_text.h"

#include <cmath>
#include <cstdio>
#include <string>

namespace vgp {

namespace {

// 12 / pi to 15 digits.
constexpr double kTwelfthsPerRadian = 3.81971863420548;
// Counts of twelfths beyond this are not told apart from their neighbours by a
// double any more, and would not fit the numerator.
constexpr double kMaxTwelfths = 1.0e9;

// Copies each char to one UTF-16 unit, which is right only for ASCII, such as the digits, signs
// and exponent letters passed here.
std::u16string Widen(const std::string& narrow) { return std::u16string(narrow.begin(), narrow.end()); }

// Trailing zeros of the fraction go, down to `keep` digits, and a point left at
// the end with them; an exponent stays whole.
void TrimFraction(std::string* text, int keep) {
  const size_t point = text->find('.');
  if (point == std::string::npos) return;
  // The zeros of an exponent must survive: "1.50e+20" loses one zero and becomes "1.5e+20".
  const size_t exponent = text->find_first_of("eE", point);
  const size_t end = exponent == std::string::npos ? text->size() : exponent;
  size_t last = end;
  while (last > point + 1 + static_cast<size_t>(keep) && (*text)[last - 1] == '0') --last;
  if (last == point + 1) last = point;
  text->erase(last, end - last);
}

// Prints twice: the first call only measures, the second fills a buffer with room for the
// terminator, which the resize then drops. A failed measurement gives an empty string.
std::string Formatted(const char* format, double value) {
  const int size = std::snprintf(nullptr, 0, format, value);
  if (size <= 0) return {};
  std::string text(static_cast<size_t>(size) + 1, '\0');
  std::snprintf(text.data(), text.size(), format, value);
  text.resize(static_cast<size_t>(size));
  return text;
}

// A piece that would leave no room for the terminator is left out whole. 5π/12 has five
// characters, so it needs a capacity of 6.
std::u16string PiText(const PiFraction& fraction, int capacity) {
  std::u16string text;
  auto add = [&](const std::u16string& piece) {
    if (static_cast<int>(text.size() + piece.size()) >= capacity) return false;
    text += piece;
    return true;
  };
  if (fraction.negative && !add(u"-")) return text;
  if (fraction.numerator > 1 && !add(Widen(std::to_string(fraction.numerator)))) return text;
  if (!add(u"\u03C0")) return text;
  if (fraction.denominator > 1) {
    if (add(u"/")) add(Widen(std::to_string(fraction.denominator)));
  }
  return text;
}

std::u16string PlainNumberText(double value, int capacity, int minimumDecimals) {
  if (std::isnan(value)) return u"?";
  if (std::isinf(value)) return value < 0 ? u"-\u221E" : u"\u221E";
  const double magnitude = std::fabs(value);
  int precision = 3;
  // 0.005 gets four decimals, 0.0005 and 0 get five; surplus zeros are trimmed below.
  if (magnitude < 0.01) ++precision;
  if (magnitude < 0.001) ++precision;
  if (minimumDecimals < 10 && minimumDecimals > precision) precision = minimumDecimals;
  char letter = 'f';
  // Adding 0.1 keeps log10 away from zero. For 123.4 the result is 4, which leaves room for the
  // point; with 3 decimals, a capacity of 7 or less then selects the general form.
  const int integerDigits = static_cast<int>(std::log10(magnitude + 0.1) + 2);
  if (integerDigits + precision >= capacity) letter = 'g';
  // The # flag makes the general form keep its point and trailing zeros, so that TrimFraction
  // decides how many stay.
  const std::string format = "%#." + std::to_string(precision) + letter;
  std::string text = Formatted(format.c_str(), value);
  TrimFraction(&text, minimumDecimals);
  return Widen(text);
}

}  // namespace

bool AsPiFraction(double value, PiFraction* out) {
  // Integers are refused, zero included, because some lie close enough to match: 355 is about
  // 1356.0001 twelfths and would turn into 113π.
  if (!std::isfinite(value) || value == std::trunc(value)) return false;
  const double twelfths = value * kTwelfthsPerRadian;
  if (!(std::fabs(twelfths) < kMaxTwelfths)) return false;
  const auto n = static_cast<int32_t>(std::floor(twelfths + 0.5));
  // The tolerance counts twelfths, so the value itself may be off by about 0.00026. A tiny value
  // such as 0.0001 rounds to n = 0 and is refused, which also keeps a zero numerator out of the
  // divisions below.
  if (n == 0 || !(std::fabs(twelfths - n) < 0.001)) return false;
  int32_t numerator = n < 0 ? -n : n;
  int32_t denominator = 12;
  // Halving takes out shared twos: 10/12 becomes 5/6, 24/12 becomes 6/3.
  while (numerator % 2 == 0 && denominator % 2 == 0) {
    numerator /= 2;
    denominator /= 2;
  }
  // Here 6/3 becomes 2/1, and 3/12 becomes 1/4.
  if (numerator % denominator == 0) {
    numerator /= denominator;
    denominator = 1;
  } else if (denominator % numerator == 0) {
    denominator /= numerator;
    numerator = 1;
  }
  // Handles a shared 3 where neither number divides the other: 9/12 becomes 3/4.
  for (int32_t i = 2; i < denominator; ++i) {
    if (numerator % i == 0 && denominator % i == 0) {
      numerator /= i;
      denominator /= i;
    }
  }
  // Written only on success; a refused value leaves the caller's result untouched.
  out->numerator = numerator;
  out->denominator = denominator;
  out->negative = n < 0;
  return true;
}

std::u16string FormatNumberText(double value, int capacity, int minimumDecimals) {
  if (capacity < 1) return {};
  PiFraction fraction;
  std::u16string text =
      AsPiFraction(value, &fraction) ? PiText(fraction, capacity) : PlainNumberText(value, capacity, minimumDecimals);
  if (static_cast<int>(text.size()) >= capacity) text.resize(static_cast<size_t>(capacity - 1));
  return text;
}

}  // namespace vgp
