// Colours of a port over a bare drawing surface.

#include "platform/drawing/dc_port_colours.h"

namespace vgp {

// Derives a port's colour scheme from two system colours, with contrast and accent following how
// dark the background is.
SketchColorScheme DcPortColorScheme(ColorRef windowColor, ColorRef systemHighlight) {
  SketchColorScheme scheme;
  scheme.background = windowColor & 0xFFFFFF;
  scheme.contrast = ContrastColor(scheme.background);
  scheme.accent = IsDarkBackground(scheme.background) ? 0xFAFA05u : 0x0505FAu;
  scheme.second = 0;
  ColorRef light = 0;
  for (int shift = 0; shift <= 16; shift += 8) {
    const ColorRef channel = (systemHighlight >> shift) & 0xFF;
    // Halves each channel's distance to 255, rounding down: 0 gives 127 and 120 gives 187.
    light |= ((channel + 255) / 2) << shift;
  }
  scheme.mean = light;
  return scheme;
}

}  // namespace vgp
