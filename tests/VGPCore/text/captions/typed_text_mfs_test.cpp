// Typed label text as styled text: italic and upright runs, keywords, shortcuts and subscripts.

#include "VGPCore/text/captions/typed_text_mfs.h"

#include <gtest/gtest.h>

#include "../styled/mfs_test_support.h"

namespace vgp::testing {
namespace {

using TypedTextTest = MfsTest;

// Expectations are written with quoted text and printed the way the engine prints.
std::string Canon(std::string_view mfs) {
  Tree tree = ParseOk(mfs);
  return tree ? PrintUtf8(tree.get()) : "";
}

std::string Typed(std::string_view text, bool italic = true) {
  Tree tree(TypedTextToMfs(U(text), nullptr, italic));
  EXPECT_NE(tree, nullptr) << text;
  return tree ? PrintUtf8(tree.get()) : "";
}

std::string Label(std::string_view text, bool italic = true) {
  Tree tree(LabelTextToMfs(U(text), nullptr, nullptr, italic));
  EXPECT_NE(tree, nullptr) << text;
  return tree ? PrintUtf8(tree.get()) : "";
}

struct RunCase {
  const char* typed;
  const char* mfs;
};

TEST_F(TypedTextTest, RunsAreItalicForLettersAndUprightForDigitsAndOperators) {
  const RunCase cases[] = {
      {"AB", "<SS2<T'AB'>>"},
      {"A1", "<SS2<T'A1'>>"},
      {"2x", "<T'2x'>"},
      {"x+y", "<H<SS2<T'x'>><T'+'><SS2<T'y'>>>"},
      {"2+x", "<H<T'2+'><SS2<T'x'>>>"},
  };
  for (const RunCase& c : cases) EXPECT_EQ(Typed(c.typed), Canon(c.mfs)) << c.typed;
}

TEST_F(TypedTextTest, WithoutItalicEveryRunIsUpright) {
  EXPECT_EQ(Typed("x+y", false), Canon("<T'x+y'>"));
  Tree empty(TypedTextToMfs(u"", nullptr, true));
  ASSERT_NE(empty, nullptr);
  EXPECT_EQ(empty->type, kMfsEmpty);
}

TEST_F(TypedTextTest, KeywordsBecomeTheirGlyphsInTheStyleInForce) {
  const RunCase cases[] = {
      // At the start a Greek letter takes its own style; what follows is upright.
      {"{alpha}+1", "<H<SS2<T'α'>><T'+1'>>"},
      // After an italic run a capital stays italic; after a digit a letter stays upright.
      {"x{Delta}", "<SS2<T'xΔ'>>"},
      {"2{alpha}", "<T'2α'>"},
      // A brace that starts no keyword is plain text.
      {"{nothing}", "<H<T'{'><SS2<T'nothing'>><T'}'>>"},
  };
  for (const RunCase& c : cases) EXPECT_EQ(Typed(c.typed), Canon(c.mfs)) << c.typed;
}

TEST_F(TypedTextTest, AnAmpersandMarksOneUnderlinedShortcut) {
  char16_t shortcut = 0;
  Tree tree(TypedTextToMfs(U("&Show"), &shortcut, false));
  ASSERT_NE(tree, nullptr);
  EXPECT_EQ(shortcut, u'S');
  EXPECT_EQ(PrintUtf8(tree.get()), Canon("<H<SU2<T'S'>><T'how'>>"));

  Tree doubled(TypedTextToMfs(U("A&&B"), &shortcut, false));
  ASSERT_NE(doubled, nullptr);
  EXPECT_EQ(shortcut, 0);
  EXPECT_EQ(PrintUtf8(doubled.get()), Canon("<T'A&B'>"));

  // Only the first one counts; a trailing ampersand stays as typed.
  Tree two(TypedTextToMfs(U("&a&b&"), &shortcut, false));
  ASSERT_NE(two, nullptr);
  EXPECT_EQ(shortcut, u'a');
  EXPECT_EQ(PrintUtf8(two.get()), Canon("<H<SU2<T'a'>><T'&b&'>>"));
}

TEST_F(TypedTextTest, ABracketedPartIsASubscript) {
  EXPECT_EQ(Label("P[1]"), Canon("<-<SS2<T'P'>><T'1'>>"));
  EXPECT_EQ(Label("P[1]x"), Canon("<H<-<SS2<T'P'>><T'1'>><SS2<T'x'>>>"));
  // Too short, empty or unbalanced: the text as it stands.
  EXPECT_EQ(Label("[1]"), Canon("<T'[1]'>"));
  EXPECT_EQ(Label("P[]x"), Canon("<H<SS2<T'P'>><T'[]'><SS2<T'x'>>>"));
  EXPECT_EQ(Label("P[1x"), Canon("<H<SS2<T'P'>><T'[1'><SS2<T'x'>>>"));
}

TEST_F(TypedTextTest, SubscriptBracketsNest) {
  size_t open = 0;
  size_t close = 0;
  ASSERT_TRUE(FindSubscriptBrackets(u"a[b[c]]d", &open, &close));
  EXPECT_EQ(open, 1u);
  EXPECT_EQ(close, 6u);
  EXPECT_FALSE(FindSubscriptBrackets(u"a[b[c]d", &open, &close));
}

TEST_F(TypedTextTest, TypedCharactersAndKeywordsAreSubstituted) {
  char16_t c = u't';
  EXPECT_TRUE(SubstituteTypedCharacter(c));
  EXPECT_EQ(c, u'θ');
  c = u'P';
  EXPECT_TRUE(SubstituteTypedCharacter(c));
  EXPECT_EQ(c, u'π');
  c = u'x';
  EXPECT_FALSE(SubstituteTypedCharacter(c));
  EXPECT_EQ(c, u'x');

  char16_t text[32] = u"{alpha}+{beta}";
  EXPECT_TRUE(ReplaceTypedKeywords(text, 32));
  EXPECT_EQ(std::u16string_view(text), u"α+β");
  char16_t plain[8] = u"{none}";
  EXPECT_FALSE(ReplaceTypedKeywords(plain, 8));
  EXPECT_EQ(std::u16string_view(plain), u"{none}");
}

TEST_F(TypedTextTest, AKeywordThatWouldNotFitIsLeftAsTyped) {
  // "x{alpha}" becomes "xα": 2 characters and the terminator need a capacity above 3.
  char16_t tight[9] = u"x{alpha}";
  EXPECT_TRUE(ReplaceTypedKeywords(tight, 4));
  EXPECT_EQ(std::u16string_view(tight), u"xα");
  char16_t full[9] = u"x{alpha}";
  EXPECT_FALSE(ReplaceTypedKeywords(full, 3));
  EXPECT_EQ(std::u16string_view(full), u"x{alpha}");
}

TEST_F(TypedTextTest, MatchKeywordReportsLengthAndStyle) {
  MfsNode* glyph = nullptr;
  size_t length = 0;
  bool italic = false;
  ASSERT_TRUE(MatchKeyword(u"{Delta}x", &glyph, &length, &italic));
  Tree owned(glyph);
  EXPECT_EQ(length, 7u);
  EXPECT_FALSE(italic);
  EXPECT_FALSE(MatchKeyword(u"alpha", nullptr, nullptr, nullptr));
}

}  // namespace
}  // namespace vgp::testing
