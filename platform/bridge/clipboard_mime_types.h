#pragma once
// The program's own clipboard types. Copied objects travel under the script
// type; a block under the older script type came from the older program and
// is read as such. Each type keeps the name it was registered under on the
// other system, so the table maps one to the other.

#include <array>
#include <string_view>

namespace vgp {

inline constexpr const char* kScriptMimeType = "application/x-quillory-script";
inline constexpr const char* kOlderScriptMimeType = "application/x-quillory-script-v4";
inline constexpr const char* kStyledTextMimeType = "application/x-quillory-styled-text";
// A complete PNG file of one copied picture, with its own pixels.
inline constexpr const char* kPicturePngMimeType = "application/x-quillory-png-image";
// Present (3 bytes: u16 genus code, 0) when the one copied picture is an
// ordinary picture or a pen drawing.
inline constexpr const char* kPictureGenusMimeType = "application/x-quillory-picture-genus";
inline constexpr const char* kDrawingGenusMimeType = "application/x-quillory-drawing-genus";

struct PrivateClipboardType {
  std::string_view registeredName;
  const char* mimeType;
};

inline constexpr std::array<PrivateClipboardType, 6> kPrivateClipboardTypes{{
    {"VGP400ScriptFormat", kOlderScriptMimeType},
    {"VGP500ScriptFormat", kScriptMimeType},
    {"VGP400MfsFormat", kStyledTextMimeType},
    {"VGP500PNGImageFormat", kPicturePngMimeType},
    {"VGP500PictureGenusFormat", kPictureGenusMimeType},
    {"VGP500DrawingGenusFormat", kDrawingGenusMimeType},
}};

// The MIME type of a registered name; null for a name of no private type.
constexpr const char* PrivateMimeTypeOf(std::string_view registeredName) {
  for (const PrivateClipboardType& type : kPrivateClipboardTypes) {
    if (type.registeredName == registeredName) return type.mimeType;
  }
  return nullptr;
}

}  // namespace vgp
