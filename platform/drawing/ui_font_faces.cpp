// The interface faces chosen from the installed families.

#include "platform/drawing/ui_font_faces.h"

#include "platform/drawing/font_texts.h"
#include "platform/drawing/system_font_list.h"

namespace vgp {
namespace {

// Picks the interface faces by name from application texts and the installed families. The general
// face is the first installed one in a list separated by bars; the status-bar face is taken from
// the theme or the texts without checking that it is installed.
constexpr uint16_t kUiFaceListString = 1432;
constexpr uint16_t kPreferredDefaultFamilyString = 1358;
constexpr char16_t kLastResortUiFace[] = u"MS Sans Serif";

}  // namespace

std::u16string GetDefaultUiFontFace() {
  const std::u16string list = FontText(kUiFaceListString);
  std::u16string_view faces = list;
  while (!faces.empty()) {
    const size_t bar = faces.find(u'|');
    // Without a bar, the find result npos makes substr take the whole rest. Empty names, as
    // between the bars of "A||B", are passed over.
    const std::u16string_view face = faces.substr(0, bar);
    if (!face.empty() && FindFontIndexByName(face) != 0) return std::u16string(face);
    if (bar == std::u16string_view::npos) break;
    faces.remove_prefix(bar + 1);
  }
  return kLastResortUiFace;
}

std::u16string GetStatusBarFontFace(std::u16string_view themedFace) {
  if (!themedFace.empty()) return std::u16string(themedFace);
  std::u16string face = FontText(kPreferredDefaultFamilyString);
  return face.empty() ? std::u16string(u"Tahoma") : face;
}

}  // namespace vgp
