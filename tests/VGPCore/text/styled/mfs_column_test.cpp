// Columns of styled text: stacking and aligning rows, wrapping at spaces, row marker records, widths and the caret.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "VGPCore/text/styled/mfs_column.h"
#include "VGPCore/text/styled/mfs_layout.h"
#include "VGPCore/text/styled/mfs_text_node.h"
#include "mfs_test_support.h"

namespace vgp {
namespace {

using testing::MfsPortTest;
using testing::ParseOk;
using testing::PrintUtf8;
using testing::Tree;
using testing::U;

// Ten words of two letters: each word 14 wide, each space 7.
constexpr const char* kTenWords = "<T1Dxaa bb cc dd ee ff gg hh ii jj>";

class MfsColumns : public MfsPortTest {
 protected:
  MfsColumnNode* Column(const Tree& tree) { return FindColumnNode(tree.get()); }
  std::vector<uint16_t> Markers(const Tree& tree) {
    std::vector<uint16_t> out;
    const MfsColumnNode* column = Column(tree);
    for (int i = 0; i < MfsChildCountOf(column); ++i) out.push_back(ColumnMarker(column, i));
    return out;
  }
  Tree Wrapped(const char* mfs, int width, int grow = 1) {
    Tree tree = ParseOk(mfs);
    MfsNode* root = tree.release();
    EXPECT_TRUE(SetTextWrapWidth(&root, grow, width));
    LayoutMfsTree(root, State());
    return Tree(root);
  }
  Tree Reparse(const std::string& mfs, uint16_t flags) {
    MfsParseOptions options;
    options.flags = flags;
    MfsNode* root = nullptr;
    EXPECT_EQ(ParseMfs(&options, &root, std::u16string_view(U(mfs))), kMfsParseOk) << mfs;
    return Tree(root);
  }
};

TEST_F(MfsColumns, RowsStackAndAlign) {
  struct Case {
    const char* align;
    int second;
  } cases[] = {{"L", 0}, {"C", 7}, {"R", 14}};
  for (const auto& c : cases) {
    Tree tree = ParseOk(std::string("<V") + c.align + "<H<T3xabc>><H<T1xd>><H<T2xef>>>");
    LayoutMfsTree(tree.get(), State());
    const MfsNode* second = tree->firstChild->next;
    EXPECT_EQ(second->offsetX, c.second) << c.align;
    EXPECT_EQ(second->offsetY, 13);
    EXPECT_EQ(second->next->offsetY, 26);
    EXPECT_EQ(tree->width, 21);
    EXPECT_EQ(tree->ascent, 10);
    EXPECT_EQ(tree->descent, 29);  // three lines of 13, less the first ascent
    EXPECT_EQ(tree->positions, 3 + 1 + 2 + 2);
  }
}

TEST_F(MfsColumns, WrappingBreaksAtTheLastSpaceThatFits) {
  // Room for three words (56) but not four (77).
  Tree tree = Wrapped(kTenWords, 60);
  EXPECT_EQ(PrintUtf8(tree.get()), "<VL<T8xaa bb cc><T8xdd ee ff><T8xgg hh ii><T2xjj><F19xx3Cx20xEx>>");
  EXPECT_EQ(Markers(tree), (std::vector<uint16_t>{u' ', u' ', u' ', 0}));
  EXPECT_EQ(tree->width, 60);  // at least the wrap width
  EXPECT_EQ(tree->positions, 29);
  // Soft breaks give their spaces back in plain text.
  EXPECT_EQ(PrintMfsPlainText(tree.get(), 0), "aa bb cc dd ee ff gg hh ii jj");
}

// East Asian text has no spaces: it breaks between its characters, keeping
// every one of them (the break's marker removes none), and not before a
// closing mark or after an opening one; a Latin word inside stays whole.
TEST_F(MfsColumns, EastAsianTextBreaksBetweenItsCharacters) {
  const struct {
    const char* text;
    int width;
    std::vector<std::string> rows;
  } cases[] = {
      // East Asian characters are 14 wide, Latin ones 7: four fit below 60.
      {"中文字符的换行规则很简单", 60, {"中文字符", "的换行规", "则很简单"}},
      // The comma and the full stop stay with the character before them.
      {"你好，世界。再见", 50, {"你好，", "世界。", "再见"}},
      {"你好，世界", 36, {"你", "好，", "世界"}},
      // The opening bracket goes down with what it opens.
      {"甲乙「丙」", 50, {"甲乙", "「丙」"}},
      // Latin words between ideographs break only at their edges.
      {"abc中文def", 60, {"abc中文", "def"}},
      // Spaces still break, and take their space out.
      {"中文 abc", 40, {"中文", "abc"}},
  };
  for (const auto& c : cases) {
    const std::u16string text = U(c.text);
    char length[16];
    std::snprintf(length, sizeof length, "%zX", text.size());
    Tree tree = Wrapped((std::string("<T") + length + "x" + c.text + ">").c_str(), c.width);
    MfsColumnNode* column = Column(tree);
    ASSERT_NE(column, nullptr) << c.text;
    std::vector<std::string> rows;
    for (const MfsNode* row = column->firstChild; row; row = row->next) {
      const std::string plain = PrintMfsPlainText(row, 0);
      if (!plain.empty()) rows.push_back(plain);
      EXPECT_LE(row->width, c.width) << c.text;
    }
    EXPECT_EQ(rows, c.rows) << c.text;
    // Joined again, the text is what it was: no character was taken out.
    const bool spaced = std::string(c.text).find(' ') != std::string::npos;
    if (!spaced) {
      EXPECT_EQ(PrintMfsPlainText(tree.get(), 0), c.text);
    }
    for (size_t i = 0; i + 1 < c.rows.size(); ++i)
      EXPECT_EQ(Markers(tree)[i], spaced ? uint16_t{u' '} : kSoftBreakNoCharacter) << c.text;
  }
}

TEST_F(MfsColumns, TheRowMarkerRecordReadsBack) {
  Tree tree = Wrapped(kTenWords, 60);
  const std::string printed = PrintUtf8(tree.get());
  // Kept wrap width: the same tree again.
  Tree kept = Reparse(printed, kMfsParseKeepWrapWidth);
  EXPECT_EQ(PrintUtf8(kept.get()), printed);
  EXPECT_EQ(Column(kept)->wrapWidth, 60);
  EXPECT_EQ(Markers(kept), Markers(tree));
  // Otherwise the width becomes automatic and the markers stay.
  Tree automatic = Reparse(printed, 0);
  EXPECT_EQ(Column(automatic)->wrapWidth, -1);
  EXPECT_EQ(Markers(automatic), Markers(tree));
  // Or the markers are dropped.
  Tree ignored = Reparse(printed, kMfsParseIgnoreRowMarkers);
  EXPECT_EQ(Markers(ignored), (std::vector<uint16_t>{0, 0, 0, 0}));
}

TEST_F(MfsColumns, AutomaticWidthBecomesTheNaturalWidthPlusOne) {
  Tree tree = Reparse(PrintUtf8(Wrapped(kTenWords, 60).get()), 0);
  LayoutMfsTree(tree.get(), State());
  EXPECT_EQ(Column(tree)->wrapWidth, 57);
  EXPECT_EQ(tree->width, 56);
}

TEST_F(MfsColumns, RowMarkerRecordsAreReadTolerantly) {
  struct Case {
    const char* mfs;
    int result;
  } cases[] = {
      {"<VL<H><H><F19xx64x20x8x>>", kMfsParseOk},   // as written
      {"<VL<H><H><F18x64x20x8x>>", kMfsParseOk},    // the separator taken as the payload's "x"
      {"<VL<H><H><F19:x64x20x8x>>", kMfsParseOk},   // another separator
      {"<VL<H><H><F13xx64x20x8x>>", kMfsParseOk},   // a count too short
      {"<VL<H><H><F1FFxx64x20x8x>>", kMfsParseOk},  // a count past the end
      {"<VL<H><H><F17xx64x20x8>>", kMfsParseOk},    // no closing "x"
      {"<VL<H><H><F19xx64x20x8xZ>>", kMfsParseSyntax},
      {"<VL<H><H><F18xx0x20x8x>>", kMfsParseSyntax},  // no wrap width
      {"<VL<H><H><F19xx64x20x8x<T1xa>>>", kMfsParseSyntax},
      {"<VL<H><H><F19xx64x20x8x>", kMfsParseSyntax},
      {"<VL<H><H><F1", kMfsParseSyntax},
  };
  for (const auto& c : cases) {
    MfsParseOptions options;
    options.flags = kMfsParseKeepWrapWidth;
    MfsNode* root = nullptr;
    EXPECT_EQ(ParseMfs(&options, &root, std::u16string_view(U(c.mfs))), c.result) << c.mfs;
    Tree tree(root);
    if (c.result == kMfsParseOk) {
      EXPECT_EQ(Column(tree)->wrapWidth, 100) << c.mfs;
      EXPECT_EQ(Markers(tree), (std::vector<uint16_t>{u' ', 0})) << c.mfs;
    }
  }
}

TEST_F(MfsColumns, OneRecordPerMarkerCharacterNested) {
  Tree tree = ParseOk("<VL<T1xa><T1xb><T1xc><T1xd><T1xe>>");
  auto* column = Column(tree);
  column->wrapWidth = 100;
  SetColumnMarker(column, 0, u' ');
  SetColumnMarker(column, 1, u'-');
  SetColumnMarker(column, 2, u' ');
  SetColumnMarker(column, 4, u' ');  // the last row's marker is written too
  const std::string printed = PrintUtf8(tree.get());
  EXPECT_EQ(printed, "<VL<T1xa><T1xb><T1xc><T1xd><T1xe><F1Axx64x20xA8x<F1Axx64x2Dx40x>>>");
  Tree back = Reparse(printed, kMfsParseKeepWrapWidth);
  EXPECT_EQ(Markers(back), Markers(tree));
  EXPECT_EQ(PrintUtf8(back.get()), printed);
}

TEST_F(MfsColumns, NoRecordWithoutSoftBreaks) {
  Tree tree = ParseOk("<VL<T1xa><T1xb>>");
  Column(tree)->wrapWidth = 100;
  EXPECT_EQ(PrintUtf8(tree.get()), "<VL<T1xa><T1xb>>");
  // Columns written as rows carry no records.
  SetColumnMarker(Column(tree), 0, u' ');
  EXPECT_EQ(PrintUtf8(tree.get(), kMfsPrintColumnsAsRows), "<H<T1xa><T1x ><T1xb>>");
}

TEST_F(MfsColumns, WideningJoinsSoftBreaksButNotHardOnes) {
  Tree tree = Wrapped(kTenWords, 60);
  MfsNode* root = tree.release();
  // A hard break after the second line.
  SetColumnMarker(FindColumnNode(root), 1, kHardBreak);
  ASSERT_TRUE(SetTextWrapWidth(&root, 1, 200));
  LayoutMfsTree(root, State());
  tree.reset(root);
  // Each soft break joins; the space goes back into the text before it.
  EXPECT_EQ(PrintUtf8(tree.get()), "<VL<H<T9xaa bb cc ><T8xdd ee ff>><H<T9xgg hh ii ><T2xjj>>>");
  // Without the hard break everything that fits joins.
  Tree whole = Wrapped(kTenWords, 60);
  root = whole.release();
  SetTextWrapWidth(&root, 1, 200);
  LayoutMfsTree(root, State());
  whole.reset(root);
  EXPECT_EQ(PrintMfsPlainText(whole.get(), 0), "aa bb cc dd ee ff gg hh ii jj");
  EXPECT_EQ(MfsChildCountOf(whole.get()), 2);
  EXPECT_EQ(whole->firstChild->width, 182);
}

// Dragging a box's wrap handle re-flows the rows at every width it passes,
// and a row of several texts (the rows that joined) may lose its first line
// to the row above: whatever the widths and their order, every word stays.
TEST_F(MfsColumns, ReflowingThroughChangingWidthsKeepsEveryWord) {
  const std::string words = "aa bb cc dd ee ff gg hh ii jj";
  for (const int step : {1, 3, 7, 20}) {
    Tree tree = ParseOk(kTenWords);
    auto rewrap = [&](int width) {
      MfsNode* root = tree.release();
      const bool set = SetTextWrapWidth(&root, 1, width);
      tree.reset(root);
      LayoutMfsTree(tree.get(), State());
      return set && PrintMfsPlainText(tree.get(), 0) == words;
    };
    int width = 220;
    for (; width >= 30; width -= step)
      if (!rewrap(width)) break;
    EXPECT_LT(width, 30) << "step " << step << ": narrowing to " << width << " gave "
                         << PrintMfsPlainText(tree.get(), 0);
    for (width = 30; width <= 220; width += step)
      if (!rewrap(width)) break;
    EXPECT_GT(width, 220) << "step " << step << ": widening to " << width << " gave "
                          << PrintMfsPlainText(tree.get(), 0);
  }
}

TEST_F(MfsColumns, AWordWiderThanTheWidthMakesItGrow) {
  Tree grows = Wrapped("<TAxabcdefghij>", 30);
  EXPECT_EQ(Column(grows)->wrapWidth, 71);
  EXPECT_EQ(grows->width, 71);
  Tree stays = Wrapped("<TAxabcdefghij>", 30, 0);
  EXPECT_EQ(Column(stays)->wrapWidth, 30);
  EXPECT_EQ(stays->width, 70);
  // With no space that fits, the first space after the limit breaks, and the
  // width grows to that first part.
  Tree first = Wrapped("<T9xabcdef gh>", 30);
  EXPECT_EQ(PrintUtf8(first.get()), "<VL<T6xabcdef><T2xgh><F19xx2Bx20x8x>>");
}

TEST_F(MfsColumns, RowsBreakInsideTheirChildrenAndKeepStyles) {
  Tree tree = Wrapped("<H<T5xab cd><SW2<T5xef gh>>>", 40);
  EXPECT_EQ(PrintUtf8(tree.get()), "<VL<H<T2xab>><H<T2xcd><SW2<T2xef>>><H<SW2<T2xgh>>><F19xx28x20xCx>>");
  EXPECT_EQ(PrintMfsPlainText(tree.get(), 0), "ab cdef gh");
  // Joined again, the spaces go back into the texts they came from.
  MfsNode* root = tree.release();
  ASSERT_TRUE(ApplyWrapWidth(&root, State(), 200));
  tree.reset(root);
  EXPECT_EQ(PrintUtf8(tree.get()), "<VL<H<T5xab cd><SW2<T5xef gh>>>>");
  EXPECT_EQ(Column(tree)->wrapWidth, 71);
}

TEST_F(MfsColumns, SettingTheWrapWidthPutsAColumnAtTheRoot) {
  MfsNode* root = ParseOk("<SW2<T1xa>>").release();
  ASSERT_TRUE(SetTextWrapWidth(&root, 1, 50));
  Tree tree(root);
  EXPECT_EQ(tree->type, kMfsColumn);
  // A column under style nodes is found, not wrapped again.
  MfsNode* styled = ParseOk("<SW2<VL<T1xa><T1xb>>>").release();
  ASSERT_TRUE(SetTextWrapWidth(&styled, 1, 50));
  Tree other(styled);
  EXPECT_EQ(other->type, kMfsStyleNode);
  EXPECT_EQ(FindColumnNode(other.get())->wrapWidth, 50);
  // Clearing the width frees the markers.
  ASSERT_TRUE(SetTextWrapWidth(&styled, 0, 0));
  EXPECT_EQ(FindColumnNode(other.get())->markers, nullptr);
}

TEST_F(MfsColumns, RefittingKeepsTheAlignmentEdge) {
  struct Case {
    const char* align;
    int shift;
  } cases[] = {{"L", 0}, {"C", 1}, {"R", 3}};
  for (const auto& c : cases) {
    Tree tree = ParseOk(std::string("<V") + c.align + kTenWords + ">");
    MfsNode* root = tree.release();
    SetTextWrapWidth(&root, 1, 60);
    EXPECT_EQ(RefitTextWidth(&root, State(), false), c.shift) << c.align;
    tree.reset(root);
    EXPECT_EQ(Column(tree)->wrapWidth, 57);
  }
  // A single line with the flag set stops wrapping.
  MfsNode* single = ParseOk("<VL<T2xab>>").release();
  SetTextWrapWidth(&single, 1, 60);
  RefitTextWidth(&single, State(), true);
  Tree one(single);
  EXPECT_EQ(Column(one)->wrapWidth, 0);
  EXPECT_EQ(Column(one)->grow, 0);
}

TEST_F(MfsColumns, AutoWrapWidthGivesAPleasantShape) {
  MfsNode* root = ParseOk(kTenWords).release();
  // 5 x sqrt(13 x 203 / 5) + 0.5 = 115: five words a line.
  EXPECT_TRUE(AutoWrapWidth(State(), &root));
  Tree tree(root);
  EXPECT_EQ(PrintUtf8(tree.get()), "<VL<TExaa bb cc dd ee><TExff gg hh ii jj><F19xx63x20x8x>>");
  EXPECT_EQ(Column(tree)->wrapWidth, 99);
}

TEST_F(MfsColumns, CaretPositionsCountLineBreaks) {
  Tree tree = ParseOk("<VL<H<T2xab>><H><H<T1xc>>>");
  UpdateMfsPositions(tree.get());
  EXPECT_EQ(tree->positions, 2 + 0 + 1 + 2);
  EXPECT_EQ(MfsStartPosition(tree->firstChild->next->next->firstChild), 4);
}

TEST_F(MfsColumns, MarkerArrayGrowsInSteps) {
  Tree tree = ParseOk("<VL>");
  auto* column = Column(tree);
  ASSERT_TRUE(SetColumnMarker(column, 0, u' '));
  EXPECT_EQ(column->markerCapacity, 32);
  ASSERT_TRUE(SetColumnMarker(column, 40, u'x'));
  EXPECT_EQ(column->markerCapacity, 64);
  EXPECT_EQ(column->markerCount, 41);
  ASSERT_TRUE(InsertColumnMarker(column, 1, u'y'));
  EXPECT_EQ(ColumnMarker(column, 1), u'y');
  EXPECT_EQ(ColumnMarker(column, 41), u'x');
  RemoveColumnMarker(column, 0);
  EXPECT_EQ(ColumnMarker(column, 0), u'y');
  EXPECT_EQ(ColumnMarker(column, 99), 0);
  // A failed growth keeps the markers there were.
  detail::SetMfsAllocationBudget(0);
  EXPECT_FALSE(SetColumnMarker(column, 100, u'z'));
  detail::SetMfsAllocationBudget(-1);
  EXPECT_EQ(ColumnMarker(column, 40), u'x');
}

}  // namespace
}  // namespace vgp
