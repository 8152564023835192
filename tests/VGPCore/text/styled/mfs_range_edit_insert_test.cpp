// Inserting a tree into styled text at positions and structure stops, without layout, into no tree and without memory.

#include <gtest/gtest.h>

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

class MfsRangeInsert : public MfsEditTest {};

TEST_F(MfsRangeInsert, AtPositions) {
  struct Case {
    const char* mfs;
    int position;
    const char* insert;
    const char* tree;
  } cases[] = {
      // In a text: at its start, inside (the text is cut) and at its end.
      {"<T3xabc>", 0, "<T1xX>", "<T4xXabc>"},
      {"<T3xabc>", 1, "<T1xX>", "<T4xaXbc>"},
      {"<T3xabc>", 3, "<T1xX>", "<T4xabcX>"},
      {"<T3xabc>", -5, "<T1xX>", "<T4xXabc>"},  // clamped
      {"<T3xabc>", 9, "<T1xX>", "<T4xabcX>"},
      // Next to atomic nodes: before the node at its position, after it at the end.
      {"<H<T1xa><!71>>", 1, "<T1xX>", "<H<T2xaX><!71>>"},
      {"<H<T1xa><!71>>", 2, "<T1xX>", "<H<T1xa><!71><T1xX>>"},
      {"<!71>", 0, "<T1xX>", "<H<T1xX><!71>>"},
      {"<!71>", 1, "<T1xX>", "<H<!71><T1xX>>"},
      {"<H<!71><!B0>>", 1, "<!A5>", "<H<!71><!A5><!B0>>"},
      // At a row break: after the row before it; at a row's start: before its text.
      {"<VL<T2xab><T2xcd>>", 2, "<T1xX>", "<VL<T3xabX><T2xcd>>"},
      {"<VL<T2xab><T2xcd>>", 3, "<T1xX>", "<VL<T2xab><T3xXcd>>"},
      {"<VL<T2xab><T2xcd>>", 5, "<T1xX>", "<VL<T2xab><T3xcdX>>"},
      // At the end the tree continues the last leaf of the last line, in its style.
      {"<H<T1xa><SW2<T1xb>>>", 2, "<T1xX>", "<H<T1xa><SW2<T2xbX>>>"},
      // A styled tree keeps its style.
      {"<T2xab>", 1, "<SW2<T1xX>>", "<H<T1xa><SW2<T1xX>><T1xb>>"},
      // Several lines: the column takes the row around the position in.
      {"<T4xabcd>", 2, "<VL<T1x1><T1x2>>", "<VL<T3xab1><T3x2cd>>"},
      // Into an empty tree.
      {"<0>", 0, "<T1xX>", "<T1xX>"},
      {"<H>", 0, "<T1xX>", "<T1xX>"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.mfs << " at " << c.position);
    Root root(Edited(c.mfs));
    ASSERT_TRUE(InsertMfsTreeAt(&root.node, c.position, State(), ParseOk(c.insert).release(), true));
    EXPECT_EQ(PrintUtf8(root.node), c.tree);
    EXPECT_TRUE(LinksAgree(root.node));
    EXPECT_EQ(root.node->dirty, kMfsClean);
    EXPECT_EQ(root.node->positions, CountedPositions(root.node));
  }
}

TEST_F(MfsRangeInsert, AtTheStopsOfStructures) {
  // "a" 0..1; the fraction from 1: its numerator 2..3, the stop after it at 3,
  // its denominator 4..5, the fraction's end at 6.
  struct Case {
    const char* mfs;
    int position;
    const char* tree;
  } cases[] = {
      {"<H<T1xa></<T1x1><T1x2>>>", 1, "<H<T2xaX></<T1x1><T1x2>>>"},
      {"<H<T1xa></<T1x1><T1x2>>>", 2, "<H<T1xa></<T2xX1><T1x2>>>"},
      {"<H<T1xa></<T1x1><T1x2>>>", 3, "<H<T1xa></<T2x1X><T1x2>>>"},
      {"<H<T1xa></<T1x1><T1x2>>>", 4, "<H<T1xa></<T1x1><T2xX2>>>"},
      {"<H<T1xa></<T1x1><T1x2>>>", 5, "<H<T1xa></<T1x1><T2x2X>>>"},
      {"<H<T1xa></<T1x1><T1x2>>>", 6, "<H<T1xa></<T1x1><T1x2>><T1xX>>"},
      // Brackets: before the bracket, inside at the content's start and end.
      {"<(<T2xbc>>", 0, "<H<T1xX><(<T2xbc>>>"},
      {"<(<T2xbc>>", 1, "<(<T3xXbc>>"},
      {"<(<T2xbc>>", 3, "<(<T3xbcX>>"},
      // A bracket read without content: the inserted tree becomes its content.
      {"<(>", 1, "<(<T1xX>>"},
      // A script node has no stop before its base: its first position is in the base.
      {"<H<T1xa><+<T1xx><T1x2>>>", 1, "<H<T1xa><+<T2xXx><T1x2>>>"},
      {"<H<T1xa><+<T1xx><T1x2>>>", 2, "<H<T1xa><+<T2xxX><T1x2>>>"},
      {"<H<T1xa><+<T1xx><T1x2>>>", 3, "<H<T1xa><+<T1xx><T2xX2>>>"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.mfs << " at " << c.position);
    Root root(Edited(c.mfs));
    ASSERT_TRUE(InsertMfsTreeAt(&root.node, c.position, State(), ParseOk("<T1xX>").release(), true));
    EXPECT_EQ(PrintUtf8(root.node), c.tree);
    EXPECT_TRUE(LinksAgree(root.node));
  }
}

TEST_F(MfsRangeInsert, WithoutLayoutOnlyThePositionsAreCounted) {
  Root root(Edited("<T3xabc>"));
  ASSERT_TRUE(InsertMfsTreeAt(&root.node, 1, State(), ParseOk("<T2xXY>").release(), false));
  EXPECT_EQ(PrintUtf8(root.node), "<T5xaXYbc>");
  EXPECT_EQ(root.node->positions, 5);
  EXPECT_NE(root.node->dirty, kMfsClean);  // still to be measured
  EXPECT_EQ(root.node->width, 21);         // the old box
  LayoutMfsTree(root.node, State());
  EXPECT_EQ(root.node->width, 35);
}

TEST_F(MfsRangeInsert, IntoNoTreeTheInsertedTreeIsTheTree) {
  Root root;
  ASSERT_TRUE(InsertMfsTreeAt(&root.node, 3, State(), ParseOk("<H<T1xa><T1xb>>").release(), true));
  EXPECT_EQ(PrintUtf8(root.node), "<T2xab>");
  EXPECT_EQ(root.node->dirty, kMfsClean);
  EXPECT_FALSE(InsertMfsTreeAt(&root.node, 0, State(), nullptr, true));
}

TEST_F(MfsRangeInsert, WithoutMemoryTheInsertedTreeIsFreedAndTheTreeKept) {
  Root root(Edited("<H<T3xabc><!71>>"));
  MfsNode* insert = ParseOk("<T1xX>").release();
  const long live = detail::MfsLiveNodeCount();
  detail::SetMfsAllocationBudget(0);
  // Inside the text: the cut needs a row and a text.
  EXPECT_FALSE(InsertMfsTreeAt(&root.node, 1, State(), insert, true));
  detail::SetMfsAllocationBudget(-1);
  EXPECT_EQ(detail::MfsLiveNodeCount(), live - 1);  // the inserted text is gone
  EXPECT_EQ(PrintUtf8(root.node), "<H<T3xabc><!71>>");
  EXPECT_TRUE(LinksAgree(root.node));
  // Next to a node in a row nothing has to be made, so it cannot fail.
  MfsNode* symbol = ParseOk("<!B0>").release();
  detail::SetMfsAllocationBudget(0);
  EXPECT_TRUE(InsertMfsTreeAt(&root.node, 3, State(), symbol, true));
  detail::SetMfsAllocationBudget(-1);
  EXPECT_EQ(PrintUtf8(root.node), "<H<T3xabc><!B0><!71>>");
}

}  // namespace
}  // namespace vgp
