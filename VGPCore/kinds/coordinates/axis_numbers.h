#pragma once
// The numbers along an axis as text: the formatting of a value with its
// exponent, the fractions of pi of trigonometric axes, which of the ten label
// templates a value takes with the texts of its two placeholders, the cache
// window of laid-out labels, and the run of tick positions over an interval.

#include <array>
#include <cstdint>
#include <string>

#include "VGPCore/kinds/coordinates/axis_object.h"

namespace vgp {

// Template indices: a plain number, a number times a power of ten, a multiple
// of pi, such a multiple with a power of ten, a fraction of pi; each
// followed by its negative variant.
enum AxisLabelTemplateIndex : int32_t {
  kAxisLabelNumber = 0,
  kAxisLabelPowerOfTen = 2,
  kAxisLabelPi = 4,
  kAxisLabelPiPowerOfTen = 6,
  kAxisLabelPiFraction = 8,
};
inline constexpr int32_t kAxisLabelTemplateCount = 10;
// The templates in the styled-text markup, by index.
const std::array<const char16_t*, kAxisLabelTemplateCount>& AxisLabelTemplates();

// The mantissa and the exponent (empty without one) of a value that is not
// negative: trailing zeros and a trailing decimal point removed, the
// exponent without "+" or leading zeros.
struct AxisNumberText {
  std::string mantissa;
  std::string exponent;
};
AxisNumberText Axis_FormatNumber(double x, int32_t precision, bool exponentForm);

// What a label shows: the template and the texts of placeholders 0 and 1.
struct AxisLabelText {
  int32_t templateIndex = kAxisLabelNumber;
  std::string first;
  std::string second;
  friend bool operator==(const AxisLabelText&, const AxisLabelText&) = default;
};
AxisLabelText Axis_NumberLabel(int32_t precision, bool exponentForm, bool pi, double x);
AxisLabelText Axis_FractionLabel(int32_t numerator, int32_t denominator);

// Divides both by their greatest common divisor; nothing when either is 0.
void ReduceFraction(int32_t& numerator, int32_t& denominator);
// The fraction of pi at a fine index of a trigonometric axis; true when its
// denominator is below 73.
bool Axis_RationalLabel(double pixelsPerPi, double fineStep, int32_t fineIndex, int32_t& denominator,
                        int32_t& numerator);
// The label of the value at a fine index; with absolute (every system on the
// axis is polar) both sides count up from 0.
AxisLabelText Axis_TickLabel(const AxisObject& axis, int32_t fineIndex, bool absolute);

// The slot of a label index; outside the window the window is re-centred on
// it (base := index - 30), keeping the slots of labels still inside.
AxisLabelCacheSlot& Axis_LabelCacheSlot(AxisLabelCache& cache, int32_t& base, int32_t labelIndex);

// The tick positions to visit between two screen coordinates along an axis.
struct AxisTickRange {
  int32_t line = 0;        // the axis's position across (rounded)
  int32_t origin = 0;      // the origin's position along (rounded)
  int32_t firstIndex = 0;  // fine index of the first position
  int32_t count = 0;       // fine positions to visit
  int32_t tickPhase = 0;   // first index modulo the fine steps per tick, not negative
  int32_t labelPhase = 0;  // the same for the numbers
  bool absolute = false;
};
AxisTickRange Axis_TickRange(double from, const AxisObject& axis, double to, bool absolute);

}  // namespace vgp
