#pragma once
// The logical font of a run's style: what a font is made from. Condensed and
// expanded widths are fixed fractions of the family's average character width
// at the run's size, which the machine's font layer measures.

#include <cstdint>
#include <string>

#include "platform/drawing/graphics_port.h"

namespace vgp {

struct LogFont {
  int32_t height = 0;  // negative: the character height without internal leading
  int32_t width = 0;   // average character width; 0 for the family's own
  int32_t weight = 0;  // 400 normal, 700 bold
  bool italic = false;
  bool underline = false;
  uint8_t charSet = 0;
  std::u16string face;
};

inline constexpr int32_t kNormalWeight = 400;
inline constexpr int32_t kBoldWeight = 700;

// The average character width of a logical font as made (its width field 0).
using AverageCharWidthProbe = int32_t (*)(const LogFont& font);
// Installs the probe (null: widths stay the family's own); answers the previous one.
AverageCharWidthProbe SetAverageCharWidthProbe(AverageCharWidthProbe probe);

// Face and character set come from the font's list entry (entry 0 for a
// field out of the list). Condensed: (8a + 5) / 10, expanded: (5a + 2) / 4 of
// the average width a, in whole pixels.
void LogFontFromPortFont(const PortFont& font, LogFont& out);

}  // namespace vgp
