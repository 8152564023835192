// Hot-text links: wrapping a part, binding after layout, finding under the
// pointer, showing their state, and running out of memory.

#include <gtest/gtest.h>

#include "../styled/mfs_test_support.h"
#include "VGPCore/text/hotlinks/hot_link.h"
#include "VGPCore/text/styled/frame_control_glyph.h"
#include "VGPCore/text/styled/mfs_choice_node.h"
#include "VGPCore/text/styled/mfs_layout.h"
#include "VGPCore/text/styled/mfs_memory.h"

namespace vgp {
namespace {

using testing::MfsPortTest;
using testing::ParseOk;
using testing::Tree;

// Wraps parts of a parsed caption in hot links and checks the tree, the list of links and the
// answers to a point under the pointer. AddHotLink puts a reference node in the part's place and
// adds a link to the front of the list. The tree is then laid out and ResolveHotLinks matches the
// list with it, after which FindHotLinkAt can be asked. The list and the tree are owned apart:
// links belongs to the fixture, the nodes to each test's Tree.
class HotLinkTest : public MfsPortTest {
 protected:
  // The trees are locals of the test bodies and are gone by now, so FreeHotLinks must manage
  // without touching the nodes its links refer to.
  void TearDown() override {
    FreeHotLinks(&links);
    MfsPortTest::TearDown();
  }
  // Counts from 0 and gives null when the row has fewer children.
  MfsNode* Child(MfsNode* row, int i) {
    MfsNode* n = row->firstChild;
    while (i-- > 0 && n) n = n->next;
    return n;
  }
  const MfsStyle& LinkStyle(const HotLink* link) {
    // The cast holds because AddHotLink makes a style node the current item of the reference node,
    // with the wrapped part below it.
    return static_cast<const MfsStyleNode*>(CurrentChoiceItem(link->reference))->style;
  }
  HotLink* links = nullptr;
  int object1 = 0;
  int object2 = 0;
  // The address of an int stands for an object. That works as long as the pointer is merely stored
  // and compared, never read through.
  GObj* ObjectA() { return reinterpret_cast<GObj*>(&object1); }
  GObj* ObjectB() { return reinterpret_cast<GObj*>(&object2); }
};

TEST_F(HotLinkTest, WrapsThePartInItsPlaceAndShowsItBlueAndPlain) {
  Tree tree = ParseOk("<H<T'ab'><T'cd'><T'ef'>>");
  MfsNode* part = Child(tree.get(), 1);
  MfsNode* slot = part;
  // The slot goes in holding the part and comes back holding the reference node, so the part is
  // kept in a variable of its own for the checks below.
  ASSERT_TRUE(AddHotLink(&links, &slot, false, kHotLinkObjectName, ObjectA()));
  ASSERT_NE(links, nullptr);
  EXPECT_EQ(slot, links->reference);
  EXPECT_EQ(Child(tree.get(), 1), slot) << "the reference node takes the part's place";
  EXPECT_EQ(slot->type, kMfsChoice);
  MfsNode* style = CurrentChoiceItem(slot);
  ASSERT_NE(style, nullptr);
  EXPECT_EQ(style->firstChild, part);
  EXPECT_EQ(LinkStyle(links)[kStyleBlue], 256);
  EXPECT_EQ(LinkStyle(links)[kStyleRed], 1);
  EXPECT_EQ(LinkStyle(links)[kStyleUnderline], 1);
  EXPECT_EQ(links->kind, kHotLinkObjectName);
  EXPECT_EQ(links->object, ObjectA());
  EXPECT_EQ(Child(tree.get(), 2)->type, kMfsText) << "the rest of the row stays";
}

TEST_F(HotLinkTest, FindsTheLinkUnderThePointOnlyInsideItsNode) {
  // Each character is 7 wide, ascent 10, descent 3: "ab" spans 0-14, the
  // linked "cd" 14-28, "ef" 28-42.
  Tree tree = ParseOk("<H<T'ab'><T'cd'><T'ef'>>");
  MfsNode* slot = Child(tree.get(), 1);
  ASSERT_TRUE(AddHotLink(&links, &slot, false, kHotLinkObjectName, ObjectA()));
  // The layout has to come before resolving and finding, because the answers depend on the widths
  // and heights it gives the nodes.
  LayoutMfsTree(tree.get(), State());
  ResolveHotLinks(tree.get(), &links);
  ASSERT_EQ(HotLinkCount(links), 1);
  struct Case {
    int x, y;
    bool found;
  } cases[] = {
      {20, 0, true},    {15, -9, true}, {27, 2, true},  // inside "cd"
      {5, 0, false},    {35, 0, false},                 // the unlinked runs
      {20, -11, false}, {20, 4, false},                 // above the ascent, below the descent
      {100, 0, false},  {-3, 0, false},                 // outside every node
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FindHotLinkAt(tree.get(), 0, 0, c.x, c.y, links) != nullptr, c.found) << c.x << "," << c.y;
  }
  // The tree's origin moves the answers with it.
  EXPECT_NE(FindHotLinkAt(tree.get(), 100, 50, 120, 50, links), nullptr);
  // With the origin at 100,50 the linked cd spans 114 to 128, so the point 20,0, which hit it
  // before, now misses.
  EXPECT_EQ(FindHotLinkAt(tree.get(), 100, 50, 20, 0, links), nullptr);
}

TEST_F(HotLinkTest, TwoLinksAreFoundApartAndKeepTheirOrderWhenResolved) {
  Tree tree = ParseOk("<H<T'ab'><T'cd'><T'ef'>>");
  MfsNode* first = Child(tree.get(), 0);
  MfsNode* last = Child(tree.get(), 2);
  ASSERT_TRUE(AddHotLink(&links, &first, false, kHotLinkObjectName, ObjectA()));
  // Wrapping the first part left its neighbours in place, so the pointer to the last one, read
  // earlier, still serves.
  ASSERT_TRUE(AddHotLink(&links, &last, false, kHotLinkSubject, ObjectB()));
  LayoutMfsTree(tree.get(), State());
  ResolveHotLinks(tree.get(), &links);
  ASSERT_EQ(HotLinkCount(links), 2);
  EXPECT_EQ(links->object, ObjectB()) << "the newest link stays first";
  EXPECT_EQ(FindHotLinkAt(tree.get(), 0, 0, 3, 0, links)->object, ObjectA());
  EXPECT_EQ(FindHotLinkAt(tree.get(), 0, 0, 31, 0, links)->object, ObjectB());
}

TEST_F(HotLinkTest, ResolvingDropsLinksWhoseNodeOrAnchorIsGone) {
  Tree tree = ParseOk("<H<T'ab'><H<T'x'><T'cd'>><T'ef'>>");
  MfsNode* plain = Child(tree.get(), 0);
  ASSERT_TRUE(AddHotLink(&links, &plain, false, kHotLinkObjectName, ObjectA()));
  // A link that carries a check box.
  MfsNode* marked = Child(tree.get(), 1);
  MfsNode* box = CreateFrameControlNode(nullptr, 0);
  ASSERT_NE(box, nullptr);
  AppendMfsSibling(marked, box);
  ASSERT_TRUE(AddHotLink(&links, &marked, true, kHotLinkHiddenMarker, ObjectB()));
  // Passing true ties the link to the check box found with the part, and the link then lives no
  // longer than that box.
  EXPECT_EQ(links->anchor, box);
  LayoutMfsTree(tree.get(), State());
  ResolveHotLinks(tree.get(), &links);
  ASSERT_EQ(HotLinkCount(links), 2);

  // The check box goes: its link goes with it; the other stays.
  FreeMfsNode(box);
  ResolveHotLinks(tree.get(), &links);
  ASSERT_EQ(HotLinkCount(links), 1);
  EXPECT_EQ(links->object, ObjectA());

  // The first link's node goes from the tree: the list empties.
  MfsNode* gone = Child(tree.get(), 0);
  // Replacing by null takes the node out of the row without freeing it, so it is freed separately.
  ReplaceMfsChild(gone, nullptr, tree.get());
  FreeMfsNode(gone);
  ResolveHotLinks(tree.get(), &links);
  EXPECT_EQ(links, nullptr);
}

TEST_F(HotLinkTest, HighlightUnderlinesHoverAndPressAndSetsTheAnchorState) {
  // The whole row is the part: it has no parent, so the slot is the row itself.
  Tree tree = ParseOk("<H<T'ab'>>");
  MfsNode* box = CreateFrameControlNode(tree.get(), 0);
  ASSERT_NE(box, nullptr);
  // A frame control holds a kind and a check. Highlighting changes the kind, and the check of 2
  // set here has to survive it.
  SetFrameControlState(box, 0, 2);
  MfsNode* slot = tree.get();
  ASSERT_TRUE(AddHotLink(&links, &slot, true, kHotLinkHiddenMarker, ObjectA()));
  // The reference node is the new root and has the old row inside it. The old owner must let go of
  // the row, or it would be freed twice.
  Tree wrapped(slot);
  (void)tree.release();  // now inside the reference node
  EXPECT_EQ(links->anchor, box);
  struct Case {
    int32_t state;
    const HotLinkColour* colour;
    int16_t underline, red;
    int32_t anchorState;
  } cases[] = {
      {kHotLinkHovered, &kHotLinkNormalColour, 2, 1, 1},
      {kHotLinkPressed, &kHotLinkPressedColour, 2, 256, 2},
      {kHotLinkNormal, &kHotLinkNormalColour, 1, 1, 0},
  };
  for (const Case& c : cases) {
    HotLink_SetHighlight(links, c.state, c.colour);
    EXPECT_EQ(LinkStyle(links)[kStyleUnderline], c.underline) << c.state;
    EXPECT_EQ(LinkStyle(links)[kStyleRed], c.red) << c.state;
    int32_t kind = -1;
    int32_t checked = -1;
    GetFrameControlState(links->anchor, &kind, &checked);
    EXPECT_EQ(kind, c.anchorState) << c.state;
    EXPECT_EQ(checked, 2) << "the check box keeps its check";
    // The style node has to be marked as changed, or the new look would not be taken up.
    EXPECT_NE(CurrentChoiceItem(links->reference)->dirty, kMfsClean);
  }
  // A null template keeps the colour last given.
  HotLink_SetHighlight(links, kHotLinkPressed, &kHotLinkPressedColour);
  HotLink_SetHighlight(links, kHotLinkHovered, nullptr);
  EXPECT_EQ(LinkStyle(links)[kStyleRed], 256);
}

TEST_F(HotLinkTest, OutOfMemoryLeavesTreeAndListAsTheyWere) {
  // Budgets 0, 1 and 2 make the first, second or third allocation fail. Where the budget is
  // enough, the link is added and freed again.
  for (long budget = 0; budget < 3; ++budget) {
    Tree tree = ParseOk("<H<T'ab'><T'cd'>>");
    MfsNode* part = Child(tree.get(), 1);
    MfsNode* slot = part;
    detail::SetMfsAllocationBudget(budget);
    const bool added = AddHotLink(&links, &slot, false, kHotLinkObjectName, ObjectA());
    // The limit is lifted at once, since the next round parses a new tree, which needs memory too.
    detail::SetMfsAllocationBudget(-1);
    if (added) {
      EXPECT_EQ(HotLinkCount(links), 1) << budget;
      FreeHotLinks(&links);
      continue;
    }
    EXPECT_EQ(links, nullptr) << budget;
    EXPECT_EQ(slot, part) << budget;
    EXPECT_EQ(Child(tree.get(), 1), part) << budget;
    EXPECT_EQ(part->parent, tree.get()) << budget;
  }
}

TEST_F(HotLinkTest, FreeingTheLinksLeavesTheCaptionAlone) {
  Tree tree = ParseOk("<H<T'ab'><T'cd'>>");
  MfsNode* a = Child(tree.get(), 0);
  MfsNode* b = Child(tree.get(), 1);
  ASSERT_TRUE(AddHotLink(&links, &a, false, kHotLinkObjectName, ObjectA()));
  ASSERT_TRUE(AddHotLink(&links, &b, false, kHotLinkObjectName, ObjectB()));
  FreeHotLinks(&links);
  EXPECT_EQ(links, nullptr);
  EXPECT_EQ(Child(tree.get(), 0)->type, kMfsChoice) << "the caption keeps its nodes";
  EXPECT_EQ(Child(tree.get(), 1)->type, kMfsChoice);
}

}  // namespace
}  // namespace vgp
