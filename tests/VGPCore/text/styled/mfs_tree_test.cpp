// Styled-text trees: the class table, dirty marks, appending, wrapping, cloning, node rectangles and last leaves.

#include <gtest/gtest.h>

#include "VGPCore/text/styled/mfs_choice_node.h"
#include "VGPCore/text/styled/mfs_column.h"
#include "VGPCore/text/styled/mfs_layout.h"
#include "VGPCore/text/styled/mfs_text_node.h"
#include "mfs_range_edit_support.h"
#include "mfs_test_support.h"

namespace vgp {
namespace {

using testing::MfsTest;
using testing::ParseOk;
using testing::PrintUtf8;
using testing::Tree;

// Exercises the node class table and the trees built from it, mostly by parsing MFS text, changing
// links and printing the result back. An edit marks the touched node as dirty itself and its
// ancestors as dirty below, and node rectangles are refused while such marks stand. A Tree frees
// its root with everything linked under it, while a node taken out of a tree belongs to the test
// again. The tree tests compare the count of live nodes before and after, so a node that is
// neither linked nor freed fails the test.
TEST(MfsClassTable, LettersFlagsAndSharedOperations) {
  // The position in the string is the class number, so the order matters. The letter 0 stands at
  // both 13 and 17, so a letter alone does not identify a class.
  const char letters[] = "HV([{|RT/S+!-0%?F0";
  for (int i = 0; i < kMfsClassCount; ++i) EXPECT_EQ(kMfsNodeClasses[i].letter, letters[i]) << i;
  const uint32_t rowFlags = kMfsLineContainer | kMfsInline | kMfsStyleWrapper;
  EXPECT_EQ(kMfsNodeClasses[kMfsRow].flags, rowFlags);
  EXPECT_EQ(kMfsNodeClasses[kMfsStyleNode].flags, rowFlags);
  EXPECT_EQ(kMfsNodeClasses[kMfsColumn].flags, kMfsLineContainer);
  EXPECT_EQ(kMfsNodeClasses[kMfsText].flags, kMfsInline);
  EXPECT_EQ(kMfsNodeClasses[kMfsSymbol].flags, kMfsInline);
  // The numbers left out, 0, 1, 7, 9 and 11, are the row, column, text, style and symbol classes
  // checked above.
  for (int i : {2, 3, 4, 5, 6, 8, 10, 12, 13, 14, 15, 16, 17}) EXPECT_EQ(kMfsNodeClasses[i].flags, 0u) << i;
  for (int i = 0; i < kMfsClassCount; ++i) EXPECT_EQ(kMfsNodeClasses[i].selfLayout, i == kMfsColumn ? 1 : 0) << i;

  // Brackets share everything but their empty forms; scripts all but plain text
  // and empty forms; empty and envelope nodes lay out as text.
  for (int i = kMfsSquareBracket; i <= kMfsRadical; ++i) {
    // The loop relies on the bracket kinds being numbered in one run after the round bracket; a
    // class inserted among them would be held to the same rules.
    EXPECT_EQ(kMfsNodeClasses[i].childOffset, kMfsNodeClasses[kMfsRoundBracket].childOffset);
    EXPECT_NE(kMfsNodeClasses[i].createEmpty, kMfsNodeClasses[kMfsRoundBracket].createEmpty);
  }
  EXPECT_EQ(kMfsNodeClasses[kMfsSubscript].childOffset, kMfsNodeClasses[kMfsSuperscript].childOffset);
  EXPECT_NE(kMfsNodeClasses[kMfsSubscript].plainText, kMfsNodeClasses[kMfsSuperscript].plainText);
  for (int i : {kMfsEmpty, kMfsLegacy}) {
    EXPECT_EQ(kMfsNodeClasses[i].measure, kMfsNodeClasses[kMfsText].measure);
    EXPECT_EQ(kMfsNodeClasses[i].hitTest, kMfsNodeClasses[kMfsText].hitTest);
  }
  EXPECT_NE(kMfsNodeClasses[kMfsEmpty].parse, kMfsNodeClasses[kMfsLegacy].parse);
  // The placeholder only parses; no node is ever made of it.
  EXPECT_EQ(kMfsNodeClasses[kMfsPlaceholder].instanceSize, 0u);
  EXPECT_NE(kMfsNodeClasses[kMfsPlaceholder].parse, nullptr);
  EXPECT_EQ(CreateMfsNode(kMfsPlaceholder, nullptr, 0), nullptr);
  // The first number past the table and the last one before it both give null rather than a node.
  EXPECT_EQ(CreateMfsNode(kMfsClassCount, nullptr, 0), nullptr);
  EXPECT_EQ(CreateMfsNode(-1, nullptr, 0), nullptr);
}

TEST(MfsClassTable, BracketCharacters) {
  struct Case {
    int type;
    char16_t open, close;
  } cases[] = {{kMfsRoundBracket, u'(', u')'},
               {kMfsSquareBracket, u'[', u']'},
               {kMfsCurlyBracket, u'{', u'}'},
               {kMfsBars, u'|', u'|'},
               {kMfsRadical, u'(', u')'}};
  for (const auto& c : cases) {
    // No case expects 0, so an output left unwritten fails.
    char16_t open = 0, close = 0;
    BracketCharacters(c.type, &open, &close);
    EXPECT_EQ(open, c.open);
    EXPECT_EQ(close, c.close);
  }
}

// Adds nothing to MfsTest but a suite name; the leak check and the reset of the allocation budget
// come from there.
class MfsTreeOps : public MfsTest {};

TEST_F(MfsTreeOps, CreatingMarksDirtyUpwardAndChanged) {
  Tree root(CreateMfsNode(kMfsRow, nullptr, 7));
  ASSERT_TRUE(root);
  EXPECT_EQ(root->userValue, 7);
  EXPECT_EQ(root->dirty, kMfsDirtySelf);
  EXPECT_EQ(root->changed, 1);
  // Cleared by hand so that the marks checked below can only come from the nodes created next.
  root->dirty = kMfsClean;
  root->changed = 0;
  MfsNode* style = CreateMfsNode(kMfsStyleNode, root.get(), 0);
  MfsNode* text = CreateTextNode(style, u"ab");
  ASSERT_TRUE(text);
  EXPECT_EQ(text->parent, style);
  EXPECT_EQ(style->parent, root.get());
  EXPECT_EQ(text->dirty, kMfsDirtySelf);
  EXPECT_EQ(style->dirty, kMfsDirtySelf);  // made dirty itself
  // Gaining a child leaves the parent dirty below only, whereas freeing a child marks the parent
  // itself.
  EXPECT_EQ(root->dirty, kMfsDirtyBelow);
  EXPECT_EQ(root->changed, 1);
}

TEST_F(MfsTreeOps, MarkingStopsAtTheFirstMarkedAncestor) {
  Tree root = ParseOk("<H<S<H<T1xa>>>>");
  MfsNode* style = root->firstChild;
  MfsNode* inner = style->firstChild;
  MfsNode* text = inner->firstChild;
  for (MfsNode* n : {root.get(), style, inner, text}) n->dirty = kMfsClean;
  // A marked ancestor normally implies marks all the way up, which is why the walk may stop there.
  // The root is left clean here, against that rule, to make the stop visible.
  style->dirty = kMfsDirtyBelow;
  EXPECT_EQ(MarkMfsNodeDirty(text), style);
  EXPECT_EQ(text->dirty, kMfsDirtySelf);
  EXPECT_EQ(inner->dirty, kMfsDirtyBelow);
  EXPECT_EQ(root->dirty, kMfsClean);  // marking stopped at the style node
  // A node already marked itself changes nothing.
  EXPECT_EQ(MarkMfsNodeDirty(text), nullptr);
}

TEST_F(MfsTreeOps, FreeingAChildMarksTheParentAndUnlinks) {
  Tree root = ParseOk("<H<T1xa><T1xb><T1xc>>");
  MfsNode* middle = root->firstChild->next;
  root->dirty = kMfsClean;
  root->changed = 0;
  // Freeing unlinks the node from its parent's chain first, so no separate detach is needed.
  FreeMfsNode(middle);
  EXPECT_EQ(PrintUtf8(root.get()), "<H<T1xa><T1xc>>");
  EXPECT_EQ(root->dirty, kMfsDirtySelf);
  EXPECT_EQ(root->changed, 1);
  // With the first child gone, the parent's own pointer has to move on to the next one.
  FreeMfsNode(root->firstChild);
  EXPECT_EQ(PrintUtf8(root.get()), "<H<T1xc>>");
}

TEST_F(MfsTreeOps, AppendGrowsARootFromNothing) {
  MfsNode* first = CreateMfsNode(kMfsRow, nullptr, 0);
  // With nothing to append to, the node itself comes back as the root.
  EXPECT_EQ(AppendMfsSibling(nullptr, first), first);
  EXPECT_EQ(first->parent, nullptr);
  EXPECT_EQ(first->next, nullptr);
  MfsNode* a = CreateTextNode(nullptr, u"a");
  MfsNode* b = CreateTextNode(nullptr, u"b");
  // The root is a row, so the text goes inside it as a child and the same root is returned.
  EXPECT_EQ(AppendMfsSibling(first, a), first);
  AppendMfsSibling(first, b);
  Tree root(first);
  EXPECT_EQ(PrintUtf8(root.get()), "<H<T1xa><T1xb>>");
}

TEST_F(MfsTreeOps, WrapReplaceAndUnwrap) {
  Tree root = ParseOk("<H<T1xa><T1xb><T1xc>>");
  MfsNode* b = root->firstChild->next;
  MfsNode* style = CreateMfsNode(kMfsStyleNode, nullptr, 0);
  static_cast<MfsStyleNode*>(style)->style[kStyleWeight] = 2;
  WrapMfsNode(b, style);
  EXPECT_EQ(PrintUtf8(root.get()), "<H<T1xa><SW2<T1xb>><T1xc>>");
  // The wrapper takes over the link to the next sibling; had b kept it, "c" would hang inside the
  // style as well.
  EXPECT_EQ(b->next, nullptr);
  EXPECT_EQ(style->dirty, kMfsDirtySelf);
  EXPECT_EQ(b->dirty, kMfsDirtySelf);

  // Unwrapping also frees the wrapper, so style must not be used after this call.
  UnwrapMfsNode(style);
  EXPECT_EQ(PrintUtf8(root.get()), "<H<T1xa><T1xb><T1xc>>");
  EXPECT_EQ(b->parent, root.get());

  MfsNode* d = CreateTextNode(nullptr, u"d");
  // The tree takes d over, while b comes back unlinked but alive and has to be freed by the
  // caller.
  ReplaceMfsChild(b, d, root.get());
  EXPECT_EQ(PrintUtf8(root.get()), "<H<T1xa><T1xd><T1xc>>");
  EXPECT_EQ(b->parent, nullptr);
  EXPECT_EQ(b->next, nullptr);
  FreeMfsNode(b);

  // A null replacement just closes the gap; d is again the caller's to free.
  ReplaceMfsChild(d, nullptr, root.get());
  EXPECT_EQ(PrintUtf8(root.get()), "<H<T1xa><T1xc>>");
  FreeMfsNode(d);

  // Unwrapping a node without children closes its place.
  MfsNode* empty = CreateMfsNode(kMfsRow, nullptr, 0);
  InsertMfsChildAfter(root.get(), root->firstChild, empty);
  EXPECT_EQ(PrintUtf8(root.get()), "<H<T1xa><H><T1xc>>");
  UnwrapMfsNode(empty);
  EXPECT_EQ(PrintUtf8(root.get()), "<H<T1xa><T1xc>>");
}

// Appending reads the kept end of the chain instead of walking it, so every
// operation that links or unlinks must keep that end: at the first, a middle
// and the last child alike.
TEST_F(MfsTreeOps, EveryLinkOperationKeepsTheChainEnd) {
  using Op = void (*)(MfsNode * root, MfsNode * child);
  // The operations capture nothing, so they convert to plain function pointers, and each gets a
  // fresh tree for every position.
  struct Case {
    const char* name;
    Op op;
    const char* result;  // printed, for the child at index 0, 1 and 2 of "abc"
  } cases[] = {
      {"free", [](MfsNode*, MfsNode* c) { FreeMfsNode(c); }, "<H<T1xb><T1xc>>|<H<T1xa><T1xc>>|<H<T1xa><T1xb>>"},
      {"remove",
       [](MfsNode* root, MfsNode* c) {
         ReplaceMfsChild(c, nullptr, root);
         FreeMfsNode(c);
       },
       "<H<T1xb><T1xc>>|<H<T1xa><T1xc>>|<H<T1xa><T1xb>>"},
      {"replace",
       [](MfsNode* root, MfsNode* c) {
         ReplaceMfsChild(c, CreateTextNode(nullptr, u"z"), root);
         FreeMfsNode(c);
       },
       "<H<T1xz><T1xb><T1xc>>|<H<T1xa><T1xz><T1xc>>|<H<T1xa><T1xb><T1xz>>"},
      {"wrap", [](MfsNode*, MfsNode* c) { WrapMfsNode(c, CreateMfsNode(kMfsRow, nullptr, 0)); },
       "<H<H<T1xa>><T1xb><T1xc>>|<H<T1xa><H<T1xb>><T1xc>>|<H<T1xa><T1xb><H<T1xc>>>"},
      {"insert after", [](MfsNode* root, MfsNode* c) { InsertMfsChildAfter(root, c, CreateTextNode(nullptr, u"z")); },
       "<H<T1xa><T1xz><T1xb><T1xc>>|<H<T1xa><T1xb><T1xz><T1xc>>|<H<T1xa><T1xb><T1xc><T1xz>>"},
      {"unwrap into two",
       [](MfsNode*, MfsNode* c) {
         // The row holds c and then z when it is unwrapped, so two nodes take the place of one. At
         // the last position the kept end must become z, not c.
         MfsNode* row = CreateMfsNode(kMfsRow, nullptr, 0);
         WrapMfsNode(c, row);
         CreateTextNode(row, u"z");
         UnwrapMfsNode(row);
       },
       "<H<T1xa><T1xz><T1xb><T1xc>>|<H<T1xa><T1xb><T1xz><T1xc>>|<H<T1xa><T1xb><T1xc><T1xz>>"},
      {"unwrap empty",
       [](MfsNode*, MfsNode* c) {
         // The row is emptied before unwrapping, so at the last position the kept end must fall
         // back to the previous sibling.
         MfsNode* row = CreateMfsNode(kMfsRow, nullptr, 0);
         WrapMfsNode(c, row);
         DetachMfsNode(c);
         FreeMfsNode(c);
         UnwrapMfsNode(row);
       },
       "<H<T1xb><T1xc>>|<H<T1xa><T1xc>>|<H<T1xa><T1xb>>"},
  };
  for (const auto& c : cases) {
    std::string printed;
    for (int index = 0; index < 3; ++index) {
      Tree root = ParseOk("<H<T1xa><T1xb><T1xc>>");
      MfsNode* child = root->firstChild;
      for (int i = 0; i < index; ++i) child = child->next;
      c.op(root.get(), child);
      EXPECT_TRUE(testing::LinksAgree(root.get())) << c.name << " at " << index;
      // Appending afterwards lands at the true end.
      CreateTextNode(root.get(), u"e");
      EXPECT_TRUE(testing::LinksAgree(root.get())) << c.name << " at " << index;
      std::string text = PrintUtf8(root.get());
      // The appended text is 6 characters long and sits before the row's closing bracket. In
      // "<H<T1xb><T1xc><T1xe>>", 21 characters long, the cut starts at 14 and leaves
      // "<H<T1xb><T1xc>>". If the node landed elsewhere, the wrong characters go and the
      // comparison fails.
      text.erase(text.size() - 1 - 6, 6);  // the appended "<T1xe>"
      printed += (index ? "|" : "") + text;
    }
    EXPECT_EQ(printed, c.result) << c.name;
  }
  // Normalising rebuilds chains: merged texts and dropped empties keep the end.
  Tree root = ParseOk("<H<T1xa><0><T1xb><H<T1xc><T1xd>><0>>");
  root->changed = 1;
  // Ownership is released for the call and taken up again from the result, so a changed root is
  // neither leaked nor freed twice.
  MfsNode* normal = NormalizeMfsTree(root.release(), nullptr);
  root.reset(normal);
  EXPECT_TRUE(testing::LinksAgree(root.get()));
}

TEST_F(MfsTreeOps, CloneCopiesDataAndUserValues) {
  Tree source = ParseOk("<VR<H<SW2#18<T3xabc>>><H<!71><?2x5<T1xa><T1xb>>>>");
  source->firstChild->firstChild->userValue = 0x00020001;  // a reference tag
  auto* column = static_cast<MfsColumnNode*>(source.get());
  // Width and marker are set in code rather than parsed, and are read back from the copy directly
  // below.
  column->wrapWidth = 100;
  SetColumnMarker(column, 0, u' ');
  Tree copy(CloneMfsTree(source.get()));
  ASSERT_TRUE(copy);
  EXPECT_EQ(PrintUtf8(copy.get()), PrintUtf8(source.get()));
  EXPECT_EQ(copy->firstChild->firstChild->userValue, 0x00020001);
  EXPECT_EQ(static_cast<MfsColumnNode*>(copy.get())->wrapWidth, 100);
  EXPECT_EQ(ColumnMarker(static_cast<MfsColumnNode*>(copy.get()), 0), u' ');
  // The copy shares nothing with the source.
  EXPECT_NE(MfsNodeText(copy->firstChild->firstChild->firstChild).data(),
            MfsNodeText(source->firstChild->firstChild->firstChild).data());
  // The items of a choice hang off the choice node itself, so they need copying apart from the
  // ordinary child chain.
  EXPECT_NE(CurrentChoiceItem(copy->firstChild->next->firstChild->next),
            CurrentChoiceItem(source->firstChild->next->firstChild->next));
}

TEST_F(MfsTreeOps, AFailedCloneLeavesNothingBehind) {
  Tree source = ParseOk("<H<T1xa><S#18<T1xb>><?1<H<T1xc><T1xd>>>>");
  int failures = 0;
  // Raising the budget by one each round moves the point of failure through the clone, so the
  // cleanup is tried with different amounts already built.
  for (long budget = 0; budget < 40; ++budget) {
    const long before = detail::MfsLiveNodeCount();
    detail::SetMfsAllocationBudget(budget);
    MfsNode* copy = CloneMfsTree(source.get());
    // The limit is lifted before the checks, which must not run under it.
    detail::SetMfsAllocationBudget(-1);
    if (!copy) {
      ++failures;
      EXPECT_EQ(detail::MfsLiveNodeCount(), before) << "budget " << budget;
    } else {
      EXPECT_EQ(PrintUtf8(copy), PrintUtf8(source.get()));
      FreeMfsNode(copy);
    }
  }
  // Guards against a budget without effect, where every clone would succeed and no cleanup would
  // be tested.
  EXPECT_GT(failures, 5);
}

TEST_F(MfsTreeOps, NodeRectIsRelativeToTheRootAndRefusesStaleLayout) {
  testing::RecordingPort port;
  TextDrawState state;
  state.port = &port;
  Tree root = ParseOk("<H<T2xab><S#18<T3xcde>>>");
  Rect16 rect;
  // No layout has run yet, so there is no position to report.
  EXPECT_FALSE(GetMfsNodeRect(&rect, root->firstChild->next->firstChild));
  LayoutMfsTree(root.get(), state);
  ASSERT_TRUE(GetMfsNodeRect(&rect, root->firstChild->next->firstChild));
  // Characters are 7 wide, so "ab" ends at 14 and "cde" at 14 + 21 = 35. Vertically the box runs
  // from the ascent, 10 above the baseline, to the descent, 3 below it.
  EXPECT_EQ(rect, (Rect16{14, -10, 35, 3}));
  MarkMfsNodeDirty(root->firstChild);
  // The style node itself carries no mark; the one its sibling left on the root is enough to
  // refuse.
  EXPECT_FALSE(GetMfsNodeRect(&rect, root->firstChild->next));
}

TEST_F(MfsTreeOps, LastLeaves) {
  Tree root = ParseOk("<VL<H<T1xa>><H<T1xb></<T1x1><T1x2>>>>");
  // This search goes down into the fraction and ends at its denominator, while the line leaf below
  // stops at the fraction as a whole.
  EXPECT_EQ(MfsNodeText(LastMfsLeaf(root.get())), u"2");
  EXPECT_EQ(LastLineLeaf(root.get())->type, kMfsFraction);
}

}  // namespace
}  // namespace vgp
