#pragma once
// Colour helpers shared by the core: text-style colour fields, linear blends and the custom colours.
//
// Colours are 32-bit values with red in the low byte (0x00BBGGRR). This file
// holds what the core shares of them: the colour fields of a text style, a
// linear blend, and the program's custom colours with their 16 defaults.

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace vgp {

using ColorRef = uint32_t;

constexpr ColorRef MakeColorRef(uint8_t red, uint8_t green, uint8_t blue) {
  return static_cast<ColorRef>(red) | static_cast<ColorRef>(green) << 8 | static_cast<ColorRef>(blue) << 16;
}
constexpr uint8_t ColorRed(ColorRef c) { return static_cast<uint8_t>(c); }
constexpr uint8_t ColorGreen(ColorRef c) { return static_cast<uint8_t>(c >> 8); }
constexpr uint8_t ColorBlue(ColorRef c) { return static_cast<uint8_t>(c >> 16); }

// The colour fields of a text style: each component plus one, so that 0 can
// mean that the style sets no colour and inherits one. Only red decides that.
struct StyleColorFields {
  int16_t red = 0;
  int16_t green = 0;
  int16_t blue = 0;
};

// What ColorToColorref stores for a style without a colour: no 0x00BBGGRR
// value has bit 16 set on its own, so it cannot be mistaken for a colour.
inline constexpr ColorRef kNoStyleColor = 0x10000;

void SetColorComponents(StyleColorFields& style, ColorRef color);
// The style's colour, each component taken to 8 bits after subtracting one;
// false with kNoStyleColor when the red field is 0 or less.
bool ColorToColorref(const StyleColorFields& style, ColorRef& out);

// out = factor x first + (1 - factor) x second for red, green and blue, each
// truncated toward zero (and kept to 0..255); the fourth byte of out stays.
void BlendColor(ColorRef& out, ColorRef first, ColorRef second, double factor);

inline constexpr int kCustomColorCount = 16;
inline constexpr std::array<ColorRef, kCustomColorCount> kDefaultCustomColors = {
    MakeColorRef(0, 0, 0),       MakeColorRef(255, 0, 0),    MakeColorRef(255, 128, 0),   MakeColorRef(255, 255, 0),
    MakeColorRef(0, 255, 0),     MakeColorRef(0, 255, 255),  MakeColorRef(0, 0, 255),     MakeColorRef(255, 0, 255),
    MakeColorRef(138, 102, 217), MakeColorRef(128, 0, 128),  MakeColorRef(0, 128, 0),     MakeColorRef(0, 0, 128),
    MakeColorRef(128, 0, 0),     MakeColorRef(192, 133, 74), MakeColorRef(192, 192, 192), MakeColorRef(128, 128, 128),
};

// The program's list of custom colours (the colour menu's set). It may hold any
// number of colours; only the first 16 reach the custom-colour table. Stored in
// the preferences file as a count and the colours.
struct CustomColorList {
  std::vector<ColorRef> colors;
};

// A new list of the 16 defaults, or null when memory is short.
std::unique_ptr<CustomColorList> MakeDefaultCustomColors();
// Frees the current list and makes the given one (or none) current; the first
// min(count, 16) colours of a given list are copied into the custom-colour
// table, whose other entries keep their values.
void SetCustomColors(std::unique_ptr<CustomColorList> list);
// The current list, or null.
const CustomColorList* GetCustomColors();
// The 16 custom colours handed to the colour chooser, which may change them in
// place. They start out as the defaults. Main thread only.
std::array<ColorRef, kCustomColorCount>& CustomColorTable();

}  // namespace vgp
