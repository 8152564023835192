#pragma once
// The format bar's point sizes as text: what a typed or pasted size reads as,
// in twentieths of a point, and how a size is shown.

#include <QString>
#include <cstdint>

namespace vgp {

inline constexpr int64_t kNoSizeText = -1;
inline constexpr int64_t kSizeNotANumber = -2;
// The largest size in twentieths that a style takes (1638 points).
inline constexpr int64_t kLargestSize = 32760;
// Messages for a text that is no number, and for a size out of range.
inline constexpr uint16_t kSizeNotANumberMessage = 214;
inline constexpr uint16_t kSizeOutOfRangeMessage = 215;

// Leading blanks and tabs skipped: no text gives kNoSizeText, a text that is
// not wholly one decimal number (trailing blanks and tabs allowed) gives
// kSizeNotANumber; otherwise the number times 20 with the fraction dropped,
// 0 for a negative number; any size above kLargestSize reads as
// kLargestSize + 1. Read wide: a huge number stays too large (it never wraps
// round to a size that looks valid).
int64_t ReadSizeText(const QString& text);

// The message a read size calls for (0 when it can be applied): 214 for no
// number, 215 below 1 point or above 1638.
uint16_t SizeMessage(int64_t twentieths);

// A size in twentieths as shown: whole points when the size rounds to them,
// else one decimal ("10.5").
QString ShownSizeText(int64_t twentieths);

}  // namespace vgp
