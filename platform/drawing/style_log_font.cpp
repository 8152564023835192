// Logical fonts of styles, with the width rule of condensed and expanded text.

#include "platform/drawing/style_log_font.h"

#include "platform/drawing/system_font_list.h"

namespace vgp {
namespace {

AverageCharWidthProbe g_probe = nullptr;

}  // namespace

// Passing null switches the width rule off. The previous probe is returned so that a caller can
// put it back.
AverageCharWidthProbe SetAverageCharWidthProbe(AverageCharWidthProbe probe) {
  AverageCharWidthProbe previous = g_probe;
  g_probe = probe;
  return previous;
}

void LogFontFromPortFont(const PortFont& font, LogFont& out) {
  out = LogFont{};
  out.height = -font.size;
  out.weight = font.bold ? kBoldWeight : kNormalWeight;
  out.italic = font.italic;
  out.underline = font.underline;
  const FontRecord& record = FontRecordAt(font.fontIndex);
  out.face = record.name;
  out.charSet = record.charSet;
  // The probe runs last, on a font complete except for its width, which is still the default.
  if (font.widthMode != 0 && font.widthMode != 1 && g_probe != nullptr) {
    const int32_t a = g_probe(out);
    // Integer rounding: an average of 10 gives 8 in mode 2 and 13 otherwise.
    out.width = font.widthMode == 2 ? (8 * a + 5) / 10 : (5 * a + 2) / 4;
  }
}

}  // namespace vgp
