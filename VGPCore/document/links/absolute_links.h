#pragma once
// Turning a link into an absolute location against the current document's
// folder, the program's folder or the help folder.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vgp {

inline constexpr int32_t kResultLinkNeedsSavedDocument = 412;
inline constexpr int32_t kResultNoHelpFolder = 416;

// The location of the installed help folder ("file:///..." ending in "/"), or
// none when there is none. The platform layer installs it; without one every
// help link fails with 416.
using HelpFolderUrlRoutine = std::optional<std::u16string> (*)();
void SetHelpFolderUrlRoutine(HelpFolderUrlRoutine routine);
std::optional<std::u16string> GetHelpFolderUrl();

// documentFolder and programFolder are folder paths with "/" separators ending
// in "/"; documentFolder is none for a document never saved. linkType, when
// given, receives the link's type; result receives 0, 100, 412 or 416, and the
// text is none unless it is 0.
std::optional<std::u16string> MakeAbsoluteLink(std::optional<std::u16string_view> documentFolder,
                                               std::u16string_view programFolder, std::u16string_view link,
                                               int32_t* linkType, int32_t& result);

// None when the location is absolute (it starts with a scheme and ":"), else
// the location without its leading "/" characters.
std::optional<std::u16string_view> Url_RelativePart(std::u16string_view location);

}  // namespace vgp
