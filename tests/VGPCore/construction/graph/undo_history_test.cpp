// The undo history: freeing undone records, selection and menu texts, timed undo all, failed steps and random edits.

#include "VGPCore/construction/graph/undo_record.h"

#include <gtest/gtest.h>

#include <random>

#include "VGPCore/construction/commands/undo_commands.h"
#include "VGPCore/construction/construction_fixture.h"
#include "VGPCore/construction/graph/object_removal.h"
#include "VGPCore/construction/graph/object_visibility.h"
#include "VGPCore/construction/sketch/construction_order.h"
#include "VGPCore/construction/sketch/selection.h"
#include "support/step_animation_clock.h"

namespace vgp {
namespace {

using testing::ConstructionTest;
using testing::MovePoint;
using testing::ParentList;
using testing::TestPointKind;

TEST_F(ConstructionTest, ANewEditFreesTheUndoneRecordsWithTheObjectsTheyMade) {
  FreePoint(0, 0);
  FreePoint(1, 1);
  FreePoint(2, 2);
  EXPECT_EQ(UndoOrRedo(true), 0);
  EXPECT_EQ(UndoOrRedo(true), 0);
  EXPECT_EQ(Order().size(), 1u);
  EXPECT_EQ(TestPointKind::destroyCalls, 0) << "undone objects live on in their records";
  FreePoint(3, 3);
  EXPECT_EQ(TestPointKind::destroyCalls, 2);
  EXPECT_EQ(UndoOrRedo(false), kNothingToUndo);
  EXPECT_EQ(UndoDepth(), 2u);
  while (UndoOrRedo(true) == 0) {
  }
  EXPECT_EQ(UndoOrRedo(true), kNothingToUndo);
  EXPECT_TRUE(Order().empty());
}

TEST_F(ConstructionTest, UndoingACreationSelectsItsParentsAndRedoSelectsTheObject) {
  GObj* a = FreePoint(0, 0);
  GObj* b = FreePoint(4, 0);
  GObj* m = Midpoint(a, b);
  ASSERT_EQ(UndoOrRedo(true), 0);
  EXPECT_EQ(Selection_Count(), 2u);
  EXPECT_NE(a->nextSelected, kNoLink);
  EXPECT_NE(b->nextSelected, kNoLink);
  EXPECT_FALSE(IsLinked(m));
  ASSERT_EQ(UndoOrRedo(false), 0);
  EXPECT_EQ(Selection_Count(), 1u);
  EXPECT_NE(m->nextSelected, kNoLink);
  EXPECT_EQ(Order(), (std::vector<GObj*>{a, b, m}));
}

TEST_F(ConstructionTest, MenuTextsNameTheStepAndItsObjects) {
  EXPECT_EQ(DescribeUndoCommand(kUndoCommand), u"撤消(&U)");
  EXPECT_EQ(DescribeUndoCommand(kRedoCommand), u"重做(&R)");
  GObj* a = FreePoint(0, 0);
  EXPECT_EQ(DescribeUndoCommand(kUndoCommand), u"撤消创建点(&U)");
  SetObjectHidden(a, kObjectHiddenByUser, true);
  EXPECT_EQ(DescribeUndoCommand(kUndoCommand), u"撤消隐藏点(&U)");
  ASSERT_EQ(UndoOrRedo(true), 0);
  EXPECT_EQ(DescribeUndoCommand(kRedoCommand), u"重做隐藏点(&R)");
  // Two midpoints in one step: the plural of their common type, after "所选".
  GObj* b = FreePoint(2, 0);
  GObj* c = FreePoint(0, 2);
  GObj* m = Midpoint(a, b, nullptr, false);
  GObj* n = Midpoint(a, c, nullptr, false);
  m->workLink = n;
  n->workLink = nullptr;
  ASSERT_EQ(RecordObjectChainUndo(UndoDescription{kUndoDeleted, kDisplayCodeFromSelection, true, nullptr},
                                  kUndoNoAction, m, false),
            0);
  EXPECT_EQ(sketch_->undoHead->displayCode, 11 * 2 - 2 + 1);
  EXPECT_EQ(DescribeUndoCommand(kUndoCommand), u"撤消删除所选中点(&U)");
  ASSERT_EQ(RecordObjectChainUndo(UndoDescription{0, kNoDisplayCode, false, u"粘贴文本"}, kUndoNoAction, m, false), 0);
  EXPECT_EQ(DescribeUndoCommand(kUndoCommand), u"撤消粘贴文本(&U)");
}

int g_dataCalls[2] = {};
int g_dataValue = 0;
void DataRoutine(void* data, int32_t undo) {
  ++g_dataCalls[undo];
  g_dataValue = *static_cast<int*>(data) * (undo ? -1 : 1);
}

TEST_F(ConstructionTest, DataStepsRunTheirRoutineEachWayAndFreeTheirCopy) {
  g_dataCalls[0] = g_dataCalls[1] = 0;
  const int value = 7;
  ASSERT_EQ(RecordDataUndo(sizeof(value), &value, &DataRoutine, 23), 1);
  EXPECT_EQ(DescribeUndoCommand(kUndoCommand), u"撤消更改参数(&U)");
  ASSERT_EQ(UndoOrRedo(true), 0);
  EXPECT_EQ(g_dataValue, -7);
  ASSERT_EQ(UndoOrRedo(false), 0);
  EXPECT_EQ(g_dataValue, 7);
  EXPECT_EQ(g_dataCalls[1], 1);
  EXPECT_EQ(g_dataCalls[0], 1);
  // The copy is freed with the history; the fixture checks no block is left.
}

// The first step at once, each further one in the idle passes 50 ms after
// the one before; input stops it where it stands.
TEST_F(ConstructionTest, UndoAllStepsAtMostOncePer50MsAndStopsAtAClick) {
  for (int i = 0; i < 5; ++i) FreePoint(i, i);
  EXPECT_EQ(UndoRedoRepeatedly(kUndoCommandAllSteps), 0);
  EXPECT_EQ(Order().size(), 4u);
  // Four waits of 50 ms between five steps.
  EXPECT_EQ(testing::RunStepAnimationsOut(platform_), 4 * int64_t{kUndoAllStepMs});
  EXPECT_TRUE(Order().empty());
  // Redo all, stopped by a click during the first wait.
  EXPECT_EQ(UndoRedoRepeatedly(kUndoCommandAllSteps | kUndoCommandRedo), 0);
  IdleTask_RunDue();
  EXPECT_EQ(Order().size(), 1u);
  FinishStepAnimations();
  EXPECT_EQ(Order().size(), 1u);
  EXPECT_EQ(UndoRedoRepeatedly(kUndoCommandRedo), 0);
  EXPECT_EQ(Order().size(), 2u);
}

int32_t RefuseSection(uint8_t*, size_t, bool) { return 42; }

TEST_F(ConstructionTest, AStepThatFailsHalfWayIsTakenBackWhole) {
  GObj* a = FreePoint(0, 0);
  GObj* b = FreePoint(4, 0);
  GObj* m = Midpoint(a, b);
  GObj* n = Midpoint(m, b);
  RegisterUndoSectionHandler(kUndoPlotDomain, &RefuseSection, nullptr);
  // A delete whose record also holds a section of another part that refuses.
  CascadeResult removed;
  CollectCascadeDelete(m, removed);
  ASSERT_EQ(removed.count, 2u);
  UndoCursor cursor;
  UndoRecord* record =
      BeginUndoRecord(UndoDescription{kUndoDeleted, kNoDisplayCode, false, nullptr}, 2, UndoObjectBytes(2) + 8, cursor);
  ASSERT_NE(record, nullptr);
  AppendChainSection(removed.first, kUndoDeleted, cursor, removed.count);
  WriteSectionHeader(8, cursor, kUndoPlotDomain);
  cursor.at += 8;
  CommitUndoRecord(record, false);
  const auto order = Order();
  EXPECT_EQ(UndoOrRedo(true), 42);
  EXPECT_EQ(Order(), order);
  EXPECT_EQ(PointerList_Count(a->children), 0u);
  EXPECT_EQ(PointerList_Count(b->children), 0u);
  EXPECT_EQ(sketch_->undoHead, record);
  EXPECT_EQ(sketch_->redoHead, nullptr);
  RegisterUndoSectionHandler(kUndoPlotDomain, nullptr, nullptr);
  EXPECT_EQ(UndoOrRedo(true), 0);
  EXPECT_EQ(Order(), (std::vector<GObj*>{a, b, m, n}));
  EXPECT_EQ(PointerList_Count(b->children), 2u);
}

// A refusal after many sections takes every one of them back, however many
// the record holds, the last first.
TEST_F(ConstructionTest, AStepOfManySectionsThatFailsLateIsTakenBackWhole) {
  RegisterUndoSectionHandler(kUndoPlotDomain, &RefuseSection, nullptr);
  for (const size_t sections : {size_t{1}, size_t{63}, size_t{64}, size_t{65}, size_t{130}, size_t{200}}) {
    std::vector<GObj*> points;
    for (size_t i = 0; i < sections; ++i) {
      GObj* point = FreePoint(static_cast<double>(i), 0, false);
      SetObjectHidden(point, kObjectHiddenByUser, false);
      points.push_back(point);
    }
    // One hide per section, then a section of another part that refuses.
    UndoCursor cursor;
    UndoRecord* record = BeginUndoRecord(UndoDescription{kUndoHidden, kNoDisplayCode, false, nullptr}, sections + 1,
                                         sections * UndoObjectBytes(1) + 8, cursor);
    ASSERT_NE(record, nullptr);
    for (GObj* point : points) AppendObjectSection(&point, 1, kUndoHidden, cursor);
    WriteSectionHeader(8, cursor, kUndoPlotDomain);
    cursor.at += 8;
    CommitUndoRecord(record, false);
    EXPECT_EQ(UndoOrRedo(true), 42) << sections;
    size_t stillHidden = 0;
    for (GObj* point : points) stillHidden += point->visibility == kObjectHiddenByUser;
    EXPECT_EQ(stillHidden, sections) << "every applied section is taken back";
    EXPECT_EQ(sketch_->hiddenCount, static_cast<int32_t>(Order().size()));
    EXPECT_EQ(sketch_->undoHead, record);
  }
  RegisterUndoSectionHandler(kUndoPlotDomain, nullptr, nullptr);
  // Without the refusal the same record shows them all.
  EXPECT_EQ(UndoOrRedo(true), 0);
  EXPECT_EQ(sketch_->hiddenCount, static_cast<int32_t>(Order().size()) - 200);
}

TEST_F(ConstructionTest, FreeingAReorderStepNeverDestroysItsLiveObjects) {
  GObj* a = FreePoint(0, 0);
  GObj* b = FreePoint(4, 0);
  GObj* m = Midpoint(a, b);
  m->workLink = nullptr;
  // The dependents a merge reordered are live objects of the sketch.
  ASSERT_EQ(RecordObjectChainUndo(UndoDescription{kUndoMerge, kNoDisplayCode, false, nullptr}, kUndoReorderDependents,
                                  m, false),
            0);
  EXPECT_NE(kUndoReorderDependents, kUndoDeleted);
  ClearUndoHistory(sketch_);
  EXPECT_EQ(TestPointKind::destroyCalls, 0);
  EXPECT_TRUE(TestPointKind::live.count(m));
  // A deleted object is the record's own and goes with it.
  m->workLink = nullptr;
  ASSERT_EQ(DeleteObjects(m), 0);
  ClearUndoHistory(sketch_);
  EXPECT_EQ(TestPointKind::destroyCalls, 1);
  EXPECT_FALSE(TestPointKind::live.count(m));
}

// The construction as the user sees it: order, parents, geometry and state.
struct ObjectState {
  GObj* object;
  std::vector<GObj*> parents;
  double x, y;
  int32_t visibility, defined, genus, constraint;
  bool operator==(const ObjectState&) const = default;
};
struct SketchState {
  std::vector<ObjectState> objects;
  int32_t hiddenCount;
  bool operator==(const SketchState&) const = default;
};

SketchState Capture(Sketch* sketch) {
  SketchState state{{}, sketch->hiddenCount};
  int32_t userHidden = 0;
  for (GObj* o = sketch->firstObject; o; o = o->nextInOrder) {
    size_t n = 0;
    GObj* const* parents = ParentsOf(o, &n);
    state.objects.push_back(ObjectState{o, std::vector<GObj*>(parents, parents + n), testing::TestPointKind::Of(o)->x,
                                        testing::TestPointKind::Of(o)->y, o->visibility, o->defined, o->genus,
                                        o->constraint});
    if (o->visibility == kObjectHiddenByUser) ++userHidden;
  }
  EXPECT_EQ(userHidden, sketch->hiddenCount);
  return state;
}

TEST_F(ConstructionTest, RandomEditsUndoToTheStartAndRedoToTheEnd) {
  std::mt19937 random(20240611);
  auto pick = [&random](const std::vector<GObj*>& from) {
    return from[std::uniform_int_distribution<size_t>(0, from.size() - 1)(random)];
  };
  // About a thousand objects, built without history.
  for (int i = 0; i < 200; ++i) FreePoint(i * 3.0, i * 7.0 - 400, false);
  while (Order().size() < 1000) {
    const auto order = Order();
    Midpoint(pick(order), pick(order), nullptr, false);
  }
  const SketchState start = Capture(sketch_);

  int landed = 0;
  for (int step = 0; step < 1500; ++step) {
    const auto order = Order();
    const int op = std::uniform_int_distribution<int>(0, 9)(random);
    if (order.size() < 2 || op <= 1) {
      landed += FreePoint(step * 0.5, -step * 0.25) != nullptr;
    } else if (op <= 3) {
      Midpoint(pick(order), pick(order));
    } else if (op == 4) {
      GObj* victim = pick(order);
      victim->workLink = nullptr;
      EXPECT_EQ(DeleteObjects(victim), 0);
    } else if (op == 5) {
      GObj* o = pick(order);
      if (o->visibility == kObjectShown) SetObjectHidden(o, kObjectHiddenByUser, true);
    } else if (op == 6) {
      GObj* o = pick(order);
      if (o->visibility != kObjectShown) SetObjectHidden(o, kObjectShown, true);
    } else if (op <= 8) {
      UndoOrRedo(true);
    } else {
      UndoOrRedo(false);
    }
  }
  EXPECT_GT(landed, 0);
  while (UndoOrRedo(false) == 0) {
  }
  const SketchState end = Capture(sketch_);
  ASSERT_NE(start, end);
  size_t steps = 0;
  while (UndoOrRedo(true) == 0) ++steps;
  EXPECT_GT(steps, 300u);
  EXPECT_TRUE(Capture(sketch_) == start);
  while (UndoOrRedo(false) == 0) {
  }
  EXPECT_TRUE(Capture(sketch_) == end);
  // Every object still follows its parents.
  NumberObjects(sketch_);
  for (GObj* o : Order()) {
    size_t n = 0;
    GObj* const* parents = ParentsOf(o, &n);
    for (size_t i = 0; i < n; ++i) EXPECT_LT(parents[i]->constructionIndex, o->constructionIndex);
  }
}

// A command that records its parts as it goes leaves one step: undo takes the
// group back newest first, redo brings it back oldest first, and the edit
// before the group stays a step of its own.
TEST_F(ConstructionTest, RecordsCommittedInAGroupUndoAndRedoAsOneStep) {
  GObj* before = FreePoint(9, 9);
  GObj* a = nullptr;
  GObj* m = nullptr;
  {
    const UndoGroup outer;
    a = FreePoint(0, 0);
    {
      const UndoGroup inner;  // nested: still the same step
      SetObjectHidden(before, kObjectHiddenByUser, true);
    }
    m = Midpoint(a, before);
  }
  EXPECT_EQ(UndoDepth(), 4u) << "the records stay apart; only undo and redo take them together";
  EXPECT_EQ(DescribeUndoCommand(kUndoCommand), u"撤消创建中点(&U)");
  ASSERT_EQ(UndoOrRedo(true), 0);
  EXPECT_EQ(Order(), (std::vector<GObj*>{before}));
  EXPECT_EQ(before->visibility, kObjectShown);
  EXPECT_EQ(sketch_->undoHead->older, nullptr);
  // Redo is named by the change the user asked for, not by the group's first record.
  EXPECT_EQ(DescribeUndoCommand(kRedoCommand), u"重做创建中点(&R)");
  ASSERT_EQ(UndoOrRedo(false), 0);
  EXPECT_EQ(Order(), (std::vector<GObj*>{before, a, m}));
  EXPECT_EQ(before->visibility, kObjectHiddenByUser);
  EXPECT_EQ(sketch_->redoHead, nullptr);
  ASSERT_EQ(UndoOrRedo(true), 0);
  ASSERT_EQ(UndoOrRedo(true), 0);
  EXPECT_TRUE(Order().empty());
  EXPECT_EQ(UndoOrRedo(true), kNothingToUndo);
  // Out of the group, edits are single steps again.
  ASSERT_EQ(UndoOrRedo(false), 0);
  FreePoint(1, 1);
  FreePoint(2, 2);
  ASSERT_EQ(UndoOrRedo(true), 0);
  EXPECT_EQ(Order().size(), 2u);
}

TEST_F(ConstructionTest, AGroupWhoseOlderRecordRefusesIsPutBackWhole) {
  GObj* p = FreePoint(0, 0);
  UndoRecord* first = nullptr;
  GObj* q = nullptr;
  {
    const UndoGroup step;
    UndoCursor cursor;
    first = BeginUndoRecord(UndoDescription{kUndoPlotDomain, kNoDisplayCode, false, nullptr}, 1, 8, cursor);
    ASSERT_NE(first, nullptr);
    WriteSectionHeader(8, cursor, kUndoPlotDomain);
    cursor.at += 8;
    CommitUndoRecord(first, false);
    q = FreePoint(1, 1);
  }
  UndoRecord* newest = sketch_->undoHead;
  RegisterUndoSectionHandler(kUndoPlotDomain, &RefuseSection, nullptr);
  EXPECT_EQ(UndoOrRedo(true), 42);
  EXPECT_EQ(Order(), (std::vector<GObj*>{p, q})) << "the newer record's undo is taken back";
  EXPECT_EQ(sketch_->undoHead, newest);
  EXPECT_EQ(sketch_->redoHead, nullptr);
  RegisterUndoSectionHandler(kUndoPlotDomain, nullptr, nullptr);
  ASSERT_EQ(UndoOrRedo(true), 0);
  EXPECT_EQ(Order(), (std::vector<GObj*>{p}));
  EXPECT_EQ(sketch_->redoHead, first);
}

}  // namespace
}  // namespace vgp
