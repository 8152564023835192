#pragma once
// Face names that documents, preferences and resources use, mapped to the
// metric-compatible families a Linux desktop installs, so that widths stay
// close to what the stored layouts were made with.

#include <span>
#include <string_view>

namespace vgp {

struct FaceSubstitute {
  std::u16string_view face;       // as documents name it
  std::u16string_view installed;  // the family drawn in its place
};

// Every substitute the program knows, in table order.
std::span<const FaceSubstitute> FaceSubstitutes();
// The family to draw for a face (compared without regard to ASCII case);
// the face itself when it has no substitute.
std::u16string_view InstalledFaceFor(std::u16string_view face);
// The family that stands in for the Symbol font's characters.
std::u16string_view SymbolFallbackFace();

}  // namespace vgp
