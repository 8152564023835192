// Creating objects: parents, defaults, reuse of an equal object, out-of-memory, category lists and the order index.

#include "VGPCore/construction/graph/object_creation.h"

#include <gtest/gtest.h>

#include "VGPCore/construction/construction_fixture.h"
#include "VGPCore/construction/graph/object_visibility.h"
#include "VGPCore/construction/graph/recompute.h"
#include "VGPCore/construction/heap_failure.h"
#include "VGPCore/construction/sketch/construction_order.h"
#include "VGPCore/construction/sketch/selection.h"

namespace vgp {
namespace {

using testing::ConstructionTest;
using testing::ParentList;
using testing::TestPointKind;

// Creates objects on the fixture's sketch and checks the places that tie them together: the
// construction order, the category ring, the parents' children lists and the undo history.
// FreePoint makes objects without parents, while Midpoint and CreateConstrainedObject can make
// ones that depend on others. Creations that fail are compared with a snapshot taken just before
// the call, and the last test rewires parent and child links by hand to see the order repaired.
TEST_F(ConstructionTest, AFreePointIsLinkedFiledAndRecorded) {
  GObj* p = FreePoint(10, 20);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->constraint, 0);
  EXPECT_EQ(p->kind, 1);
  EXPECT_EQ(p->genus, 4);
  EXPECT_EQ(Order(), std::vector<GObj*>{p});
  EXPECT_EQ(sketch_->categoryLists[11], p);
  EXPECT_EQ(UndoDepth(), 1u);
  EXPECT_EQ(TestPointKind::initCalls, 1);
  // The kind's own colour class gives the sketch's colour 0.
  EXPECT_EQ(p->color, sketch_->preferences.colorScheme[0]);
}

TEST_F(ConstructionTest, TheSameMidpointTwiceAnswersTheFirstAndShowsItWhenHidden) {
  GObj* a = FreePoint(0, 0);
  GObj* b = FreePoint(10, 20);
  // Starts at a value that no outcome here uses, so a call that leaves the flags unwritten fails
  // the checks.
  uint16_t flags = 99;
  GObj* m = Midpoint(a, b, &flags);
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(flags, kCreatedNew);
  EXPECT_EQ(X(m), 5.0);
  EXPECT_EQ(Y(m), 10.0);
  const size_t depth = UndoDepth();
  const int inits = TestPointKind::initCalls;

  EXPECT_EQ(Midpoint(a, b, &flags), m);
  EXPECT_EQ(flags, kReusedVisible);
  EXPECT_EQ(UndoDepth(), depth) << "a reused visible object leaves no undo step";
  EXPECT_EQ(TestPointKind::initCalls, inits);
  EXPECT_EQ(Order().size(), 3u);

  SetObjectHidden(m, kObjectHiddenByUser, true);
  EXPECT_EQ(sketch_->hiddenCount, 1);
  EXPECT_EQ(Midpoint(a, b, &flags), m);
  EXPECT_EQ(flags, 3);
  EXPECT_EQ(m->visibility, kObjectShown);
  EXPECT_EQ(sketch_->hiddenCount, 0);
  // Two steps on top of the saved depth: the recorded hide above, and the reuse that showed m
  // again. The undo below takes back only the second.
  EXPECT_EQ(UndoDepth(), depth + 2);
  // Undoing the reuse hides the midpoint again.
  EXPECT_EQ(UndoOrRedo(true), 0);
  EXPECT_EQ(m->visibility, kObjectHiddenByUser);
  EXPECT_EQ(sketch_->hiddenCount, 1);
}

TEST_F(ConstructionTest, EmptyParentsMakeAFreeObjectAndARefusedInitLeavesNothing) {
  GObj* p = FreePoint(1, 1);
  uint16_t flags = 99;
  // A null parent list drops the constraint to 0, although row 1 was asked for; the genus is 11,
  // not the 4 of a FreePoint.
  GObj* free = CreateConstrainedObject(0, ConstraintRow{1}, 0, nullptr, 0, true, false, &flags);
  ASSERT_NE(free, nullptr);
  EXPECT_EQ(free->constraint, 0);
  EXPECT_EQ(free->genus, 11);
  const auto order = Order();
  TestPointKind::refuseInit = true;
  EXPECT_EQ(CreateConstrainedObject(0, ConstraintRow{1}, ParentList({p, free}), nullptr, 0, true, true, &flags),
            nullptr);
  TestPointKind::refuseInit = false;
  EXPECT_EQ(Order(), order);
  // The refused object had p as a parent, so a child link left in p would point to an object that
  // was never finished.
  EXPECT_EQ(PointerList_Count(p->children), 0u);
}

TEST_F(ConstructionTest, OpacityIsKeptWithinItsRange) {
  GObj* p = FreePoint(0, 0);
  EXPECT_TRUE(SetObjectOpacity(p, 0.05));
  EXPECT_FLOAT_EQ(p->opacity, 0.1f);
  EXPECT_TRUE(SetObjectOpacity(p, 1.5));
  EXPECT_FLOAT_EQ(p->opacity, 1.0f);
  // Clamping 1.5 already stored 1.0, so setting 1.0 changes nothing and the answer is false.
  EXPECT_FALSE(SetObjectOpacity(p, 1.0));
}

TEST_F(ConstructionTest, CreationThatRunsOutOfMemoryLeavesTheSketchAsItWas) {
  GObj* a = FreePoint(0, 0);
  GObj* b = FreePoint(4, 4);
  Selection_Add(a);
  const auto order = Order();
  const size_t depth = UndoDepth();
  const int failures = testing::SweepHeapFailures([&](int64_t) {
    // Counted before the parent list is allocated, so the comparison after a failure also proves
    // that the failed creation freed the list it was handed.
    const int64_t blocks = CoreLiveBlocks();
    ListHandle parents = ParentList({a, b});
    // Here the list itself could not be allocated, so no creation was tried.
    if (!parents) return;
    uint16_t flags = 99;
    GObj* m = CreateConstrainedObject(0, ConstraintRow{1}, parents, nullptr, 0, true, true, &flags);
    if (m) {
      ASSERT_EQ(UndoOrRedo(true), 0);  // the creation goes again, into the redo list
      // Undoing a creation selects its parents, so the selection is set back to a alone for the
      // next round.
      Selection_Clear();
      Selection_Add(a);
      return;
    }
    EXPECT_EQ(Order(), order);
    EXPECT_EQ(UndoDepth(), depth);
    EXPECT_EQ(PointerList_Count(a->children), 0u);
    EXPECT_EQ(PointerList_Count(b->children), 0u);
    EXPECT_EQ(CoreLiveBlocks(), blocks);
  });
  AllocateMemoryReserves();
  EXPECT_GE(failures, 2);
}

TEST_F(ConstructionTest, CategoryListsKeepFreePointsBehindConstructedOnes) {
  GObj* a = FreePoint(0, 0);
  GObj* b = FreePoint(1, 1);
  GObj* m = Midpoint(a, b);
  // Constructed points go first, free points stay at the end in creation order.
  GObj* first = sketch_->categoryLists[11];
  EXPECT_EQ(first, m);
  EXPECT_EQ(first->nextInCategory, a);
  EXPECT_EQ(a->nextInCategory, b);
  // The list is a ring: the last object links back to the head, not to null.
  EXPECT_EQ(b->nextInCategory, m);
  EXPECT_EQ(m->previousInCategory, b);
  RemoveFromCategoryList(a);
  EXPECT_EQ(m->nextInCategory, b);
  EXPECT_EQ(a->nextInCategory, kNoLink);
  // A free point goes in at the end, not at its old place: m, a, b becomes m, b, a.
  InsertIntoCategoryList(a);
  EXPECT_EQ(b->nextInCategory, a);
}

TEST_F(ConstructionTest, ATraversalLeavesTheConstructionIndexForTheMoveBehindTheParents) {
  GObj* a = FreePoint(0, 0);
  GObj* b = FreePoint(2, 2);
  GObj* m = Midpoint(a, b);
  NumberObjects(sketch_);
  EXPECT_EQ(m->constructionIndex, 2);
  RecomputeDependents(a);
  EXPECT_EQ(a->constructionIndex, 0);
  EXPECT_EQ(b->constructionIndex, 1);
  EXPECT_EQ(m->constructionIndex, 2);
  // Make the midpoint come before one of its parents, as re-parenting can,
  // then move it behind them: its own child follows it.
  GObj* n = Midpoint(m, a);
  GObj* c = FreePoint(9, 9);
  // A link is stored on both sides, so the parent's children list has to change together with m's
  // parents.
  PointerList_Remove(m->parents, b, true);
  PointerList_Remove(b->children, m, false);
  PointerList_Append(&m->parents, c);
  PointerList_Append(&c->children, m);
  EXPECT_EQ(Order(), (std::vector<GObj*>{a, b, m, n, c}));
  RecomputeDependents(c);  // a traversal between the change and the move
  MoveAfterParents(m);
  EXPECT_EQ(Order(), (std::vector<GObj*>{a, b, c, m, n}));
  // The move renumbers as well: with c now at 2, m goes from 2 to 3 and n to 4 without another
  // NumberObjects.
  EXPECT_EQ(m->constructionIndex, 3);
  EXPECT_EQ(n->constructionIndex, 4);
}

}  // namespace
}  // namespace vgp
