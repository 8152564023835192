// Scheme rows, link types and item kinds of links.

#include "VGPCore/document/links/url_schemes.h"

#include <gtest/gtest.h>

#include <string>

#include "support/recording_host.h"

namespace vgp {
namespace {

using testing::Utf8;

TEST(UrlSchemeNames, ThePrefixEndsAfterTheColonAndAtMostTwoSlashes) {
  const struct {
    std::u16string_view link;
    std::optional<size_t> end;
  } cases[] = {
      {u"http://a", 7}, {u"http:/a", 6},     {u"http:a", 5},         {u"file:///x", 7},       {u":", 1},
      {u"://x", 3},     {u"", std::nullopt}, {u"abc", std::nullopt}, {u"a1:b", std::nullopt}, {u"a/b:c", std::nullopt},
      {u"rdb://", 6},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(Utf8(c.link));
    EXPECT_EQ(ParseUrlSchemeName(c.link), c.end);
  }
}

TEST(UrlSchemeRows, TheWholePrefixMustMatchARowInAnyCase) {
  const struct {
    std::u16string_view link;
    int32_t row;
    size_t rest;
  } cases[] = {
      {u"quillnav://Samples/a.vgp", 2, 11},
      {u"QuillDoc://b.vgp", 3, 11},
      {u"help://Reference Center/index.html", 4, 7},
      {u"HTTP://x.org/A.VGP", 5, 7},
      {u"https://x.org", 6, 8},
      {u"file:///tmp/a", 7, 7},
      {u"rdl://x.org/a", 8, 6},
      {u"rdb://x.org/c", 9, 6},
      {u"http:/x.org", 1, 6},  // one slash: no row names that prefix
      {u"ftp://x.org", 1, 6},
      {u"a.vgp", 1, 0},
      {u"", 1, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(Utf8(c.link));
    // A value no case expects, so a call that left it unwritten for an empty link would be
    // noticed.
    size_t rest = 99;
    EXPECT_EQ(UrlScheme_Parse(c.link, &rest), c.row);
    EXPECT_EQ(rest, c.rest);
  }
}

TEST(UrlSchemeRows, TheTableHoldsTheItemKindsAndDocumentTests) {
  ASSERT_EQ(UrlSchemeTable.size(), 10u);
  // Indexed by row: row 8 holds documents (kind 0), row 9 collections (kind 2), and the other rows
  // count as pages (kind 1).
  const int32_t kinds[] = {1, 1, 1, 1, 1, 1, 1, 1, 0, 2};
  const bool tests[] = {false, false, true, true, false, true, true, true, false, false};
  for (size_t row = 0; row < 10; ++row) {
    SCOPED_TRACE(row);
    EXPECT_EQ(UrlSchemeTable[row].itemKind, kinds[row]);
    EXPECT_EQ(UrlSchemeTable[row].documentTest, tests[row]);
    EXPECT_EQ(ItemKindOfLinkType(static_cast<int32_t>(row)), kinds[row]);
  }
  // Link types outside the ten rows count as pages instead of indexing past the table.
  EXPECT_EQ(ItemKindOfLinkType(-1), 1);
  EXPECT_EQ(ItemKindOfLinkType(10), 1);
}

TEST(LinkTypes, EndingsCountOnlyForRowsWithTheDocumentTest) {
  const struct {
    std::u16string_view link;
    int32_t type;
  } cases[] = {
      {u"HTTP://x.org/A.VGP", 8},
      {u"https://x.org/list.rdb", 9},
      {u"file:///a/b.Vgp", 8},
      {u"quilldoc://b.rdb", 9},
      {u"quillnav://x.html", 2},
      {u"help://a.vgp", 4},      // help pages are never documents
      {u"a.vgp", 1},             // no scheme: the ending is not looked at
      {u"rdl://x.org/page", 8},  // a document whatever its ending
      {u"rdb://x.org/page.vgp", 9},
      {u"http://x.org/index", 5},
      {u"http:/x.org/a.vgp", 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(Utf8(c.link));
    EXPECT_EQ(LinkTypeOf(c.link), c.type);
  }
}

TEST(LinkTypes, AnEndingNeedsSomethingBeforeIt) {
  EXPECT_FALSE(HasDocumentExtension(u".vgp"));
  EXPECT_TRUE(HasDocumentExtension(u"a.VGP"));
  EXPECT_FALSE(HasCollectionExtension(u".rdb"));
  EXPECT_TRUE(HasCollectionExtension(u"x.rDb"));
  // The extension must be the very end of the link, not just occur in it.
  EXPECT_FALSE(HasCollectionExtension(u"x.rdbx"));
}

}  // namespace
}  // namespace vgp
