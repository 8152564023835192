// Removing and replacing ranges of styled text: within texts, whole nodes, styles, columns, brackets and line breaks.

#include <gtest/gtest.h>

#include <algorithm>
#include <span>

#include "VGPCore/text/styled/mfs_column.h"
#include "VGPCore/text/styled/mfs_range_edit.h"
#include "mfs_range_edit_support.h"

namespace vgp {
namespace {

using testing::CountedPositions;
using testing::LinksAgree;
using testing::MfsEditTest;
using testing::ParseOk;
using testing::PrintUtf8;
using testing::Root;

struct ReplaceCase {
  const char* mfs;
  int start, end;
  const char* replacement;  // null: remove only
  const char* tree;         // after
  int newStart, newEnd;
  const char* removed;  // null: nothing removed
};

class MfsRangeRemove : public MfsEditTest {
 protected:
  void Run(std::span<const ReplaceCase> cases) {
    for (const ReplaceCase& c : cases) Check(c);
  }
  void Check(const ReplaceCase& c) {
    SCOPED_TRACE(::testing::Message() << c.mfs << " [" << c.start << ", " << c.end << ")");
    Root root(Edited(c.mfs));
    int start = c.start;
    int end = c.end;
    MfsNode* removed = nullptr;
    MfsNode* replacement = c.replacement ? ParseOk(c.replacement).release() : nullptr;
    ASSERT_TRUE(ReplaceMfsRange(&root.node, State(), &start, &end, replacement, &removed));
    Root removedRoot(removed);
    EXPECT_EQ(PrintUtf8(root.node), c.tree);
    EXPECT_EQ(start, c.newStart);
    EXPECT_EQ(end, c.newEnd);
    EXPECT_EQ(removed ? PrintUtf8(removed) : "null", c.removed ? c.removed : "null");
    EXPECT_TRUE(LinksAgree(root.node));
    EXPECT_EQ(root.node->dirty, kMfsClean);
    EXPECT_EQ(root.node->positions, CountedPositions(root.node));
    if (removed) {
      EXPECT_EQ(removed->parent, nullptr);
    }
  }
};

TEST_F(MfsRangeRemove, InsideOneText) {
  const ReplaceCase cases[] = {
      {"<T5xabcde>", 1, 3, nullptr, "<T3xade>", 1, 1, "<T2xbc>"},
      {"<T5xabcde>", 3, 1, nullptr, "<T3xade>", 1, 1, "<T2xbc>"},  // the ends in either order
      {"<T5xabcde>", 0, 2, nullptr, "<T3xcde>", 0, 0, "<T2xab>"},
      {"<T5xabcde>", 3, 5, nullptr, "<T3xabc>", 3, 3, "<T2xde>"},
      {"<T5xabcde>", 2, 99, nullptr, "<T2xab>", 2, 2, "<T3xcde>"},  // clamped to the text
      {"<H<T2xab><!71><T2xcd>>", 3, 4, nullptr, "<H<T2xab><!71><T1xd>>", 3, 3, "<T1xc>"},
  };
  Run(cases);
}

TEST_F(MfsRangeRemove, WholeNodes) {
  const ReplaceCase cases[] = {
      // An atomic node between two texts: the texts join.
      {"<H<T1xa><!71><T1xb>>", 1, 2, nullptr, "<T2xab>", 1, 1, "<!71>"},
      // A style node wholly inside goes with its style.
      {"<H<T1xa><SW2<T2xbc>><T1xd>>", 1, 3, nullptr, "<T2xad>", 1, 1, "<SW2<T2xbc>>"},
      // The whole tree: an empty node is left.
      {"<H<T1xa><!71>>", 0, 2, nullptr, "<0>", 0, 0, "<H<T1xa><!71>>"},
      {"<T3xabc>", 0, 3, nullptr, "<0>", 0, 0, "<T3xabc>"},
      // A fraction wholly inside, and a part of one: the fraction keeps its part.
      {"<H<T1xa></<T2x12><T1x3>><T1xd>>", 1, 7, nullptr, "<T2xad>", 1, 1, "</<T2x12><T1x3>>"},
      {"<H<T1xa></<T2x12><T1x3>><T1xd>>", 2, 4, nullptr, "<H<T1xa></<0><T1x3>><T1xd>>", 2, 2, "<T2x12>"},
  };
  Run(cases);
}

TEST_F(MfsRangeRemove, PartsOfStyleNodesKeepTheirStyle) {
  const ReplaceCase cases[] = {
      {"<H<T2xab><SW2<T3xcde>><T1xf>>", 1, 4, nullptr, "<H<T1xa><SW2<T1xe>><T1xf>>", 1, 1, "<H<T1xb><SW2<T2xcd>>>"},
      {"<SW2<T4xabcd>>", 1, 3, nullptr, "<SW2<T2xad>>", 1, 1, "<SW2<T2xbc>>"},
      {"<S#18<H<T1xa><SW2<T2xbc>>>>", 2, 3, nullptr, "<S#18<H<T1xa><SW2<T1xb>>>>", 2, 2, "<S#18W2<T1xc>>"},
  };
  Run(cases);
}

TEST_F(MfsRangeRemove, AcrossTheRowsOfAColumn) {
  // "ab" is 0..2, "cd" 3..5, "ef" 6..8; a row break lies between 2 and 3.
  const ReplaceCase cases[] = {
      // The rest of the first and the last row become one row; the removed
      // rows make a column of their own.
      {"<VL<T2xab><T2xcd><T2xef>>", 1, 7, nullptr, "<T2xaf>", 1, 1, "<VL<T1xb><T2xcd><T1xe>>"},
      {"<VL<T2xab><T2xcd><T2xef>>", 1, 4, nullptr, "<VL<T2xad><T2xef>>", 1, 1, "<VL<T1xb><T1xc>>"},
      // Only the row break: two empty lines are removed.
      {"<VL<T2xab><T2xcd><T2xef>>", 2, 3, nullptr, "<VL<T4xabcd><T2xef>>", 2, 2, "<VL<0><0>>"},
      // A whole row with the break after it.
      {"<VL<T2xab><T2xcd><T2xef>>", 3, 6, nullptr, "<VL<T2xab><T2xef>>", 3, 3, "<VL<T2xcd><0>>"},
      // A whole row without a break: the line stays, empty.
      {"<VL<T2xab><T2xcd><T2xef>>", 3, 5, nullptr, "<VL<T2xab><0><T2xef>>", 3, 3, "<T2xcd>"},
      // Everything: the whole column goes.
      {"<VL<T2xab><T2xcd><T2xef>>", 0, 8, nullptr, "<0>", 0, 0, "<VL<T2xab><T2xcd><T2xef>>"},
      // The removed column keeps the alignment; styled rows keep their style.
      {"<VC<T2xab><SW2<T2xcd>><T2xef>>", 1, 4, nullptr, "<VC<H<T1xa><SW2<T1xd>>><T2xef>>", 1, 1,
       "<VC<T1xb><SW2<T1xc>>>"},
      // A column in a style node.
      {"<SW2<VL<T2xab><T2xcd>>>", 1, 4, nullptr, "<SW2<T2xad>>", 1, 1, "<SW2<VL<T1xb><T1xc>>>"},
  };
  Run(cases);
}

TEST_F(MfsRangeRemove, BracketsGoWhenTheRangeTakesOneOfTheirStops) {
  // "a(bc)d": a 0..1, the bracket from 1 (its content 2..4, the closing stop at
  // 4), d 5..6.
  const ReplaceCase cases[] = {
      {"<H<T1xa><(<T2xbc>><T1xd>>", 2, 3, nullptr, "<H<T1xa><(<T1xc>><T1xd>>", 2, 2, "<T1xb>"},
      {"<H<T1xa><(<T2xbc>><T1xd>>", 1, 6, nullptr, "<T1xa>", 1, 1, "<H<(<T2xbc>><T1xd>>"},
      // Over the opening stop: the content stays without its brackets.
      {"<H<T1xa><(<T2xbc>><T1xd>>", 0, 2, nullptr, "<T3xbcd>", 0, 0, "<H<T1xa><(<0>>>"},
      // Over the closing stop: the opening stop before the range goes too, so
      // the range now begins one position earlier.
      {"<H<T1xa><(<T2xbc>><T1xd>>", 3, 6, nullptr, "<T2xab>", 2, 2, "<H<(<0>><T2xcd>>"},
      // A range that starts inside a radical acts on its content only.
      {"<H<T1xa><R<T2xbc>><T1xd>>", 3, 6, nullptr, "<H<T1xa><R<T1xb>>>", 3, 3, "<T2xcd>"},
      {"<H<T1xa><R<T2xbc>><T1xd>>", 0, 3, nullptr, "<T2xcd>", 0, 0, "<H<T1xa><R<0>><T1xb>>"},
  };
  Run(cases);
}

TEST_F(MfsRangeRemove, Replacing) {
  const ReplaceCase cases[] = {
      {"<T5xabcde>", 1, 4, "<T1xX>", "<T3xaXe>", 1, 2, "<T3xbcd>"},
      {"<T5xabcde>", 0, 5, "<T2xXY>", "<T2xXY>", 0, 2, "<T5xabcde>"},
      // An empty range only inserts.
      {"<T5xabcde>", 2, 2, "<T2xXY>", "<T7xabXYcde>", 2, 4, nullptr},
      // Several lines pasted into a text: the column takes the text's row in.
      {"<T5xabcde>", 2, 2, "<VL<T1x1><T1x2>>", "<VL<T3xab1><T4x2cde>>", 2, 5, nullptr},
      // Across rows: the replacement joins the rest of the first and last row.
      {"<VL<T2xab><T2xcd><T2xef>>", 1, 7, "<T1xX>", "<T3xaXf>", 1, 2, "<VL<T1xb><T2xcd><T1xe>>"},
      // The replacement goes where the removed nodes were, in their style.
      {"<H<T2xab><SW2<T3xcde>><T1xf>>", 1, 4, "<T1xX>", "<H<T1xa><SW2<T2xXe>><T1xf>>", 1, 2, "<H<T1xb><SW2<T2xcd>>>"},
      {"<H<(><SW2<T5xabcdh>>>", 2, 6, "<T1xX>", "<H<(><SW2<T2xXh>>>", 2, 3, "<SW2<T4xabcd>>"},
      // Over a closing bracket: the replacement stands where the range began.
      {"<H<T1xa><(<T2xbc>><T1xd>>", 3, 6, "<T1xX>", "<T3xabX>", 2, 3, "<H<(<0>><T2xcd>>"},
  };
  Run(cases);
}

TEST_F(MfsRangeRemove, AnEmptyRangeWithoutReplacementChangesNothing) {
  for (const char* mfs : {"<T5xabcde>", "<VL<T2xab><T2xcd>>", "<H<T1xa><(<T2xbc>><!71>>"}) {
    Root root(Edited(mfs));
    MfsNode* before = root.node;
    const MfsNode* firstChild = root.node->firstChild;
    for (int position : {0, 2, 3, 99}) {
      int start = position;
      int end = position;
      MfsNode* removed = reinterpret_cast<MfsNode*>(&start);  // must be cleared
      EXPECT_TRUE(ReplaceMfsRange(&root.node, State(), &start, &end, nullptr, &removed));
      EXPECT_EQ(removed, nullptr);
      EXPECT_EQ(start, std::min(position, root.node->positions));
      EXPECT_EQ(end, start);
    }
    EXPECT_EQ(root.node, before) << mfs;
    EXPECT_EQ(root.node->firstChild, firstChild) << mfs;
    EXPECT_EQ(root.node->dirty, kMfsClean) << mfs;
    EXPECT_EQ(PrintUtf8(root.node), mfs);
  }
}

TEST_F(MfsRangeRemove, WithoutAHolderForTheRemovedPartItIsFreed) {
  Root root(Edited("<VL<T2xab><SW2<T2xcd>>>"));
  int start = 1;
  int end = 4;
  ASSERT_TRUE(ReplaceMfsRange(&root.node, State(), &start, &end, nullptr, nullptr));
  EXPECT_EQ(PrintUtf8(root.node), "<H<T1xa><SW2<T1xd>>>");
  // The fixture finds no node left over.
}

TEST_F(MfsRangeRemove, TheRemovedPartKeepsTheStyleInForce) {
  Root root(Edited("<T4xabcd>"));
  TextDrawState state = State();
  state.style[kStyleWeight] = 2;
  int start = 1;
  int end = 3;
  MfsNode* removed = nullptr;
  ASSERT_TRUE(ReplaceMfsRange(&root.node, state, &start, &end, nullptr, &removed));
  Root removedRoot(removed);
  EXPECT_EQ(PrintUtf8(removed), "<SW2<T2xbc>>");
  EXPECT_EQ(PrintUtf8(root.node), "<T2xad>");
}

TEST_F(MfsRangeRemove, AcrossASoftBreakTheRemovedTextKeepsItsCharacter) {
  // "ab cd ef" wrapped at 30 units: three rows with a space removed after each
  // of the first two.
  Root root(ParseOk("<T8xab cd ef>").release());
  ASSERT_TRUE(SetTextWrapWidth(&root.node, 1, 30));
  LayoutMfsTree(root.node, State());
  ASSERT_EQ(PrintUtf8(root.node), "<VL<T2xab><T2xcd><T2xef><F19xx1Ex20xCx>>");
  int start = 1;
  int end = 4;
  MfsNode* removed = nullptr;
  ASSERT_TRUE(ReplaceMfsRange(&root.node, State(), &start, &end, nullptr, &removed));
  Root removedRoot(removed);
  // The soft-broken rows of the removed part are one line again.
  EXPECT_EQ(PrintUtf8(removed), "<T3xb c>");
  // The joined row takes the marker of the last row it holds.
  const MfsColumnNode* column = FindColumnNode(root.node);
  ASSERT_NE(column, nullptr);
  EXPECT_EQ(PrintUtf8(root.node), "<VL<T2xad><T2xef><F19xx1Ex20x8x>>");
  EXPECT_EQ(column->markerCount, 1);
  EXPECT_EQ(ColumnMarker(column, 0), u' ');
  EXPECT_EQ(PrintMfsPlainText(root.node, 0), "ad ef");
}

TEST_F(MfsRangeRemove, AHardBreakStaysALineBreakInTheRemovedPart) {
  Root root(ParseOk("<VL<T2xab><T2xcd>>").release());
  ASSERT_TRUE(SetTextWrapWidth(&root.node, 1, 100));
  LayoutMfsTree(root.node, State());
  int start = 1;
  int end = 4;
  MfsNode* removed = nullptr;
  ASSERT_TRUE(ReplaceMfsRange(&root.node, State(), &start, &end, nullptr, &removed));
  Root removedRoot(removed);
  EXPECT_EQ(PrintUtf8(removed), "<VL<T1xb><T1xc>>");
  EXPECT_EQ(PrintMfsPlainText(root.node, 0), "ad");
}

}  // namespace
}  // namespace vgp
