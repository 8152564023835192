// The texts of axis numbers, the label cache window and the tick range.

#include "VGPCore/kinds/coordinates/axis_numbers.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace vgp {

namespace {

// Decides how a position on an axis reads as text and which positions need visiting.
// Axis_TickLabel turns a fine index into a value and chooses between fixed, exponent and pi forms;
// the result is a template index with two texts, and the sign lives in the template, not in the
// texts. Fine indices count the smallest steps from the origin, while label indices count numbers
// and address the cache window. Axis_TickRange turns a screen interval into a run of fine indices.
constexpr int32_t kLargestDenominator = 73;
constexpr int32_t kCacheCentre = kAxisLabelCacheSlots / 2;

// The order must match AxisLabelTemplateIndex, with each negative form directly after its positive
// one, because the label functions add 1 for a negative value.
const std::array<const char16_t*, kAxisLabelTemplateCount> kTemplates{
    u"<%[0<T''>]>",
    u"<H<!103><%[0<T''>]>>",
    u"<H<%[0<T''>]><!B7><+<T'10'><%[1<T''>]>>>",
    u"<H<!103><%[0<T''>]><!B7><+<T'10'><%[1<T''>]>>>",
    u"<H<%[0<T''>]><!70>>",
    u"<H<!103><%[0<T''>]><!70>>",
    u"<H<%[0<T''>]><!B7><+<T'10'><%[1<T''>]>><!70>>",
    u"<H<!103><%[0<T''>]><!B7><+<T'10'><%[1<T''>]>><!70>>",
    u"</<H<%[0<T''>]><!70>><%[1<T''>]>>",
    u"<H<!103></<H<%[0<T''>]><!70>><%[1<T''>]>>>",
};

// Trailing zeros go, and the decimal point with them when it is left last.
void TrimMantissa(std::string& mantissa) {
  // Zeros of a whole number are significant, so "100" stays, while "2.500" becomes "2.5" and
  // "3.000" becomes "3".
  if (mantissa.find('.') == std::string::npos) return;
  while (!mantissa.empty() && mantissa.back() == '0') mantissa.pop_back();
  if (!mantissa.empty() && mantissa.back() == '.') mantissa.pop_back();
}

// Gives "5" for "+05" and "-7" for "-07". The zero loop stops before the last character, so "+00"
// still leaves "0".
std::string TrimExponent(const std::string& exponent) {
  size_t at = 0;
  bool negative = false;
  if (at < exponent.size() && (exponent[at] == '+' || exponent[at] == '-')) negative = exponent[at++] == '-';
  while (at + 1 < exponent.size() && exponent[at] == '0') ++at;
  return (negative ? "-" : "") + exponent.substr(at);
}

// NaN fails both comparisons and so counts as not fitting.
bool FitsInt32(double v) {
  return v >= std::numeric_limits<int32_t>::min() && v <= std::numeric_limits<int32_t>::max();
}

int32_t NonNegativeModulo(int32_t value, int32_t modulus) {
  if (modulus <= 0) return 0;
  // The remainder takes the sign of the value in C++: -7 % 5 is -2, which becomes 3.
  const int32_t r = value % modulus;
  return r < 0 ? r + modulus : r;
}

}  // namespace

const std::array<const char16_t*, kAxisLabelTemplateCount>& AxisLabelTemplates() { return kTemplates; }

AxisNumberText Axis_FormatNumber(double x, int32_t precision, bool exponentForm) {
  // The largest double in fixed form has 309 digits before the point, so it fits with the few
  // decimals that labels use; snprintf cuts off anything longer.
  char buffer[512];
  std::snprintf(buffer, sizeof buffer, exponentForm ? "%.*e" : "%.*f", static_cast<int>(precision), x);
  AxisNumberText text;
  std::string printed = buffer;
  const size_t e = exponentForm ? printed.find_first_of("eE") : std::string::npos;
  text.mantissa = printed.substr(0, e);
  TrimMantissa(text.mantissa);
  if (e != std::string::npos) text.exponent = TrimExponent(printed.substr(e + 1));
  return text;
}

AxisLabelText Axis_NumberLabel(int32_t precision, bool exponentForm, bool pi, double x) {
  // The sign is taken off before formatting because the template writes it. In exponent form with
  // precision 3, -1250 gives template 3 with the texts "1.25" and "3".
  const bool negative = x < 0;
  const AxisNumberText text = Axis_FormatNumber(std::fabs(x), precision, exponentForm);
  AxisLabelText label;
  if (text.exponent.empty()) {
    label.templateIndex = pi ? kAxisLabelPi : kAxisLabelNumber;
    // The pi sign alone stands for one pi.
    label.first = pi && std::fabs(x) == 1 ? std::string() : text.mantissa;
  } else {
    label.templateIndex = pi ? kAxisLabelPiPowerOfTen : kAxisLabelPowerOfTen;
    label.first = text.mantissa;
    label.second = text.exponent;
  }
  if (negative) ++label.templateIndex;
  return label;
}

AxisLabelText Axis_FractionLabel(int32_t numerator, int32_t denominator) {
  AxisLabelText label;
  label.templateIndex = kAxisLabelPiFraction + (numerator < 0 ? 1 : 0);
  const int64_t magnitude = std::llabs(static_cast<int64_t>(numerator));
  // A numerator of 1 is left out, as pi alone is written over the denominator. For -5/12 the
  // result is template 9 with "5" and "12".
  label.first = magnitude == 1 ? std::string() : std::to_string(magnitude);
  label.second = std::to_string(denominator);
  return label;
}

void ReduceFraction(int32_t& numerator, int32_t& denominator) {
  if (numerator == 0 || denominator == 0) return;
  int64_t a = std::llabs(static_cast<int64_t>(numerator));
  int64_t b = std::llabs(static_cast<int64_t>(denominator));
  // Euclid's algorithm leaves the divisor in a: 18 and 12 give 6, so the fraction becomes 3/2.
  // Since a is positive, both signs survive the division.
  while (b != 0) {
    const int64_t r = a % b;
    a = b;
    b = r;
  }
  numerator = static_cast<int32_t>(numerator / a);
  denominator = static_cast<int32_t>(denominator / a);
}

bool Axis_RationalLabel(double pixelsPerPi, double fineStep, int32_t fineIndex, int32_t& denominator,
                        int32_t& numerator) {
  if (fineStep > pixelsPerPi || fineIndex == 0 || !(fineStep > 0)) return false;
  // The quarter absorbs rounding just below a whole number: 11.9999 gives 12, while 11.7 still
  // gives 11.
  const double d = std::floor(pixelsPerPi / fineStep + 0.25);
  if (!(d > 0) || !FitsInt32(d)) return false;
  denominator = static_cast<int32_t>(d);
  // The smallest int32 has no positive counterpart, so the largest one stands in for it.
  numerator =
      fineIndex == std::numeric_limits<int32_t>::min() ? std::numeric_limits<int32_t>::max() : std::abs(fineIndex);
  ReduceFraction(numerator, denominator);
  if (fineIndex < 0) numerator = -numerator;
  // The limit applies after reducing, so index 2 of 144 steps passes as 1/72. The outputs are
  // already set even when the answer is false.
  return denominator < kLargestDenominator;
}

AxisLabelText Axis_TickLabel(const AxisObject& axis, int32_t fineIndex, bool absolute) {
  const AxisNumberFormat& format = axis.numberFormat;
  // Pixels per labelled unit: one unit on a plain axis, one pi on a trigonometric axis, whose unit
  // factor is pi.
  const double perUnit = axis.unitFactor * axis.scale;
  double g = perUnit != 0 ? fineIndex * axis.fineStep / perUnit : 0;
  if (absolute) g = std::fabs(g);
  auto exponentFor = [&](double v) { return std::fabs(v) < format.fixedMinimum || std::fabs(v) > format.fixedMaximum; };
  // A zero never needs an exponent, however the range is set.
  bool exponent = g != 0 && exponentFor(g);
  if (!axis.trigonometric) return Axis_NumberLabel(format.precision, exponent, false, g);
  // The fine step is wider than one pi here, so no fraction is needed: with steps of 2 pi, index 3
  // reads 6 pi.
  if (perUnit < axis.fineStep && !exponent) return Axis_NumberLabel(format.precision, false, true, g);
  int32_t denominator = 0, numerator = 0;
  if (Axis_RationalLabel(perUnit, axis.fineStep, fineIndex, denominator, numerator)) {
    if (absolute) numerator = std::abs(numerator);
    // Whole multiples skip the fraction template: 24/12 reduces to 2/1 and reads 2 pi.
    if (denominator == 1) return Axis_NumberLabel(format.precision, false, true, numerator);
    return Axis_FractionLabel(numerator, denominator);
  }
  // No fraction of pi fits: the plain value in radians.
  double plain = axis.scale != 0 ? fineIndex * axis.fineStep / axis.scale : 0;
  if (absolute) plain = std::fabs(plain);
  // The plain value differs from g by the unit factor, so the range test has to be made again.
  exponent = plain != 0 && exponentFor(plain);
  return Axis_NumberLabel(format.precision, exponent, false, plain);
}

AxisLabelCacheSlot& Axis_LabelCacheSlot(AxisLabelCache& cache, int32_t& base, int32_t labelIndex) {
  const int64_t n = static_cast<int64_t>(labelIndex) - base;
  if (n >= 0 && n < kAxisLabelCacheSlots) return cache[static_cast<size_t>(n)];
  // With base 0, index 65 moves the base to 35, and the layout kept in slot 40 moves to slot 5. A
  // reference returned earlier then stands for another index, so slots must not be held across
  // calls.
  const int64_t newBase = static_cast<int64_t>(labelIndex) - kCacheCentre;
  AxisLabelCache moved{};
  for (int64_t i = 0; i < kAxisLabelCacheSlots; ++i) {
    const int64_t to = base + i - newBase;
    if (to >= 0 && to < kAxisLabelCacheSlots) moved[static_cast<size_t>(to)] = cache[static_cast<size_t>(i)];
  }
  cache = moved;
  base = static_cast<int32_t>(newBase);
  return cache[kCacheCentre];
}

AxisTickRange Axis_TickRange(double from, const AxisObject& axis, double to, bool absolute) {
  AxisTickRange range;
  range.absolute = absolute;
  const bool horizontal = axis.horizontal != 0;
  range.line = RoundToSketch(horizontal ? axis.origin.y : axis.origin.x);
  range.origin = RoundToSketch(horizontal ? axis.origin.x : axis.origin.y);
  // The interval grows by half a number at each end, so a number whose tick lies outside but whose
  // text reaches in is still visited.
  const double half = (horizontal ? axis.labelWidth : axis.labelHeight) / 2.0;
  const double a = from - half, b = to + half;
  if (!(axis.fineStep > 0)) return range;
  // Right of the origin counts up on a horizontal axis, above it on a
  // vertical one; the first position visited is the one at a.
  const double steps = std::floor((range.origin - a) / axis.fineStep);
  // With the origin at 100, a at 40 and a step of 25, steps is 2 and the first position is 50:
  // index -2 on a horizontal axis, 2 on a vertical one.
  const double first = horizontal ? -steps : steps;
  // The run may end one position past b: from 40 to 140 in steps of 25 it visits 50, 75, 100, 125
  // and 150.
  const double count = std::floor((b - a) / axis.fineStep) + 1;
  // Leaving here keeps the count at 0, so nothing is visited.
  if (!FitsInt32(first) || !FitsInt32(count)) return range;
  range.firstIndex = static_cast<int32_t>(first);
  range.count = static_cast<int32_t>(count);
  range.tickPhase = NonNegativeModulo(range.firstIndex, axis.fineStepsPerTick);
  range.labelPhase = NonNegativeModulo(range.firstIndex, axis.fineStepsPerLabel);
  return range;
}

}  // namespace vgp
