// Colours from values: range fractions, the spectrum and grey ramp, and three-value colours.

#include "VGPCore/values/objects/value_colors.h"

#include <algorithm>
#include <cmath>

namespace vgp {
namespace {

uint32_t Rgb(double r, double g, double b) {
  const auto c = [](double v) { return static_cast<uint32_t>(std::clamp(v, 0.0, 255.0)); };
  return c(r) | (c(g) << 8) | (c(b) << 16);
}

// The weights of red, green and blue at a wavelength in ångström.
void SpectrumWeights(double w, double& r, double& g, double& b) {
  r = g = b = 0;
  if (w < 4400) {
    r = (4400 - w) / 600;
    b = 1;
  } else if (w < 5100) {
    g = 1 - ((5100 - w) / 700) * ((5100 - w) / 700);
    b = 1 - ((w - 4400) / 700) * ((w - 4400) / 700);
  } else if (w < 6450) {
    // Green gives way to red through yellow; each meets its neighbouring band
    // at full strength, so the spectrum has no break at 5100 or 6450.
    r = 1 - ((6450 - w) / 1350) * ((6450 - w) / 1350);
    g = 1 - ((w - 5100) / 1350) * ((w - 5100) / 1350);
  } else {
    r = 1;
  }
}

}  // namespace

double ColorFraction(double start, double value, int32_t form, double end) {
  if (end == start || !std::isfinite(value)) return 0;
  const double t = (value - start) / (end - start);
  if (form == kColorClamp) return std::clamp(t, 0.0, 1.0);
  const double cycle = std::floor(t);
  double fraction = t - cycle;
  const bool odd = std::fmod(std::fabs(cycle), 2.0) == 1.0;
  // The end of an odd cycle is the range's end, not its start.
  if (fraction == 0 && odd) return 1.0;
  if (form == kColorBounce && odd) fraction = 1 - fraction;
  return std::clamp(fraction, 0.0, 1.0);
}

uint32_t SpectrumColor(double value, int32_t model, double start, double end, bool variant) {
  const double f = ColorFraction(start, value, model, end);
  if (variant) return Rgb(255 * f, 255 * f, 255 * f);
  const double w = 3850 + 2900 * f;
  double r = 0, g = 0, b = 0;
  SpectrumWeights(w, r, g, b);
  const double intensity = w > 7000 ? 255 * (0.3 + 0.7 * (7800 - w) / 800) : 255;
  return Rgb(intensity * r, intensity * g, intensity * b);
}

uint32_t ComputeValueColor(const double values[3], int32_t model, double start, double end, bool variant) {
  double f[3];
  for (int i = 0; i < 3; ++i) f[i] = ColorFraction(start, values[i], model, end);
  if (!variant) return Rgb(255 * f[0], 255 * f[1], 255 * f[2]);
  const double h = f[0] * 6, s = f[1], v = f[2];
  const int sector = std::min(static_cast<int>(h), 5);
  const double part = h - sector;
  const double p = v * (1 - s), q = v * (1 - s * part), t = v * (1 - s * (1 - part));
  const double rgb[6][3] = {{v, t, p}, {q, v, p}, {p, v, t}, {p, q, v}, {t, p, v}, {v, p, q}};
  return Rgb(255 * rgb[sector][0], 255 * rgb[sector][1], 255 * rgb[sector][2]);
}

}  // namespace vgp
