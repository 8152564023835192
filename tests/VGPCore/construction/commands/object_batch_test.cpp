// Object batches and edit lists as one undo step, rolled back on failure; recompute, deletes and the hidden count.

#include "VGPCore/construction/commands/object_batch.h"

#include <gtest/gtest.h>

#include "VGPCore/construction/construction_fixture.h"
#include "VGPCore/construction/graph/object_removal.h"
#include "VGPCore/construction/graph/object_visibility.h"
#include "VGPCore/construction/graph/recompute.h"
#include "VGPCore/construction/heap_failure.h"
#include "VGPCore/construction/sketch/selection.h"

namespace vgp {
namespace {

using testing::ConstructionTest;
using testing::MovePoint;
using testing::ParentList;
using testing::TestPointKind;

// Supplies the objects of a batch. RunObjectBatch gets it as an untyped context pointer, and Make
// turns an index into a midpoint over pairs[index], or fails when the index equals failAt. The
// default of 99 lies past the short lists used here, so no producer fails.
struct Producer {
  std::vector<std::pair<GObj*, GObj*>> pairs;
  size_t failAt = 99;
  static GObj* Make(size_t index, void* context, uint16_t* flags) {
    auto* self = static_cast<Producer*>(context);
    if (index == self->failAt) return nullptr;
    auto [a, b] = self->pairs[index];
    // Undo is off for the single object, since the batch as a whole records the step; flags
    // reports whether the object was made or an existing one was found.
    return CreateConstrainedObject(0, ConstraintRow{1}, ParentList({a, b}), nullptr, 0, true, false, flags);
  }
};

TEST_F(ConstructionTest, RecomputeReachesExactlyTheDependentsInOrderOnce) {
  GObj* a = FreePoint(0, 0);
  GObj* b = FreePoint(10, 0);
  GObj* c = FreePoint(0, 10);
  GObj* m = Midpoint(a, b);
  GObj* other = Midpoint(b, c);
  GObj* n = Midpoint(m, c);
  for (GObj* o : Order()) o->recomputeCount = 0;
  MovePoint(a, 20, 0);
  // The count includes the starting object: a, m and n. The midpoint other hangs on b and c, so it
  // stays untouched.
  EXPECT_EQ(RecomputeDependents(a), 3u);
  EXPECT_EQ(a->recomputeCount, 1);
  EXPECT_EQ(m->recomputeCount, 1);
  EXPECT_EQ(n->recomputeCount, 1);
  EXPECT_EQ(other->recomputeCount, 0);
  EXPECT_EQ(b->recomputeCount, 0);
  // m is halfway between 20 and 10, and n halfway between that 15 and c's 0, which holds only if m
  // was solved before n.
  EXPECT_EQ(X(m), 15.0);
  EXPECT_EQ(X(n), 7.5);
  // A chain of starts: both free points and everything built on them.
  a->workLink = c;
  c->workLink = nullptr;
  GObj* head = a;
  // head goes in by address because the dependents are linked into the same chain. The returned 6
  // is one more than the five objects found on it; b is absent because it depends on neither
  // start.
  EXPECT_EQ(CollectDependents(&head, false), 6u);
  std::vector<GObj*> chain;
  for (GObj* o = head; o; o = o->workLink) chain.push_back(o);
  EXPECT_EQ(chain, (std::vector<GObj*>{a, c, m, other, n}));
  // This form hands back a null-terminated block that the caller frees; keeping it would upset the
  // fixture's block count at teardown.
  GObj** array = CollectDependentsArray(m);
  ASSERT_NE(array, nullptr);
  EXPECT_EQ(array[0], m);
  EXPECT_EQ(array[1], n);
  EXPECT_EQ(array[2], nullptr);
  CoreFree(array);
}

TEST_F(ConstructionTest, UndefinedParentsAndMissingSolversLeaveObjectsUndefined) {
  GObj* a = FreePoint(0, 0);
  GObj* b = FreePoint(10, 0);
  // A circle's solver is not built: the circle exists and is undefined.
  uint16_t flags = 0;
  GObj* circle = CreateConstrainedObject(0, ConstraintRow{3}, ParentList({a, b}), nullptr, 0, true, true, &flags);
  ASSERT_NE(circle, nullptr);
  GObj* m = Midpoint(circle, b);
  GObj* n = Midpoint(m, a);
  GObj* fine = Midpoint(a, b);
  const int calls = TestPointKind::solverCalls;
  EXPECT_EQ(RecomputeDependents(a), 5u);
  EXPECT_EQ(circle->defined, 0);
  EXPECT_EQ(m->defined, 0);
  EXPECT_EQ(n->defined, 0);
  EXPECT_EQ(fine->defined, 1);
  // Only fine has both parents defined: m rests on circle, and n rests on m, so one call is added.
  EXPECT_EQ(TestPointKind::solverCalls, calls + 1) << "no solver runs over an undefined parent";
  char16_t reason[256];
  int32_t position = 0;
  GObj* culprit = nullptr;
  DescribeUndefinedObject(n, reason, 256, &position, &culprit);
  // The nearest undefined parent is named, not the circle at the root of the trouble. m is n's
  // first parent, and position gives it as 1.
  EXPECT_EQ(culprit, m);
  EXPECT_EQ(position, 1);
  EXPECT_NE(reason[0], 0);
  // A given of a tool definition keeps its state.
  fine->givenIndex = 0;
  // Both parents of fine are defined, so an ordinary recompute would set this back to 1, as it did
  // above; the index of 0 is what prevents it.
  fine->defined = 0;
  RecomputeDependents(a);
  EXPECT_EQ(fine->defined, 0);
  fine->givenIndex = -1;
}

TEST_F(ConstructionTest, ABatchWhoseThirdProducerFailsLeavesNoTrace) {
  GObj* a = FreePoint(0, 0);
  GObj* b = FreePoint(4, 0);
  GObj* c = FreePoint(0, 4);
  GObj* hidden = Midpoint(a, c);
  SetObjectHidden(hidden, kObjectHiddenByUser, false);
  const auto order = Order();
  const size_t depth = UndoDepth();
  // Failing at index 2 leaves two finished entries to take back: a new midpoint of a and b, and
  // the existing hidden midpoint of a and c, which the batch found and showed again.
  Producer producer{{{a, b}, {a, c}, {b, c}}, 2};
  EXPECT_EQ(RunObjectBatch(true, false, 3, &Producer::Make, &RollBackBatchEntry, &producer, 21), nullptr);
  EXPECT_EQ(Order(), order);
  EXPECT_EQ(UndoDepth(), depth);
  EXPECT_EQ(sketch_->hiddenCount, 1);
  EXPECT_EQ(hidden->visibility, kObjectHiddenByUser) << "the re-shown object is hidden again";
  // The whole batch lands as one step that undoes at once.
  producer.failAt = 99;
  GObj* last = RunObjectBatch(true, false, 3, &Producer::Make, &RollBackBatchEntry, &producer, 21);
  ASSERT_NE(last, nullptr);
  EXPECT_EQ(UndoDepth(), depth + 1);
  // Three pairs add only two objects, because the midpoint of a and c already exists; it still
  // counts in the selection of three.
  EXPECT_EQ(Order().size(), order.size() + 2);
  EXPECT_EQ(hidden->visibility, kObjectShown);
  EXPECT_EQ(Selection_Count(), 3u);
  EXPECT_EQ(UndoOrRedo(true), 0);
  EXPECT_EQ(Order(), order);
  EXPECT_EQ(hidden->visibility, kObjectHiddenByUser);
  EXPECT_EQ(sketch_->hiddenCount, 1);
  // Reused visible objects only: no undo step.
  EXPECT_EQ(UndoOrRedo(false), 0);
  // After the redo all three midpoints exist and are shown, so the same batch has nothing to
  // record, yet it still returns an object.
  const size_t after = UndoDepth();
  EXPECT_NE(RunObjectBatch(true, false, 3, &Producer::Make, &RollBackBatchEntry, &producer, 21), nullptr);
  EXPECT_EQ(UndoDepth(), after);
}

TEST_F(ConstructionTest, ABatchWithoutItsUndoRecordShowsTheParentsItHidAgain) {
  GObj* a = FreePoint(0, 0);
  GObj* b = FreePoint(4, 0);
  GObj* c = FreePoint(0, 4);
  const auto order = Order();
  const size_t depth = UndoDepth();
  Producer producer{{{a, b}, {c, b}}, 99};
  // The body runs again and again over one figure, so each run must end where it began: a
  // successful batch is undone, and a failed one must have cleaned up after itself.
  int failures = testing::SweepHeapFailures([&](int64_t) {
    GObj* last = RunObjectBatch(true, true, 2, &Producer::Make, &RollBackBatchEntry, &producer, 21);
    if (last) {
      EXPECT_EQ(a->visibility, kObjectHiddenBySystem);
      EXPECT_EQ(c->visibility, kObjectHiddenBySystem);
      ASSERT_EQ(UndoOrRedo(true), 0);
      // The hide of the parents is undone with the step.
      EXPECT_EQ(a->visibility, kObjectShown);
      EXPECT_EQ(c->visibility, kObjectShown);
      return;
    }
    EXPECT_EQ(Order(), order);
    EXPECT_EQ(UndoDepth(), depth);
    EXPECT_EQ(a->visibility, kObjectShown);
    EXPECT_EQ(c->visibility, kObjectShown);
  });
  AllocateMemoryReserves();
  EXPECT_GE(failures, 3);
}

TEST_F(ConstructionTest, EditListsCommitAsOneStepAndRollBack) {
  GObj* a = FreePoint(0, 0);
  GObj* b = FreePoint(4, 0);
  const auto order = Order();
  ListHandle list = 0;
  uint16_t flags = 0;
  GObj* m = CreateConstrainedObject(0, ConstraintRow{1}, ParentList({a, b}), nullptr, 0, true, false, &flags);
  ASSERT_TRUE(EditList_Add(&list, m, flags));
  ASSERT_TRUE(EditList_Add(&list, m, flags));  // the same object twice
  // Made without its own undo step, so that the list's commit is the only one to record it.
  GObj* p = FreePoint(9, 9, false);
  ASSERT_TRUE(EditList_Add(&list, p, 0));
  EditList_RollBack(4, &list);
  // m and p had added two objects to the order. One is still there, so this rollback took back
  // part of the list and left the rest for the commit.
  EXPECT_EQ(Order().size(), order.size() + 1);
  const size_t depth = UndoDepth();
  EXPECT_TRUE(EditList_Commit(&list));
  EXPECT_EQ(list, 0u);
  EXPECT_EQ(UndoDepth(), depth + 1);
  EXPECT_EQ(UndoOrRedo(true), 0);
  EXPECT_EQ(Order(), order);
}

TEST_F(ConstructionTest, DeletingATiedPointTakesTheParentsThatExistedOnlyForIt) {
  GObj* a = FreePoint(0, 0);
  GObj* b = FreePoint(4, 0);
  GObj* c = FreePoint(8, 0);
  uint16_t flags = 0;
  // Row 62: delete class 0x8000.
  GObj* tied = CreateConstrainedObject(0, ConstraintRow{62}, ParentList({a, b}), nullptr, 0, true, true, &flags);
  ASSERT_NE(tied, nullptr);
  GObj* keep = Midpoint(b, c);
  const auto before = Order();
  // DeleteObjects takes a chain linked through workLink, so a single object must end the chain
  // itself.
  tied->workLink = nullptr;
  EXPECT_EQ(DeleteObjects(tied), 0);
  EXPECT_EQ(Order(), (std::vector<GObj*>{b, c, keep})) << "a goes with the tied point, b has another child";
  EXPECT_EQ(UndoOrRedo(true), 0);
  EXPECT_EQ(Order(), before);
  EXPECT_EQ(PointerList_Count(a->children), 1u);
  EXPECT_EQ(UndoOrRedo(false), 0);
  EXPECT_EQ(Order(), (std::vector<GObj*>{b, c, keep}));
  // Deleting a free point takes everything built on it.
  b->workLink = nullptr;
  EXPECT_EQ(DeleteObjects(b), 0);
  // keep goes with its parent b. c stays although it has lost its only child, since a plain
  // midpoint does not take its parents along.
  EXPECT_EQ(Order(), (std::vector<GObj*>{c}));
}

TEST_F(ConstructionTest, ADeleteThatCannotRecordItselfPutsEverythingBack) {
  GObj* a = FreePoint(0, 0);
  GObj* b = FreePoint(4, 0);
  GObj* m = Midpoint(a, b);
  Midpoint(m, b);
  const auto order = Order();
  const size_t depth = UndoDepth();
  const int failures = testing::SweepHeapFailures([&](int64_t) {
    a->workLink = nullptr;
    const int32_t result = DeleteObjects(a);
    if (result == 0) {
      ASSERT_EQ(UndoOrRedo(true), 0);
      EXPECT_EQ(Order(), order);
      return;
    }
    EXPECT_EQ(result, kErrOutOfMemory);
    EXPECT_EQ(Order(), order);
    EXPECT_EQ(UndoDepth(), depth);
    // The parents' child lists must be whole again too: a has m, and b has m and the midpoint of m
    // and b.
    EXPECT_EQ(PointerList_Count(a->children), 1u);
    EXPECT_EQ(PointerList_Count(b->children), 2u);
  });
  AllocateMemoryReserves();
  EXPECT_GE(failures, 1);
}

TEST_F(ConstructionTest, TheHiddenCountFollowsTheUserHiddenState) {
  GObj* a = FreePoint(0, 0);
  SetObjectHidden(a, kObjectHiddenByUser, true);
  EXPECT_EQ(sketch_->hiddenCount, 1);
  // Only hiding by the user is counted, so moving from user-hidden to system-hidden lowers the
  // count, and showing the object from there leaves it at 0.
  SetObjectHidden(a, kObjectHiddenBySystem, false);
  EXPECT_EQ(sketch_->hiddenCount, 0);
  SetObjectHidden(a, kObjectShown, false);
  EXPECT_EQ(sketch_->hiddenCount, 0);
  SetObjectVisibility(a, kObjectHiddenByUser, true);
  EXPECT_EQ(sketch_->hiddenCount, 1);
  // Unlinking a user-hidden object lowers the count, linking raises it again.
  a->workLink = nullptr;
  EXPECT_EQ(DeleteObjects(a), 0);
  EXPECT_EQ(sketch_->hiddenCount, 0);
  EXPECT_EQ(UndoOrRedo(true), 0);
  EXPECT_EQ(sketch_->hiddenCount, 1);
  GObj* chain = a;
  a->workLink = nullptr;
  ReverseObjectChain(&chain);
  EXPECT_EQ(chain, a);
}

}  // namespace
}  // namespace vgp
