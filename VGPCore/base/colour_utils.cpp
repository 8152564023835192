// Colour arithmetic shared by the core: text-style colour fields, linear blends and the custom colours.

#include "VGPCore/base/colour_utils.h"

#include <algorithm>
#include <cmath>
#include <new>

namespace vgp {

namespace {

// Converts style colour fields to and from plain colours, blends two colours and holds the custom
// colours in two places. The owned list may be null or of any length, while the 16-entry table
// exists throughout. SetCustomColors copies from list to table; nothing here copies changes of the
// table back to the list.
std::unique_ptr<CustomColorList> gCustomColors;
std::array<ColorRef, kCustomColorCount> gCustomColorTable = kDefaultCustomColors;

uint8_t BlendComponent(uint8_t first, uint8_t second, double factor) {
  const double v = std::trunc(factor * first + (1 - factor) * second);
  // Only a factor outside 0..1 (or NaN) leaves the byte range.
  if (!(v >= 0)) return 0;
  // The cap comes before the cast, since converting a double beyond the byte range is undefined.
  return static_cast<uint8_t>(std::min(v, 255.0));
}

}  // namespace

void SetColorComponents(StyleColorFields& style, ColorRef color) {
  // The stored range is 1..256, which needs more than a byte; black becomes 1, 1, 1 and stays
  // distinct from no colour.
  style.red = static_cast<int16_t>(ColorRed(color) + 1);
  style.green = static_cast<int16_t>(ColorGreen(color) + 1);
  style.blue = static_cast<int16_t>(ColorBlue(color) + 1);
}

bool ColorToColorref(const StyleColorFields& style, ColorRef& out) {
  if (style.red < 1) {
    out = kNoStyleColor;
    return false;
  }
  out = MakeColorRef(static_cast<uint8_t>(style.red - 1), static_cast<uint8_t>(style.green - 1),
                     static_cast<uint8_t>(style.blue - 1));
  return true;
}

void BlendColor(ColorRef& out, ColorRef first, ColorRef second, double factor) {
  const ColorRef blended = MakeColorRef(BlendComponent(ColorRed(first), ColorRed(second), factor),
                                        BlendComponent(ColorGreen(first), ColorGreen(second), factor),
                                        BlendComponent(ColorBlue(first), ColorBlue(second), factor));
  out = (out & 0xff000000u) | blended;
}

std::unique_ptr<CustomColorList> MakeDefaultCustomColors() {
  std::unique_ptr<CustomColorList> list(new (std::nothrow) CustomColorList);
  if (!list) return nullptr;
  // The nothrow new covers only the list object. Its vector still throws when it cannot grow, so
  // that is turned into null here too.
  try {
    list->colors.assign(kDefaultCustomColors.begin(), kDefaultCustomColors.end());
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
  return list;
}

void SetCustomColors(std::unique_ptr<CustomColorList> list) {
  gCustomColors.reset();
  if (list) {
    const size_t count = std::min<size_t>(list->colors.size(), kCustomColorCount);
    std::copy_n(list->colors.begin(), count, gCustomColorTable.begin());
  }
  gCustomColors = std::move(list);
}

// The pointer is good only until the next SetCustomColors, which frees the list.
const CustomColorList* GetCustomColors() { return gCustomColors.get(); }

std::array<ColorRef, kCustomColorCount>& CustomColorTable() { return gCustomColorTable; }

}  // namespace vgp
