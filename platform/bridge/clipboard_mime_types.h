#pragma once
// The program's own clipboard types. Copied objects travel under the first;
// a block under the second came from the older program and is read as such.

namespace vgp {

inline constexpr const char* kScriptMimeType = "application/x-quillory-script";
inline constexpr const char* kOlderScriptMimeType = "application/x-quillory-script-v4";
inline constexpr const char* kStyledTextMimeType = "application/x-quillory-styled-text";

}  // namespace vgp
