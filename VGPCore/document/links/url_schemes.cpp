// Classifying links by their scheme.

#include "VGPCore/document/links/url_schemes.h"

namespace vgp {

// Classifies a link in two steps: the letters, colon and up to two slashes at its start form a
// prefix, and that whole prefix is looked up in this table. The row number found serves as the
// link type, so the rows must stay in the order of the header's constants. Rows marked for the
// document test are then refined by the link's ending, and the final type indexes the table again
// for the item kind.
const std::array<UrlSchemeRow, 10> UrlSchemeTable = {{
    {u"", false, 1},
    {u"", false, 1},
    {u"quillnav://", true, 1},
    {u"quilldoc://", true, 1},
    {u"help://", false, 1},
    {u"http://", true, 1},
    {u"https://", true, 1},
    {u"file://", true, 1},
    {u"rdl://", false, 0},
    {u"rdb://", false, 2},
}};

namespace {

bool IsAsciiLetter(char16_t c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); }

char16_t FoldAscii(char16_t c) { return (c >= u'A' && c <= u'Z') ? static_cast<char16_t>(c + 32) : c; }

bool EqualsFolded(std::u16string_view a, std::u16string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (FoldAscii(a[i]) != FoldAscii(b[i])) return false;
  return true;
}

bool EndsWithFolded(std::u16string_view link, std::u16string_view ending) {
  // Only a link with something before the ending has it.
  return link.size() > ending.size() && EqualsFolded(link.substr(link.size() - ending.size()), ending);
}

}  // namespace

std::optional<size_t> ParseUrlSchemeName(std::u16string_view link) {
  size_t i = 0;
  while (i < link.size() && IsAsciiLetter(link[i])) ++i;
  if (i == link.size() || link[i] != u':') return std::nullopt;
  ++i;
  for (int slashes = 0; slashes < 2 && i < link.size() && link[i] == u'/'; ++slashes) ++i;
  return i;
}

int32_t UrlScheme_Parse(std::u16string_view link, size_t* rest) {
  const std::optional<size_t> end = ParseUrlSchemeName(link);
  if (rest != nullptr) *rest = end.value_or(0);
  if (!end) return kUrlSchemeUnnamed;
  const std::u16string_view prefix = link.substr(0, *end);
  for (size_t row = 2; row < UrlSchemeTable.size(); ++row)
    if (EqualsFolded(UrlSchemeTable[row].text, prefix)) return static_cast<int32_t>(row);
  return kUrlSchemeUnnamed;
}

bool HasDocumentExtension(std::u16string_view link) { return EndsWithFolded(link, u".vgp"); }
bool HasCollectionExtension(std::u16string_view link) { return EndsWithFolded(link, u".rdb"); }

int32_t LinkTypeOf(std::u16string_view link) {
  const int32_t row = UrlScheme_Parse(link, nullptr);
  if (!UrlSchemeTable[row].documentTest) return row;
  if (HasDocumentExtension(link)) return kLinkTypeDocument;
  if (HasCollectionExtension(link)) return kLinkTypeCollection;
  return row;
}

int32_t ItemKindOfLinkType(int32_t linkType) {
  if (linkType < 0 || static_cast<size_t>(linkType) >= UrlSchemeTable.size()) return 1;
  return UrlSchemeTable[linkType].itemKind;
}

}  // namespace vgp
