// High contrast as the palette asks for it, and the mapping of the
// high-contrast images to the palette's colours.

#include "app/frame/high_contrast.h"

#include <algorithm>
#include <cmath>

namespace vgp {

namespace {

// Judges a palette by the contrast of its active colours, and recolours grey images between two
// given colours. For the first, window and button must both pass one test, which turns gamma-coded
// channels into luminance and two luminances into a ratio. The recolouring shares no state with
// that test and works on a converted copy.
constexpr double kLeastTextContrast = 7.0;

// Undoes the sRGB curve, because the luminance weights apply to linear light: 0.5 becomes about
// 0.214.
double Channel(double value) { return value <= 0.04045 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4); }

double RelativeLuminance(const QColor& c) {
  return 0.2126 * Channel(c.redF()) + 0.7152 * Channel(c.greenF()) + 0.0722 * Channel(c.blueF());
}

bool PureBlackOrWhite(const QColor& c) {
  // rgb() carries an opaque alpha byte, which would make both comparisons fail.
  const QRgb rgb = c.rgb() & 0xffffff;
  return rgb == 0x000000 || rgb == 0xffffff;
}

bool FaceAsksHighContrast(const QPalette& palette, QPalette::ColorRole face, QPalette::ColorRole text) {
  return PureBlackOrWhite(palette.color(QPalette::Active, face)) &&
         ContrastRatio(palette.color(QPalette::Active, face), palette.color(QPalette::Active, text)) >=
             kLeastTextContrast;
}

}  // namespace

double ContrastRatio(const QColor& a, const QColor& b) {
  const double la = RelativeLuminance(a);
  const double lb = RelativeLuminance(b);
  // The 0.05 keeps the divisor above zero: black and white give 1.05 / 0.05 = 21, equal colours 1,
  // in either order.
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

bool PaletteAsksHighContrast(const QPalette& palette) {
  return FaceAsksHighContrast(palette, QPalette::Window, QPalette::WindowText) &&
         FaceAsksHighContrast(palette, QPalette::Button, QPalette::ButtonText);
}

QImage MapHighContrastColours(const QImage& image, const QColor& ink, const QColor& ground) {
  // The QRgb access below relies on this layout of one unpremultiplied 32-bit value per pixel.
  QImage mapped = image.convertToFormat(QImage::Format_ARGB32);
  for (int y = 0; y < mapped.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(mapped.scanLine(y));
    for (int x = 0; x < mapped.width(); ++x) {
      const QRgb pixel = line[x];
      const int alpha = qAlpha(pixel);
      if (alpha == 0) continue;
      // Unpremultiplied grey: 0 is ink, 1 is ground.
      const double level = std::clamp(qGray(pixel) / 255.0, 0.0, 1.0);
      const auto blend = [level](int inkPart, int groundPart) {
        // With ink 255 and ground 0, a grey of 51 has level 0.2 and becomes 204.
        return static_cast<int>(std::lround(inkPart + (groundPart - inkPart) * level));
      };
      line[x] = qRgba(blend(ink.red(), ground.red()), blend(ink.green(), ground.green()),
                      blend(ink.blue(), ground.blue()), alpha);
    }
  }
  return mapped;
}

}  // namespace vgp
