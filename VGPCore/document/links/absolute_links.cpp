// Resolving links to absolute locations.

#include "VGPCore/document/links/absolute_links.h"

#include <new>

#include "VGPCore/document/links/url_schemes.h"
#include "VGPCore/document/streams/result_codes.h"

namespace vgp {

namespace {

// Turns a link into a full location by splitting it into a scheme row and a rest, then joining the
// rest to the base that row selects. The help base comes from a routine kept in a global, so it
// must be installed before help links can resolve. Links of other schemes come back unchanged.
// Url_RelativePart works apart from this and only examines the text of a location.
HelpFolderUrlRoutine g_helpFolderUrl = nullptr;

constexpr std::u16string_view kFileUrlPrefix = u"file:///";
constexpr std::u16string_view kRemotePrefix = u"http://";

// Folders here are absolute paths that already begin with "/": the prefix
// supplies the third slash, so the folder's own is not doubled.
std::u16string_view WithoutRootSlash(std::u16string_view folder) {
  if (!folder.empty() && folder.front() == u'/') folder.remove_prefix(1);
  return folder;
}

bool IsSchemeCharacter(char16_t c) {
  return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'+' || c == u'-' ||
         c == u'.';
}

}  // namespace

void SetHelpFolderUrlRoutine(HelpFolderUrlRoutine routine) { g_helpFolderUrl = routine; }

std::optional<std::u16string> GetHelpFolderUrl() {
  if (g_helpFolderUrl == nullptr) return std::nullopt;
  return g_helpFolderUrl();
}

std::optional<std::u16string> MakeAbsoluteLink(std::optional<std::u16string_view> documentFolder,
                                               std::u16string_view programFolder, std::u16string_view link,
                                               int32_t* linkType, int32_t& result) {
  size_t restAt = 0;
  const int32_t row = UrlScheme_Parse(link, &restAt);
  // Set before the switch, so the caller learns the type even when the link then fails to resolve.
  if (linkType != nullptr) *linkType = LinkTypeOf(link);
  const std::u16string_view rest = link.substr(restAt);
  result = kResultOk;
  try {
    switch (row) {
      case kUrlSchemeProgram:
        return std::u16string(kFileUrlPrefix) + std::u16string(WithoutRootSlash(programFolder)) + std::u16string(rest);
      case kUrlSchemeDocument:
        if (!documentFolder) {
          result = kResultLinkNeedsSavedDocument;
          return std::nullopt;
        }
        return std::u16string(kFileUrlPrefix) + std::u16string(WithoutRootSlash(*documentFolder)) +
               std::u16string(rest);
      case kUrlSchemeHelp: {
        const std::optional<std::u16string> help = GetHelpFolderUrl();
        if (!help) {
          result = kResultNoHelpFolder;
          return std::nullopt;
        }
        // The help folder is already a URL ending in "/", so it takes no prefix.
        return *help + std::u16string(rest);
      }
      case kUrlSchemeRemoteDocument:
      case kUrlSchemeRemoteCollection:
        return std::u16string(kRemotePrefix) + std::u16string(rest);
      default:
        return std::u16string(link);
    }
  } catch (const std::bad_alloc&) {
    // Building the strings can run out of memory; that becomes a result code here instead of
    // leaving as an exception.
    result = kResultOutOfMemory;
    return std::nullopt;
  }
}

std::optional<std::u16string_view> Url_RelativePart(std::u16string_view location) {
  size_t i = 0;
  while (i < location.size() && IsSchemeCharacter(location[i])) ++i;
  if (i > 0 && i < location.size() && location[i] == u':') return std::nullopt;
  size_t start = 0;
  while (start < location.size() && location[start] == u'/') ++start;
  // The view points into the caller's text and is valid only as long as that text.
  return location.substr(start);
}

}  // namespace vgp
