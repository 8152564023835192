// Printing styled-text trees back to MFS text and plain text, with flags, callbacks, 8-bit output and symbol names.

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "VGPCore/text/styled/mfs_column.h"
#include "VGPCore/text/styled/mfs_graphic_node.h"
#include "VGPCore/text/styled/mfs_text_node.h"
#include "VGPCore/text/styled/symbol_text.h"
#include "mfs_test_support.h"

namespace vgp {
namespace {

using testing::MfsTest;
using testing::ParseOk;
using testing::PrintUtf8;
using testing::Tree;
using testing::U;

// The symbol name lists as a test reader: list 20 the long forms, list 26 the
// short ones, pairs of (code in decimal, text) up to an empty code.
std::u16string SymbolLists(int list, int item) {
  // Items alternate, code then text, so item 0 is a code and item 1 its name. List 26 has no entry
  // for 113, 176, 208 or 258. Those symbols have a long name only, and the plain text cases below
  // expect their character instead when the short form is asked for.
  static const std::map<int, std::vector<std::u16string>> lists = {
      {20, {u"208", u"角度",   u"112", u"pi", u"113", u"theta", u"176", u"度", u"256", u"圆", u"257", u"平行线",
            u"258", u"三角形", u"215", u"*",  u"259", u"-",     u"222", u"→",  u"32",  u" ",  u"",    u""}},
      {26, {u"256", u"圆", u"257", u"∥", u"215", u"*", u"259", u"-", u"32", u" ", u"", u""}},
  };
  auto it = lists.find(list);
  // An unknown list or an item out of range reads as an empty string, the same as the empty code
  // that ends a list, so a lookup that runs too far finds an end and not an error.
  if (it == lists.end() || item < 0 || item >= static_cast<int>(it->second.size())) return u"";
  return it->second[static_cast<size_t>(item)];
}

// Puts SymbolLists in place for each test and the reader found before it back afterwards, so that
// expected names don't depend on which tests ran earlier.
class MfsPrint : public MfsTest {
 protected:
  void SetUp() override {
    MfsTest::SetUp();
    previous_ = SetSymbolListReader(SymbolLists);
  }
  void TearDown() override {
    // Undone in the reverse order of SetUp: the reader first, then the base fixture.
    SetSymbolListReader(previous_);
    MfsTest::TearDown();
  }
  SymbolListReader previous_ = nullptr;
};

TEST_F(MfsPrint, QuotedTextsWherePossible) {
  struct Case {
    const char* input;
    // Both the expected output and the input of the second parse. Double quotes are used when the
    // text holds a single one; a text with both kinds has no quote left to enclose it and keeps
    // its count.
    const char* quoted;
  } cases[] = {
      {"<T3xabc>", "<T'abc'>"},
      {"<T3xa'b>", "<T\"a'b\">"},
      {"<T5xa'b\"c>", "<T5xa'b\"c>"},  // both quotes: counted
      {"<T''>", "<T''>"},
      {"<H<T1xa><S#18<T2x<>>>>", "<H<T'a'><S#18<T'<>'>>>"},
  };
  for (const auto& c : cases) {
    Tree tree = ParseOk(c.input);
    EXPECT_EQ(PrintUtf8(tree.get(), kMfsPrintQuoted), c.quoted) << c.input;
    // The quoted form reads back as the same tree.
    Tree again = ParseOk(c.quoted);
    // Printed without flags, the second tree must give the first input again. For the empty text
    // that is <T''>, so it is written with quotes even when the flag is off.
    EXPECT_EQ(PrintUtf8(again.get()), c.input);
  }
}

// What a flag takes out must leave a valid tree: a style node without children becomes <0>, and so
// does a choice without a current number. The current number counts from 1, so <?2x5 picks the
// second child. Rows of a column are kept apart by a text of one space.
TEST_F(MfsPrint, FlagsThatShortenTheText) {
  struct Case {
    const char* input;
    uint16_t flags;
    const char* printed;
  } cases[] = {
      {"<H<T1xa><SW2<T1xb>>>", kMfsPrintNoStyles, "<H<T1xa><T1xb>>"},
      {"<S#18<SW2<T1xb>>>", kMfsPrintNoStyles, "<T1xb>"},
      // A style node read with several children keeps them one node.
      {"<SW2<T1xa><T1xb>>", kMfsPrintNoStyles, "<H<T1xa><T1xb>>"},
      {"<H<SW2>>", kMfsPrintNoStyles, "<H<0>>"},
      {"<VL<H<T1xa>><H<T1xb>>>", kMfsPrintColumnsAsRows, "<H<H<T1xa>><T1x ><H<T1xb>>>"},
      {"<H<?2x5<T1xa><T1xb>><T1xc>>", kMfsPrintChoicesAsCurrent, "<H<T1xb><T1xc>>"},
      {"<H<?x5<T1xa>><T1xc>>", kMfsPrintChoicesAsCurrent, "<H<0><T1xc>>"},
      {"<?1<SW2<T1xa>>>", kMfsPrintChoicesAsCurrent | kMfsPrintNoStyles, "<T1xa>"},
  };
  for (const auto& c : cases) {
    Tree tree = ParseOk(c.input);
    EXPECT_EQ(PrintUtf8(tree.get(), c.flags), c.printed) << c.input;
  }
}

TEST_F(MfsPrint, ASubtreePrintsAlone) {
  Tree tree = ParseOk("<H<T1xa><S#18<H<T1xb><!71>>><T1xc>>");
  // The middle child of the row, with a sibling on either side, so a print that followed the
  // sibling links past its starting node would add <T1xc>.
  MfsNode* style = tree->firstChild->next;
  EXPECT_EQ(PrintUtf8(style), "<S#18<H<T1xb><!71>>>");
  // Two levels down: the row in the style node, then its first text. The symbol next to that text
  // must stay out.
  EXPECT_EQ(PrintUtf8(style->firstChild->firstChild), "<T1xb>");
  // Nothing of the tree was changed by it.
  EXPECT_EQ(PrintUtf8(tree.get()), "<H<T1xa><S#18<H<T1xb><!71>>><T1xc>>");
}

TEST_F(MfsPrint, DeepTreesPrintWithoutRecursion) {
  // Built by code, far deeper than text may nest.
  MfsNode* root = CreateMfsNode(kMfsRow, nullptr, 0);
  MfsNode* node = root;
  // Each new row becomes the child of the one before, which makes 100001 rows with the root, and
  // the text goes into the innermost.
  for (int i = 0; i < 100000; ++i) node = CreateMfsNode(kMfsRow, node, 0);
  CreateTextNode(node, u"x");
  Tree tree(root);
  const std::u16string text = PrintMfs(tree.get());
  // Each row takes three characters, "<H" and ">", and <T1xx> takes six: 300003 + 6 = 300009.
  EXPECT_EQ(text.size(), 100001 * 3 + 6);
  // The 100000 outer rows each put "<H" before the innermost one, so it starts at 200000. It is
  // nine characters long, and from 200009 on there is nothing but closing brackets.
  EXPECT_EQ(text.find(u"<H<T1xx>>"), 100000u * 2);
  EXPECT_EQ(text.find_first_not_of(u'>', 100000u * 2 + 9), std::u16string::npos);
}

TEST_F(MfsPrint, FontNumbersAndNodesThroughCallbacks) {
  Tree tree = ParseOk("<H<SP2W2<T1xa>><!71><T1xb>>");
  MfsPrintOptions options;
  // The number is printed in hexadecimal: index 2 gives 32, which appears as SP20.
  options.font = [](int index, MfsPrintOptions*) { return static_cast<uint32_t>(index * 16); };
  // Returning true means the callback has written the node itself; false leaves it to the printer.
  // Text sent through Ascii has to be valid MFS with its own correct count, as the 5 for "theta".
  options.node = [](const MfsNode* node, MfsPrintState* out, MfsPrintOptions*) {
    if (node->type != kMfsSymbol) return false;
    out->Ascii("<T5xtheta>");
    return true;
  };
  EXPECT_EQ(testing::Utf8(PrintMfs(tree.get(), &options)), "<H<SP20W2<T1xa>><T5xtheta><T1xb>>");
}

TEST_F(MfsPrint, GraphicNodesPrintAsTheirDescription) {
  Tree row(CreateMfsNode(kMfsRow, nullptr, 0));
  MfsNode* graphic = CreateGraphicNode(row.get(), 0);
  // Without a describe function the node prints as an empty node and adds nothing to the plain
  // text.
  EXPECT_EQ(PrintUtf8(row.get()), "<H<0>>");
  EXPECT_EQ(PrintMfsPlainText(row.get(), 0), "");
  // The description is a new node without a parent, made anew whenever the function is called.
  static_cast<MfsGraphicNode*>(graphic)->describe = [](const MfsGraphicNode*) {
    return CreateTextNode(nullptr, u"box");
  };
  EXPECT_EQ(PrintUtf8(row.get()), "<H<T3xbox>>");
  EXPECT_EQ(PrintMfsPlainText(row.get(), 0), "box");
}

TEST_F(MfsPrint, EightBitOutputCountsBytes) {
  Tree tree = ParseOk("<H<T2x圆心><T1xa>>");
  MfsPrintOptions options;
  options.encoding = 87;
  // The count is in bytes: the two characters take two bytes each, so T2x becomes T4x.
  EXPECT_EQ(PrintMfsNarrow(tree.get(), &options), "<H<T4x\xD4\xB2\xD0\xC4><T1xa>>");
  // The printer reports through the caller's options, so flags is an output as well as an input.
  EXPECT_EQ(options.flags & kMfsPrintLost, 0);
  options.flags = kMfsPrintQuoted;
  EXPECT_EQ(PrintMfsNarrow(tree.get(), &options), "<H<T'\xD4\xB2\xD0\xC4'><T'a'>>");
  // Reading the bytes back gives the tree again.
  MfsParseOptions parse;
  // The same encoding as for printing, so that the four bytes are read as two characters again.
  parse.encoding = 87;
  MfsNode* root = nullptr;
  ASSERT_EQ(ParseMfs(&parse, &root, std::string_view(PrintMfsNarrow(tree.get(), &options))), kMfsParseOk);
  Tree again(root);
  EXPECT_EQ(PrintUtf8(again.get()), "<H<T2x圆心><T1xa>>");
}

TEST_F(MfsPrint, EightBitOutputReportsLostCharacters) {
  Tree tree = ParseOk("<T3xa圆b>");
  MfsPrintOptions options;
  options.encoding = 3;  // code page 1252
  // The character missing from the code page is replaced by one question mark, which keeps the
  // count at 3.
  EXPECT_EQ(PrintMfsNarrow(tree.get(), &options), "<T3xa?b>");
  EXPECT_NE(options.flags & kMfsPrintLost, 0);
}

TEST_F(MfsPrint, PlainText) {
  struct Case {
    const char* input;
    uint16_t flags;
    const char* plain;
  } cases[] = {
      {"<H<T2xab><SW2<T2xcd>>>", 0, "abcd"},
      {"<VL<H<T1xa>><H<T1xb>>>", 0, "a\r\nb"},
      {"<VL<H<T1xa>><H<T1xb>>>", kMfsPrintColumnsAsRows, "a b"},
      {"<(<T1xx>>", 0, "(x)"},
      {"<[<T1xx>>", 0, "[x]"},
      {"<{<T1xx>>", 0, "{x}"},
      {"<|<T1xx>>", 0, "|x|"},
      {"<R<T1x2>>", 0, "√(2)"},
      {"</<T1x1><T1x2>>", 0, "(1/2)"},
      {"<+<T1xx><T1x2>>", 0, "(x^2)"},
      {"<-<T1xa><T1x1>>", 0, "a[1]"},
      {"<-<T1xa>>", 0, "a"},
      {"<H<!71><!D0><!B0>>", 0, "θ∠°"},
      {"<H<!71><!D0><!B0>>", kMfsPrintLongSymbols, "theta角度度"},
      {"<H<!100><!101><!102>>", 0, "圆∥△"},
      {"<H<!100><!101><!102>>", kMfsPrintLongSymbols, "圆平行线三角形"},
      {"<H<T1xa><!103><T1xb>>", 0, "a-b"},
      {"<H<T1xa><!103><T1xb>>", kMfsPrintDashAsHyphen, "a-b"},
      {"<H<!D7><!20>>", 0, "* "},
      // As shown: the drawn character, and each letter under a decoration
      // followed by the combining mark that draws it.
      {"<H<!D7><!20>>", kMfsPrintAsShown, "\u2219\u00a0"},
      {"<H<!71><!D0>>", kMfsPrintAsShown, "θ∠"},
      {"<SO2<T2xAB>>", kMfsPrintAsShown, "A\u0305B\u0305"},
      {"<SO2<T2xAB>>", 0, "AB"},
      {"<H<SO2<T3xA B>><T3x = >>", kMfsPrintAsShown, "A\u0305 B\u0305 = "},
      {"<SO3<T1xv>>", kMfsPrintAsShown, "v\u20d7"},
      {"<SO4<T1xv>>", kMfsPrintAsShown, "v\u20e1"},
      {"<SO5<T1xv>>", kMfsPrintAsShown, "v\u0311"},
      {"<SO6<T1xv>>", kMfsPrintAsShown, "v\u0302"},
      {"<SO1<T1xv>>", kMfsPrintAsShown, "v"},
      {"<SO2<T1x圆>>", kMfsPrintAsShown, "圆\u0305"},
      {"<H<!60>>", 0, ""},  // no name and no character
      {"<T3xa–b>", 0, "a–b"},
      {"<T3xa–b>", kMfsPrintDashAsHyphen, "a-b"},
      {"<H<?2<T1xa><T1xb>><?<T1xc>>>", 0, "b"},
      {"<H<0><F1><T1xz>>", 0, "z"},
  };
  for (const auto& c : cases) {
    Tree tree = ParseOk(c.input);
    EXPECT_EQ(PrintMfsPlainText(tree.get(), c.flags), c.plain) << c.input;
  }
}

TEST_F(MfsPrint, ThePlainFlagGivesPlainText) {
  Tree tree = ParseOk("<VL<H<T1xa><!71>><H<T1x圆>>>");
  MfsPrintOptions options;
  options.flags = kMfsPrintPlain;
  EXPECT_EQ(PrintMfs(tree.get(), &options), u"aθ\r\n圆");
  // With the encoding left at its default the narrow output is UTF-8.
  EXPECT_EQ(PrintMfsNarrow(tree.get(), &options), "aθ\r\n圆");
}

TEST_F(MfsPrint, WrappedColumnPlainTextKeepsSoftBreakCharacters) {
  Tree tree = ParseOk("<VL<T3xabc><T3xdef><T3xghi><T3xjkl>>");
  // The cast holds because the outermost node of the text is the column itself.
  auto* column = static_cast<MfsColumnNode*>(tree.get());
  column->wrapWidth = 50;
  // Marker i belongs to the break between rows i and i + 1, so four rows have three. A space
  // marker gives back its space, a hard break gives a line end, and the last kind joins "ghi" and
  // "jkl" directly.
  SetColumnMarker(column, 0, u' ');
  SetColumnMarker(column, 1, kHardBreak);
  SetColumnMarker(column, 2, kSoftBreakNoCharacter);
  EXPECT_EQ(PrintMfsPlainText(tree.get(), 0), "abc def\r\nghijkl");
}

TEST(SymbolText, UnicodeTable) {
  EXPECT_EQ(SymbolUnicode(0x71), u'θ');
  EXPECT_EQ(SymbolUnicode(0x20), u'\u00A0');
  EXPECT_EQ(SymbolUnicode(0xD7), u'\u2219');
  EXPECT_EQ(SymbolUnicode(0x102), u'△');
  EXPECT_EQ(SymbolUnicode(0x103), u'\u2013');
  EXPECT_EQ(SymbolUnicode(0x104), u'<');
  // Zero means no character. The circle has only names in the lists, so it can't be printed from
  // this table.
  EXPECT_EQ(SymbolUnicode(0x100), 0);
  EXPECT_EQ(SymbolUnicode(0x41), 0);
  EXPECT_EQ(SymbolUnicode(-1), 0);
  EXPECT_EQ(SymbolUnicode(0x105), 0);
}

TEST(SymbolText, NamesComeFromTheListsUpToTheFirstEmptyCode) {
  // This test has no fixture, so it sets the reader itself and must put the old one back at its
  // end.
  SymbolListReader previous = SetSymbolListReader(SymbolLists);
  std::u16string text;
  EXPECT_TRUE(SymbolPlainText(208, &text, true));
  EXPECT_EQ(text, u"角度");
  EXPECT_TRUE(SymbolPlainText(257, &text, false));
  EXPECT_EQ(text, u"∥");
  // 208 stands in the long list only, and the lookup doesn't fall back from one list to the other.
  EXPECT_FALSE(SymbolPlainText(208, &text, false));
  EXPECT_FALSE(SymbolPlainText(0, &text, true));
  // A list without an empty code is not read past a bound.
  SetSymbolListReader([](int, int item) { return item % 2 == 0 ? std::u16string(u"1") : std::u16string(u"one"); });
  // Every code read is "1", so 2 never matches and no empty code ends the search; it has to give
  // up by itself.
  EXPECT_FALSE(SymbolPlainText(2, &text, true));
  SetSymbolListReader(previous);
}

}  // namespace
}  // namespace vgp
