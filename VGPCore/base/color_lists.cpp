// Packing and unpacking the stored form of colour lists.

#include "VGPCore/base/color_lists.h"

#include <algorithm>

namespace vgp {

std::vector<ColorRef> UnpackColorList(std::span<const uint8_t> stored) {
  std::vector<ColorRef> colors;
  if (stored.size() < 4) return colors;
  const uint32_t claimed =
      uint32_t{stored[0]} | (uint32_t{stored[1]} << 8) | (uint32_t{stored[2]} << 16) | (uint32_t{stored[3]} << 24);
  // The count is weighed against the record before any entry is read: a
  // count larger than the bytes behind it never reads past them.
  const size_t held = (stored.size() - 4) / 4;
  const size_t count = std::min<size_t>({claimed, held, kColorListMaximum});
  colors.reserve(count);
  for (size_t i = 0; i < count; ++i) {
    const uint8_t* entry = stored.data() + 4 + 4 * i;
    colors.push_back(MakeColorRef(entry[0], entry[1], entry[2]));
  }
  return colors;
}

std::vector<uint8_t> PackColorList(std::span<const ColorRef> colors) {
  std::vector<uint8_t> stored(4 + 4 * colors.size(), 0);
  const auto count = static_cast<uint32_t>(colors.size());
  for (int i = 0; i < 4; ++i) stored[static_cast<size_t>(i)] = static_cast<uint8_t>(count >> (8 * i));
  for (size_t i = 0; i < colors.size(); ++i) {
    stored[4 + 4 * i] = ColorRed(colors[i]);
    stored[5 + 4 * i] = ColorGreen(colors[i]);
    stored[6 + 4 * i] = ColorBlue(colors[i]);
  }
  return stored;
}

}  // namespace vgp
