#pragma once
// The six default text styles that new sketches give labels, texts, values,
// buttons, tables and axes. Each comes from a pair of the application's texts:
// style letters ("B24": bold, 24 points) and a "|"-separated list of faces, of
// which the first installed one is taken; without any, the default family.

#include <cstdint>
#include <string_view>

#include "VGPCore/text/styled/mfs_style.h"

namespace vgp {

inline constexpr int kDefaultTextStyleCount = 6;

// Default style k (0..5); any other k gives the fixed style {font 1, size 9,
// every flag and colour field 1, script level 0}.
void GetDefaultTextStyle(MfsStyle& out, int k);

// Applies style letters to a style: "B"/"b" bold, "I"/"i" italic; at the
// first other character a decimal number is read, which becomes the size
// when it is above 6; then the letters end.
void ApplyDefaultStyleLetters(MfsStyle& style, std::u16string_view letters);

// The font field of "Arial" (its list index + 1; the default family's 1 when
// it is not listed) and the size 13 that older documents gave axis numbers.
void FindArialFont(int16_t* font, int16_t* size);

}  // namespace vgp
