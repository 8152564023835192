// The preferences' colour table and the colour scheme a sketch hands to its views' drawing port.

#include "VGPCore/base/colour_scheme.h"

#include "VGPCore/base/colour_utils.h"

namespace vgp {

namespace {

// Seeds the preferences' colour table and derives from it the colours a view draws with.
// InitColorScheme puts the window colour at entry 7, and GetSketchColorScheme reads it back from
// there as the background. One darkness test then picks both the contrast and the accent.
constexpr ColorRef kBlack = 0x000000;
constexpr ColorRef kWhite = 0xFFFFFF;
constexpr ColorRef kAccentOnLight = MakeColorRef(250, 5, 5);
constexpr ColorRef kAccentOnDark = MakeColorRef(5, 250, 250);

}  // namespace

bool IsDarkBackground(ColorRef background) {
  // The components promote to int, so the sum cannot wrap. Grey 96, 96, 96 gives exactly 288 and
  // counts as light.
  return ColorRed(background) + ColorGreen(background) + ColorBlue(background) < 288;
}

ColorRef ContrastColor(ColorRef background) { return IsDarkBackground(background) ? kWhite : kBlack; }

void InitColorScheme(SchemeColorTable& table, ColorRef windowColor) {
  const auto& d = kDefaultCustomColors;
  const ColorRef contrast = ContrastColor(windowColor);
  table = {d[1],  d[11],    d[10], d[8],     d[9],     d[12],    d[7], windowColor,
           d[14], contrast, d[2],  contrast, 0x606060, 0x404040, d[1]};
}

ColorRef AverageSchemeColor(const SchemeColorTable& colors) {
  const ColorRef a = colors[kSchemeSecondColor], b = colors[kSchemeBackgroundColor];
  ColorRef mean = 0;
  // Each byte is averaged on its own so that no carry reaches its neighbour: 0xFF00FF with
  // 0xFFFFFF gives 0xFF7FFF.
  for (int shift = 0; shift < 32; shift += 8) mean |= ((((a >> shift) & 0xff) + ((b >> shift) & 0xff)) / 2) << shift;
  return mean;
}

void GetSketchColorScheme(const SchemeColorTable& colors, SketchColorScheme& scheme) {
  scheme.background = colors[kSchemeBackgroundColor];
  const bool dark = IsDarkBackground(scheme.background);
  scheme.contrast = dark ? kWhite : kBlack;
  scheme.accent = dark ? kAccentOnDark : kAccentOnLight;
  scheme.second = colors[kSchemeSecondColor];
  scheme.mean = AverageSchemeColor(colors);
}

}  // namespace vgp
