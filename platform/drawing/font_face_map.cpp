// The table of face names and the installed fonts that stand for them, and its look-ups.

#include "platform/drawing/font_face_map.h"

#include <array>

namespace vgp {
namespace {

constexpr std::array kSubstitutes{
    FaceSubstitute{u"Arial", u"Liberation Sans"}, FaceSubstitute{u"Helvetica", u"Liberation Sans"},
    FaceSubstitute{u"Tahoma", u"Liberation Sans"}, FaceSubstitute{u"Segoe UI", u"Liberation Sans"},
    FaceSubstitute{u"MS Sans Serif", u"Liberation Sans"}, FaceSubstitute{u"MS Shell Dlg", u"Liberation Sans"},
    FaceSubstitute{u"MS Shell Dlg 2", u"Liberation Sans"}, FaceSubstitute{u"Times New Roman", u"Liberation Serif"},
    FaceSubstitute{u"Times", u"Liberation Serif"}, FaceSubstitute{u"Courier New", u"Liberation Mono"},
    FaceSubstitute{u"Courier", u"Liberation Mono"}, FaceSubstitute{u"Symbol", u"DejaVu Sans"},
    // Chinese faces: the serif ones to Noto Serif CJK, the others to Noto Sans
    // CJK, simplified or traditional as the face was made for.
    FaceSubstitute{u"SimSun", u"Noto Serif CJK SC"}, FaceSubstitute{u"NSimSun", u"Noto Serif CJK SC"},
    FaceSubstitute{u"FangSong", u"Noto Serif CJK SC"}, FaceSubstitute{u"KaiTi", u"Noto Serif CJK SC"},
    FaceSubstitute{u"SimHei", u"Noto Sans CJK SC"}, FaceSubstitute{u"Microsoft YaHei", u"Noto Sans CJK SC"},
    FaceSubstitute{u"MingLiU", u"Noto Serif CJK TC"}, FaceSubstitute{u"PMingLiU", u"Noto Serif CJK TC"},
    FaceSubstitute{u"DFKai-SB", u"Noto Serif CJK TC"}, FaceSubstitute{u"Microsoft JhengHei", u"Noto Sans CJK TC"},
    FaceSubstitute{u"\u5B8B\u4F53", u"Noto Serif CJK SC"},  // SimSun's own name
    FaceSubstitute{u"\u9ED1\u4F53", u"Noto Sans CJK SC"},   // SimHei's own name
};

char16_t FoldAscii(char16_t c) { return (c >= u'A' && c <= u'Z') ? static_cast<char16_t>(c - u'A' + u'a') : c; }

bool SameFaceName(std::u16string_view a, std::u16string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (FoldAscii(a[i]) != FoldAscii(b[i])) return false;
  }
  return true;
}

}  // namespace

std::span<const FaceSubstitute> FaceSubstitutes() { return kSubstitutes; }

std::u16string_view InstalledFaceFor(std::u16string_view face) {
  for (const FaceSubstitute& s : kSubstitutes) {
    if (SameFaceName(s.face, face)) return s.installed;
  }
  return face;
}

std::u16string_view SymbolFallbackFace() { return InstalledFaceFor(u"Symbol"); }

}  // namespace vgp
