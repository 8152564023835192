#pragma once
// The colours that values give objects coloured by value: a value's place in
// a range as a fraction, that fraction along the visible spectrum or as a
// grey level, and three fractions as red, green and blue or as hue,
// saturation and value. 24-bit RGB, red in the low byte.

#include <cstdint>

namespace vgp {

// How a value outside the range maps back into it.
enum ColorCycleForm : int32_t { kColorClamp = 0, kColorWrap = 1, kColorBounce = 2 };

double ColorFraction(double start, double value, int32_t form, double end);
// The model is the cycle form; the variant gives a grey level instead of the
// spectrum.
uint32_t SpectrumColor(double value, int32_t model, double start, double end, bool variant);
// The variant takes the fractions as hue, saturation and value.
uint32_t ComputeValueColor(const double values[3], int32_t model, double start, double end, bool variant);

}  // namespace vgp
