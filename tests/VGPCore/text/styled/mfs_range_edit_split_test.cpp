// Splitting a line of styled text: at positions, inside structures, in wrapping columns and in empty columns.

#include <gtest/gtest.h>

#include "VGPCore/text/styled/mfs_column.h"
#include "VGPCore/text/styled/mfs_range.h"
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

class MfsSplitLine : public MfsEditTest {};

TEST_F(MfsSplitLine, AtPositions) {
  struct Case {
    const char* mfs;
    int position;
    const char* tree;
  } cases[] = {
      // Without a column: a new left-aligned column of the part before and the
      // part after (an empty line at either end).
      {"<T4xabcd>", 2, "<VL<T2xab><T2xcd>>"},
      {"<T4xabcd>", 0, "<VL<0><T4xabcd>>"},
      {"<T4xabcd>", 4, "<VL<T4xabcd><0>>"},
      {"<H<T1xa><!71><T1xb>>", 1, "<VL<T1xa><H<!71><T1xb>>>"},
      {"<H<T1xa><!71><T1xb>>", 2, "<VL<H<T1xa><!71>><T1xb>>"},
      {"<!71>", 1, "<VL<!71><0>>"},
      // Inside a column: its row becomes two rows.
      {"<VC<T4xabcd><T2xef>>", 2, "<VC<T2xab><T2xcd><T2xef>>"},
      {"<VC<T4xabcd><T2xef>>", 7, "<VC<T4xabcd><T2xef><0>>"},
      {"<VC<T4xabcd><T2xef>>", 5, "<VC<T4xabcd><0><T2xef>>"},
      // At a row break: an empty row after the row.
      {"<VC<T4xabcd><T2xef>>", 4, "<VC<T4xabcd><0><T2xef>>"},
      {"<SW2<VL<T2xab><T2xcd>>>", 1, "<SW2<VL<T1xa><T1xb><T2xcd>>>"},
      // Both halves of a style node keep its style, an empty one too.
      {"<H<T1xa><SW2<T2xbc>>>", 2, "<VL<H<T1xa><SW2<T1xb>>><SW2<T1xc>>>"},
      {"<H<T1xa><SW2<T2xbc>>>", 3, "<VL<H<T1xa><SW2<T2xbc>>><SW2<0>>>"},
      {"<VL<T1xa><H<T1xb><SW2<T1xc>>>>", 4, "<VL<T1xa><H<T1xb><SW2<T1xc>>><SW2<0>>>"},
      // Before a structure the line splits at its first stop.
      {"<H<T1xa></<T2x12><T1x3>>>", 1, "<VL<T1xa></<T2x12><T1x3>>>"},
      {"<H<T1xa><+<T1xx><T1x2>>>", 1, "<VL<T1xa><+<T1xx><T1x2>>>"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.mfs << " at " << c.position);
    Root root(Edited(c.mfs));
    ASSERT_TRUE(SplitMfsLine(&root.node, c.position, State(), false));
    EXPECT_EQ(PrintUtf8(root.node), c.tree);
    EXPECT_TRUE(LinksAgree(root.node));
    EXPECT_EQ(root.node->dirty, kMfsClean);
    EXPECT_EQ(root.node->positions, CountedPositions(root.node));
  }
}

TEST_F(MfsSplitLine, TheNewEmptyLineKeepsItsStyleThroughNormalising) {
  Root root(Edited("<H<T1xa><SW2<T2xbc>>>"));
  ASSERT_TRUE(SplitMfsLine(&root.node, 3, State(), false));
  // An empty node alone in a style node would lose it.
  EXPECT_EQ(PrintUtf8(root.node), "<VL<H<T1xa><SW2<T2xbc>>><SW2<0>>>");
  const MfsNode* empty = MfsLastChild(root.node)->firstChild;
  ASSERT_EQ(empty->type, kMfsEmpty);
  EXPECT_EQ(empty->userValue, kMfsEmptyLineValue);
  // The caret on the new line stands at the line's own height.
  SketchPoint top;
  SketchPoint bottom;
  GetMfsCaretRect(root.node, State(), 4, &top, &bottom);
  EXPECT_EQ(top.y, 3);
  EXPECT_EQ(bottom.y, 16);
}

TEST_F(MfsSplitLine, InsideStructuresOnlyWhenAllowed) {
  // "a" 0..1; the fraction from 1: numerator "12" 2..4, denominator "3" 5..6,
  // its end at 7.
  const char* mfs = "<H<T1xa></<T2x12><T1x3>>>";
  struct Case {
    int position;
    const char* tree;
  } cases[] = {
      {3, "<H<T1xa></<VL<T1x1><T1x2>><T1x3>>>"},
      {4, "<H<T1xa></<VL<T2x12><0>><T1x3>>>"},
      {5, "<H<T1xa></<T2x12><VL<0><T1x3>>>>"},
      {7, "<VL<H<T1xa></<T2x12><T1x3>>><0>>"},  // after the fraction: the line itself
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.position);
    Root refused(Edited(mfs));
    MfsNode* before = refused.node;
    const bool outside = c.position == 7;
    EXPECT_EQ(SplitMfsLine(&refused.node, c.position, State(), false), outside);
    if (!outside) {
      EXPECT_EQ(refused.node, before);
      EXPECT_EQ(PrintUtf8(refused.node), mfs);
    }
    Root allowed(Edited(mfs));
    ASSERT_TRUE(SplitMfsLine(&allowed.node, c.position, State(), true));
    EXPECT_EQ(PrintUtf8(allowed.node), c.tree);
    EXPECT_TRUE(LinksAgree(allowed.node));
  }
  // A bracket read without content: its inner stop splits after it.
  Root empty(Edited("<H<T1xa><(>>"));
  EXPECT_FALSE(SplitMfsLine(&empty.node, 2, State(), false));
  ASSERT_TRUE(SplitMfsLine(&empty.node, 2, State(), true));
  EXPECT_EQ(PrintUtf8(empty.node), "<VL<H<T1xa><(>><0>>");
}

TEST_F(MfsSplitLine, AWrappingColumnGetsAHardBreakBetweenTheHalves) {
  // "ab cd ef" wrapped at 30 units: "ab" / "cd" / "ef" with a space after each
  // of the first two rows.
  Root root(ParseOk("<T8xab cd ef>").release());
  ASSERT_TRUE(SetTextWrapWidth(&root.node, 1, 30));
  LayoutMfsTree(root.node, State());
  ASSERT_EQ(PrintUtf8(root.node), "<VL<T2xab><T2xcd><T2xef><F19xx1Ex20xCx>>");
  // Inside "cd": "c" ends in a hard break; "d" keeps the soft break before "ef".
  // Laid out again, "c" joins "ab" across its soft break and "ef" joins "d".
  ASSERT_TRUE(SplitMfsLine(&root.node, 4, State(), false));
  const MfsColumnNode* column = FindColumnNode(root.node);
  ASSERT_NE(column, nullptr);
  EXPECT_EQ(MfsChildCountOf(column), 2);
  EXPECT_EQ(ColumnMarker(column, 0), kHardBreak);
  EXPECT_EQ(PrintMfsPlainText(root.node, 0), "ab c\r\nd ef");
  // After "ab" in the joined row: the space begins the second half.
  ASSERT_TRUE(SplitMfsLine(&root.node, 2, State(), false));
  EXPECT_EQ(PrintMfsPlainText(root.node, 0), "ab\r\n c\r\nd ef");
}

TEST_F(MfsSplitLine, AnEmptyColumnGetsTwoEmptyLines) {
  Root root(CreateMfsNode(kMfsColumn, nullptr, 0));
  static_cast<MfsColumnNode*>(root.node)->wrapWidth = 50;  // stays a column
  ASSERT_TRUE(SplitMfsLine(&root.node, 0, State(), false));
  EXPECT_EQ(PrintUtf8(root.node), "<VL<0><0>>");
}

}  // namespace
}  // namespace vgp
