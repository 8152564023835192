#pragma once
// Colour lists as the preferences store them: a 32-bit count, then one
// 4-byte entry per colour (red, green, blue and a zero byte), little-endian.
// In memory a list is the colours themselves, red in the low byte.

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "VGPCore/base/colour_utils.h"

namespace vgp {

inline constexpr size_t kColorListMaximum = kCustomColorCount;

// The colours of a stored list: at most 16, and never more than the stored
// bytes hold whatever the count claims. Empty for an empty list or a record
// too short for its count word.
std::vector<ColorRef> UnpackColorList(std::span<const uint8_t> stored);
// The stored form of a list: count x 4 + 4 bytes.
std::vector<uint8_t> PackColorList(std::span<const ColorRef> colors);

}  // namespace vgp
