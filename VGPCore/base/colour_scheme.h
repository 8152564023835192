#pragma once
// The colour table of the preferences (15 colours that every sketch copies)
// and the colour scheme a sketch hands to the drawing port of its views:
// background, a contrasting colour for text, an accent for selections, the
// second scheme colour and a mean of the two scheme colours.

#include <array>
#include <cstdint>

namespace vgp {

using ColorRef = uint32_t;

inline constexpr int kSchemeColorCount = 15;
using SchemeColorTable = std::array<ColorRef, kSchemeColorCount>;
// Entries of the table with a meaning of their own.
inline constexpr int kSchemeSecondColor = 6;
inline constexpr int kSchemeBackgroundColor = 7;

struct SketchColorScheme {
  ColorRef background = 0;
  ColorRef contrast = 0;  // black on a light background, white on a dark one
  ColorRef accent = 0;    // the selection colour: red on light, cyan on dark
  ColorRef second = 0;
  ColorRef mean = 0;
  friend bool operator==(const SketchColorScheme&, const SketchColorScheme&) = default;
};

// A background is dark when red + green + blue is below 288.
bool IsDarkBackground(ColorRef background);
// Black for a light background, white for a dark one.
ColorRef ContrastColor(ColorRef background);

// Fills the table with its defaults. The background takes the system's window
// colour, which the caller asks of the platform.
void InitColorScheme(SchemeColorTable& table, ColorRef windowColor);
// Entries 6 and 7 averaged byte by byte, rounded down.
ColorRef AverageSchemeColor(const SchemeColorTable& colors);
// The scheme of a sketch, from its copy of the colour table.
void GetSketchColorScheme(const SchemeColorTable& colors, SketchColorScheme& scheme);

}  // namespace vgp
