// Ranges of styled text: highlighting, finding leaves, applying styles, column alignment, words and the caret.

#include <gtest/gtest.h>

#include "VGPCore/text/styled/mfs_column.h"
#include "VGPCore/text/styled/mfs_layout.h"
#include "VGPCore/text/styled/mfs_range.h"
#include "VGPCore/text/styled/mfs_text_node.h"
#include "VGPCore/text/styled/text_port.h"
#include "mfs_test_support.h"

namespace vgp {
namespace {

using testing::MfsPortTest;
using testing::ParseOk;
using testing::PrintUtf8;
using testing::Tree;

class MfsRange : public MfsPortTest {
 protected:
  MfsStyle Style(MfsStyleField field, int value) {
    MfsStyle style;
    style[field] = static_cast<int16_t>(value);
    return style;
  }
};

TEST_F(MfsRange, HighlightFillsTheSelectedCharacters) {
  Tree tree = ParseOk("<H<T3xabc><SW2<T2xde>>>");
  DrawMfsHighlight(tree.get(), State(100, 50), 1, 4, false);
  EXPECT_EQ(Calls("highlight"), (std::vector<std::string>{"highlight 107,40,121,53", "highlight 121,40,128,53"}));
  EXPECT_EQ(port.stateDepth, 0);
  // Whole nodes inside the range fill their box at once.
  port.calls.clear();
  DrawMfsHighlight(tree.get(), State(100, 50), 0, 4, true);
  EXPECT_EQ(Calls("highlight"), (std::vector<std::string>{"highlight 100,40,121,53", "highlight 121,40,128,53"}));
  // The order of the ends does not matter; an empty range draws nothing.
  port.calls.clear();
  DrawMfsHighlight(tree.get(), State(100, 50), 4, 1, false);
  EXPECT_EQ(Calls("highlight").size(), 2u);
  port.calls.clear();
  DrawMfsHighlight(tree.get(), State(100, 50), 2, 2, false);
  EXPECT_TRUE(Calls("highlight").empty());
}

TEST_F(MfsRange, HighlightOfAtomicLeavesAndLines) {
  Tree tree = ParseOk("<VL<H<T1xa><!71>><H<T2xbc>>>");
  DrawMfsHighlight(tree.get(), State(), 1, 5, false);
  EXPECT_EQ(Calls("highlight"), (std::vector<std::string>{"highlight 7,-10,14,3", "highlight 0,3,14,16"}));
}

TEST_F(MfsRange, FindingALeafCutsTheTextItFallsInside) {
  MfsNode* root = ParseOk("<H<T1xa><T4xbcde>>").release();
  bool atStart = false;
  MfsNode* leaf = FindMfsLeafAt(&root, State(), 1, &atStart);
  EXPECT_EQ(MfsNodeText(leaf), u"bcde");
  EXPECT_TRUE(atStart);
  leaf = FindMfsLeafAt(&root, State(), 3, &atStart);
  EXPECT_EQ(MfsNodeText(leaf), u"bc");
  EXPECT_FALSE(atStart);
  EXPECT_EQ(PrintUtf8(root), "<H<T1xa><H<T2xbc><T2xde>>>");
  EXPECT_EQ(root->positions, 5);
  // At the end: the last leaf.
  leaf = FindMfsLeafAt(&root, State(), 5, &atStart);
  EXPECT_EQ(MfsNodeText(leaf), u"de");
  EXPECT_FALSE(atStart);
  // A text that is the whole tree is cut too, and the tree pointer follows.
  MfsNode* text = ParseOk("<T3xabc>").release();
  leaf = FindMfsLeafAt(&text, State(), 2, &atStart);
  EXPECT_EQ(PrintUtf8(text), "<H<T2xab><T1xc>>");
  EXPECT_EQ(MfsNodeText(leaf), u"ab");
  FreeMfsNode(root);
  FreeMfsNode(text);
}

TEST_F(MfsRange, FindingAtALineBreakGivesTheNextLine) {
  MfsNode* root = ParseOk("<VL<H<T2xab>><H<T2xcd>>>").release();
  bool atStart = false;
  MfsNode* leaf = FindMfsLeafAt(&root, State(), 2, &atStart);
  EXPECT_EQ(MfsNodeText(leaf), u"cd");
  EXPECT_TRUE(atStart);
  FreeMfsNode(root);
}

TEST_F(MfsRange, FindingAtTheStopsOfAStructure) {
  // "a" 0..1; the fraction from 1: its numerator "1" 2..3, the stop after it at
  // 3, its denominator "23" 4..6.
  MfsNode* root = ParseOk("<H<T1xa></<T1x1><T2x23>><T1xb>>").release();
  struct Case {
    int position;
    int type;
    const char* text;
    bool atStart;
  } cases[] = {
      {1, kMfsFraction, "", true},                             // before the fraction
      {2, kMfsText, "1", true},    {3, kMfsText, "1", false},  // the end of the numerator
      {6, kMfsText, "23", false},  {7, kMfsText, "b", true},
  };
  for (const auto& c : cases) {
    bool atStart = !c.atStart;
    const MfsNode* leaf = FindMfsLeafAt(&root, State(), c.position, &atStart);
    ASSERT_NE(leaf, nullptr);
    EXPECT_EQ(leaf->type, c.type) << c.position;
    EXPECT_EQ(MfsNodeText(leaf), testing::U(c.text)) << c.position;
    EXPECT_EQ(atStart, c.atStart) << c.position;
  }
  EXPECT_EQ(PrintUtf8(root), "<H<T1xa></<T1x1><T2x23>><T1xb>>");
  FreeMfsNode(root);
}

TEST_F(MfsRange, FindingWithoutMemoryFailsAndKeepsTheTree) {
  MfsNode* root = ParseOk("<H<T4xabcd>>").release();
  bool atStart = false;
  detail::SetMfsAllocationBudget(0);
  EXPECT_EQ(FindMfsLeafAt(&root, State(), 2, &atStart), nullptr);
  detail::SetMfsAllocationBudget(-1);
  EXPECT_EQ(PrintUtf8(root), "<H<T4xabcd>>");
  FreeMfsNode(root);
}

TEST_F(MfsRange, ApplyingAStyleWrapsTheLeavesOfTheRange) {
  MfsNode* root = ParseOk("<T5xabcde>").release();
  ASSERT_TRUE(ApplyStyleToRange(&root, State(), 1, 3, Style(kStyleWeight, 2)));
  EXPECT_EQ(PrintUtf8(root), "<H<T1xa><SW2<T2xbc>><T2xde>>");
  EXPECT_EQ(root->dirty, kMfsClean);
  EXPECT_EQ(root->width, 35);
  // The same style again changes nothing.
  ASSERT_TRUE(ApplyStyleToRange(&root, State(), 1, 3, Style(kStyleWeight, 2)));
  EXPECT_EQ(PrintUtf8(root), "<H<T1xa><SW2<T2xbc>><T2xde>>");
  // Over the whole text each leaf gets what it lacks; nested style nodes merge.
  ASSERT_TRUE(ApplyStyleToRange(&root, State(), 0, 5, Style(kStyleSize, 0x18)));
  EXPECT_EQ(PrintUtf8(root), "<H<S#18<T1xa>><S#18W2<T2xbc>><S#18<T2xde>>>");
  // The normal weight replaces bold where it was.
  ASSERT_TRUE(ApplyStyleToRange(&root, State(), 0, 5, Style(kStyleWeight, 1)));
  EXPECT_EQ(PrintUtf8(root), "<S#18W1<T5xabcde>>");
  FreeMfsNode(root);
}

TEST_F(MfsRange, ApplyingAStyleToTheWholeTree) {
  MfsNode* root = ParseOk("<T2xab>").release();
  ASSERT_TRUE(ApplyStyleToRange(&root, State(), 0, 2, Style(kStyleSlant, 2)));
  EXPECT_EQ(PrintUtf8(root), "<SS2<T2xab>>");
  EXPECT_EQ(root->overhang, 2);
  FreeMfsNode(root);
}

TEST_F(MfsRange, SelectionStyles) {
  struct Case {
    const char* mfs;
    int start, end;
    MfsStyleField field;
    int value;
  } cases[] = {
      {"<H<SW2<T1xa>><T1xb>>", 0, 2, kStyleWeight, 0},
      {"<H<SW2<T1xa>><SW2#18<T1xb>>>", 0, 2, kStyleWeight, 2},
      {"<H<SW2<T1xa>><SW2#18<T1xb>>>", 0, 2, kStyleSize, 0},
      {"<H<SW2<T1xa>><SW2#18<T1xb>>>", 1, 2, kStyleSize, 0x18},
      {"<H<SR2G3L4<T1xa>><SR2G3L4<T1xb>>>", 0, 2, kStyleGreen, 3},
      {"<H<SR2G3L4<T1xa>><SR2G5L4<T1xb>>>", 0, 2, kStyleRed, 0},
      {"<SR5<T1xa>>", 0, 1, kStyleRed, 0},  // red alone is no colour
      {"<H<SW2<T1xa>><T1xb>>", 1, 1, kStyleWeight, 0},
  };
  for (const auto& c : cases) {
    Tree tree = ParseOk(c.mfs);
    MfsStyle style;
    style[c.field] = 99;
    GetSelectionStyle(tree.get(), State(), c.start, c.end, &style);
    EXPECT_EQ(style[c.field], c.value) << c.mfs << " " << c.start << ".." << c.end;
  }
  // A tree without children: the style in force.
  Tree leaf = ParseOk("<T2xab>");
  TextDrawState state = State();
  state.style[kStyleSize] = 20;
  MfsStyle style;
  GetSelectionStyle(leaf.get(), state, 0, 2, &style);
  EXPECT_EQ(style[kStyleSize], 20);
}

TEST_F(MfsRange, AlignmentOfTheColumnsARangeTouches) {
  Tree tree = ParseOk("<VL<H<T1xa><VL<H<T1xb>><H<T1xc>>>><H<T1xd>>>");
  auto* outer = static_cast<MfsColumnNode*>(tree.get());
  auto* inner = static_cast<MfsColumnNode*>(tree->firstChild->firstChild->next);
  SetColumnAlignmentInRange(tree.get(), State(), 0, 1, 2);
  EXPECT_EQ(outer->alignment, 2);
  EXPECT_EQ(inner->alignment, 0);
  SetColumnAlignmentInRange(tree.get(), State(), 2, 2, 1);
  EXPECT_EQ(inner->alignment, 1);
  EXPECT_NE(tree->dirty, kMfsClean);
}

TEST_F(MfsRange, WordsAroundAPosition) {
  Tree tree = ParseOk("<H<T5xab cd><SW2<T3xef >><T2xgh>>");
  struct Case {
    int position;
    bool previous, forward;
    int start, end;
  } cases[] = {
      {1, false, false, 0, 2},  {3, false, false, 3, 7},  // the word runs on into the styled text
      {2, false, false, 0, 2},                            // on a space: the word before it
      {2, false, true, 3, 7},                             // or, asked forward, the word after it
      {3, true, false, 0, 2},                             // the position before
      {8, false, false, 8, 10}, {0, true, false, 0, 2},  {10, false, false, 10, 10},
  };
  for (const auto& c : cases) {
    int start = -1, end = -1;
    GetMfsRangeAt(tree.get(), State(), c.position, c.previous, c.forward, &start, &end);
    EXPECT_EQ(start, c.start) << c.position;
    EXPECT_EQ(end, c.end) << c.position;
  }
}

TEST_F(MfsRange, WordsStopAtLinesAndStructures) {
  struct Case {
    const char* mfs;
    int position, start, end;
  } cases[] = {
      {"<VL<T2xab><T2xcd>>", 3, 3, 5},
      {"<H<T2xab></<T1x1><T1x2>><T2xcd>>", 0, 0, 2},
      {"<H<T2xab><!71><T3xc d>>", 2, 0, 4},  // a symbol inside a word takes the word
      // A child read beyond a fraction's two parts has no positions of its own:
      // position 3 is the stop after the empty denominator, one of the fraction's
      // own, which takes the whole fraction without entering that child.
      {"</<T1x1><0><T3xijk>>", 3, 0, 4},
  };
  for (const auto& c : cases) {
    Tree tree = ParseOk(c.mfs);
    int start = -1, end = -1;
    GetMfsRangeAt(tree.get(), State(), c.position, false, false, &start, &end);
    EXPECT_EQ(start, c.start) << c.mfs;
    EXPECT_EQ(end, c.end) << c.mfs;
  }
}

TEST_F(MfsRange, CaretDrawingIsAnXorLine) {
  DrawCaretLine(State(), {5, -10}, {4, 3});
  DrawCaretLine(State(), {5, -10}, {4, 3});
  EXPECT_EQ(Calls("xor-line"), (std::vector<std::string>{"xor-line 5,-10 4,3", "xor-line 5,-10 4,3"}));
}

}  // namespace
}  // namespace vgp
