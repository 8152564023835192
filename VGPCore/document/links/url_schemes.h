#pragma once
// Links by their scheme: the table of schemes the program knows, the link
// types that tell documents and resource collections from everything else,
// and the item kinds that choose a resource item's icon.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace vgp {

struct UrlSchemeRow {
  std::u16string_view text;  // the whole prefix, ":" and slashes included; empty for rows 0 and 1
  bool documentTest;         // a link of this row may be a document or a collection by its ending
  int32_t itemKind;          // 0 document, 1 other, 2 resource collection
};

inline constexpr int32_t kUrlSchemeUnnamed = 1;
inline constexpr int32_t kUrlSchemeProgram = 2;
inline constexpr int32_t kUrlSchemeDocument = 3;
inline constexpr int32_t kUrlSchemeHelp = 4;
inline constexpr int32_t kUrlSchemeHttp = 5;
inline constexpr int32_t kUrlSchemeHttps = 6;
inline constexpr int32_t kUrlSchemeFile = 7;
inline constexpr int32_t kUrlSchemeRemoteDocument = 8;
inline constexpr int32_t kUrlSchemeRemoteCollection = 9;

// A link's type is its row, except that a document and a collection (by row or
// by ending) have these two.
inline constexpr int32_t kLinkTypeDocument = 8;
inline constexpr int32_t kLinkTypeCollection = 9;

extern const std::array<UrlSchemeRow, 10> UrlSchemeTable;

// The position just after the link's scheme prefix, or none.
std::optional<size_t> ParseUrlSchemeName(std::u16string_view link);
// The row whose text is the link's whole prefix (any case); 1 when none is.
// rest, when given, is the position after the prefix (0 without one).
int32_t UrlScheme_Parse(std::u16string_view link, size_t* rest);

bool HasDocumentExtension(std::u16string_view link);
bool HasCollectionExtension(std::u16string_view link);

// The link's type: its row, or 8 / 9 by the ending for rows with the document test.
int32_t LinkTypeOf(std::u16string_view link);
// The item kind of a link type; 1 for a type outside the table.
int32_t ItemKindOfLinkType(int32_t linkType);

}  // namespace vgp
