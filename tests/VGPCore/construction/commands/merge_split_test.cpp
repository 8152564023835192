// Merging and splitting objects: equal objects replaced, refusals that change nothing, the glide, undo, the menu item.

#include "VGPCore/construction/commands/merge_split.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <numbers>

#include "VGPCore/construction/commands/merge_groups.h"
#include "VGPCore/construction/commands/object_glide.h"
#include "VGPCore/construction/graph/undo_record.h"
#include "VGPCore/construction/heap_failure.h"
#include "VGPCore/construction/labels/label_display.h"
#include "VGPCore/construction/names_fixture.h"
#include "VGPCore/construction/sketch/selection.h"
#include "support/step_animation_clock.h"

namespace vgp::testing {
namespace {

class MergeSplitTest : public NamesTest {
 protected:
  void SetUp() override {
    NamesTest::SetUp();
    InstallPlatformServices(&clock_);
    // A point on a path sits at the path point of its parameter.
    RegisterSolver(SolverId::Point_SolveOnPath, [](GObj* object, GObj* const* parents, size_t count) {
      double t = 0;
      PointD at;
      if (count != 1 || !object->parameterBlock) return;
      std::memcpy(&t, PointerList_Data(object->parameterBlock), sizeof(t));
      if (!ObjectKindServicesInUse().PathPointAt(parents[0], t, at)) {
        object->defined = 0;
        return;
      }
      MovePoint(object, at.x, at.y);
      object->defined = 1;
    });
  }
  void TearDown() override {
    InstallPlatformServices(&platform_);
    NamesTest::TearDown();
  }

  void Select(std::initializer_list<GObj*> objects) {
    Selection_Clear();
    for (GObj* o : objects) Selection_Add(o);
  }
  std::vector<GObj*> Parents(const GObj* o) {
    size_t n = 0;
    GObj* const* p = ParentsOf(o, &n);
    return {p, p + n};
  }
  bool HasChild(const GObj* parent, const GObj* child) {
    return PointerList_IndexOf(parent->children, const_cast<GObj*>(child)) >= 0;
  }
  // Every linked object follows all its parents.
  bool OrderIsConsistent() {
    int32_t index = 0;
    for (GObj* o : Order()) {
      if (o->constructionIndex != index++) return false;
      for (GObj* p : Parents(o)) {
        if (IsLinked(p) && p->constructionIndex >= o->constructionIndex) return false;
      }
    }
    return true;
  }
  std::string State() {
    SplitMergeChoice choice;
    SplitMergeState(choice, false);
    return Text(choice.text) + " " + std::to_string(choice.handler) + "/" + std::to_string(choice.argument);
  }

  RecordingPlatform clock_;
};

TEST_F(MergeSplitTest, MergingAPointIntoAnotherMovesWhatWasBuiltOnIt) {
  GObj* a = Point(10, 10);
  GObj* c = Point(50, 0);
  GObj* segment = Build(kSegmentRow, {a, c});
  GObj* b = Point(100, 100);
  EXPECT_EQ(Name(segment, kLabelLevelComposed), "AB");
  EXPECT_EQ(Name(b, kLabelLevelAutomatic), "C");
  const std::vector<GObj*> before = Order();
  Select({a, b});
  EXPECT_EQ(State(), "合并点(&M) 16/0");
  ASSERT_EQ(Command_Merge(kMergePoints), 0);
  RunStepAnimationsOut(clock_);
  EXPECT_FALSE(IsLinked(a));
  EXPECT_EQ(Parents(segment), (std::vector<GObj*>{b, c}));
  EXPECT_TRUE(HasChild(b, segment));
  EXPECT_EQ(Stored(segment), "CB");
  EXPECT_TRUE(OrderIsConsistent());
  EXPECT_EQ(sketch_->selectionHead, b);
  EXPECT_EQ(sketch_->selectionHead->nextSelected, nullptr);
  // The point glided to the other in 25 steps.
  ASSERT_EQ(kinds_.moves.size(), 25u);
  EXPECT_NEAR(kinds_.moves[0].x, 10 + 90.0 / 25, 1e-9);
  EXPECT_EQ(kinds_.moves.back().x, 100);

  ASSERT_EQ(UndoOrRedo(true), 0);
  EXPECT_TRUE(IsLinked(a));
  EXPECT_EQ(Parents(segment), (std::vector<GObj*>{a, c}));
  EXPECT_TRUE(HasChild(a, segment));
  EXPECT_FALSE(HasChild(b, segment));
  EXPECT_EQ(Stored(segment), "AB");
  EXPECT_EQ(X(a), 10);
  EXPECT_EQ(Y(a), 10);
  EXPECT_EQ(Order(), before);

  ASSERT_EQ(UndoOrRedo(false), 0);
  EXPECT_FALSE(IsLinked(a));
  EXPECT_EQ(Parents(segment), (std::vector<GObj*>{b, c}));
  EXPECT_TRUE(OrderIsConsistent());
}

TEST_F(MergeSplitTest, AnObjectThatBecomesEqualToAnotherIsReplacedByIt) {
  GObj* a = Point(0, 0);
  GObj* b = Point(10, 0);
  GObj* c = Point(20, 20);
  GObj* ac = Build(kSegmentRow, {a, c});
  GObj* bc = Build(kSegmentRow, {b, c}, kObjectHiddenByUser);
  GObj* image = Build(kTranslationRow, {ac});
  Select({a, b});
  ASSERT_EQ(FinishedAfter(Command_Merge(kMergePoints)), 0);
  EXPECT_FALSE(IsLinked(ac));
  EXPECT_EQ(Parents(image), (std::vector<GObj*>{bc}));
  // The shown segment's place is taken by the hidden one, shown now.
  EXPECT_EQ(bc->visibility, kObjectShown);
  EXPECT_TRUE(OrderIsConsistent());
  ASSERT_EQ(UndoOrRedo(true), 0);
  EXPECT_TRUE(IsLinked(ac));
  EXPECT_EQ(Parents(image), (std::vector<GObj*>{ac}));
  EXPECT_EQ(Parents(ac), (std::vector<GObj*>{a, c}));
  EXPECT_EQ(bc->visibility, kObjectHiddenByUser);
  ASSERT_EQ(UndoOrRedo(false), 0);
  // Freed in effect: the replaced segment and point die with the record.
}

TEST_F(MergeSplitTest, APointIsNotMergedIntoOneThatDependsOnIt) {
  GObj* a = Point(0, 0);
  GObj* c = Point(20, 0);
  GObj* m = Midpoint(a, c);
  Select({a, m});
  EXPECT_EQ(State(), "分离/合并(&S) 0/0");
  EXPECT_EQ(FinishedAfter(Command_Merge(kMergePoints)), kMergeRefused);
  EXPECT_TRUE(IsLinked(a));
  EXPECT_EQ(UndoDepth(), 3u);
}

TEST_F(MergeSplitTest, AMergeThatWouldMakeAConstructionInvalidChangesNothing) {
  GObj* a = Point(0, 0);
  GObj* b = Point(10, 0);
  GObj* segment = Build(kSegmentRow, {a, b});
  const size_t depth = UndoDepth();
  Select({a, b});
  EXPECT_EQ(FinishedAfter(Command_Merge(kMergePoints)), kMergeRefused);
  EXPECT_TRUE(IsLinked(a));
  EXPECT_EQ(Parents(segment), (std::vector<GObj*>{a, b}));
  EXPECT_EQ(X(a), 0);
  EXPECT_EQ(UndoDepth(), depth);
}

TEST_F(MergeSplitTest, AFailedMergeLeavesTheSketchAsItWas) {
  GObj* a = Point(10, 10);
  GObj* c = Point(50, 0);
  GObj* segment = Build(kSegmentRow, {a, c});
  GObj* image = Build(kTranslationRow, {segment});
  GObj* b = Point(100, 100);
  const std::vector<GObj*> before = Order();
  const size_t depth = UndoDepth();
  const int failures = SweepHeapFailures([&](int64_t) {
    Select({a, b});
    // A shortage found before the glide is answered at once; one met when
    // the merge is made after it leaves the point where it stood.
    const int32_t result = FinishedAfter(Command_Merge(kMergePoints));
    EXPECT_TRUE(result == 0 || result == 100) << result;
    if (!IsLinked(a)) {
      EXPECT_EQ(result, 0);
      EXPECT_EQ(Parents(segment), (std::vector<GObj*>{b, c}));
      ASSERT_EQ(UndoOrRedo(true), 0);
    }
    EXPECT_TRUE(IsLinked(a));
    EXPECT_EQ(Parents(segment), (std::vector<GObj*>{a, c}));
    EXPECT_EQ(Parents(image), (std::vector<GObj*>{segment}));
    EXPECT_EQ(X(a), 10);
    EXPECT_EQ(Order(), before);
    std::string problem;
    EXPECT_TRUE(PointerListArena_Validate(&problem)) << problem;
  });
  EXPECT_GE(failures, 1);
  EXPECT_GE(UndoDepth(), depth);
  AllocateMemoryReserves();
}

TEST_F(MergeSplitTest, APointMergedOntoACircleStaysWhereItIsConstrainedToIt) {
  GObj* a = Point(0, -100);
  GObj* circle = Build(kCircleRow, {Point(0, 0), Point(100, 0)});
  EXPECT_EQ(Name(a, kLabelLevelAutomatic), "A");
  EXPECT_EQ(Name(circle, kLabelLevelAutomatic), "c[1]");
  Select({a, circle});
  EXPECT_EQ(State(), "合并点到圆(&M) 16/1");
  ASSERT_EQ(Command_Merge(kMergeOntoPath), 0);
  EXPECT_EQ(a->constraint, kPointOnPathRow);
  EXPECT_EQ(a->genus, 10);
  EXPECT_EQ(Parents(a), (std::vector<GObj*>{circle}));
  EXPECT_TRUE(HasChild(circle, a));
  EXPECT_NEAR(X(a), 0, 1e-9);
  EXPECT_NEAR(Y(a), -100, 1e-9);
  EXPECT_TRUE(OrderIsConsistent());
  // Dragging the circle's point now carries the point along.
  ASSERT_EQ(UndoOrRedo(true), 0);
  EXPECT_EQ(a->constraint, 0);
  EXPECT_EQ(a->genus, 4);
  EXPECT_TRUE(Parents(a).empty());
  EXPECT_FALSE(HasChild(circle, a));
  EXPECT_EQ(a->parameterBlock, 0u);
  EXPECT_EQ(X(a), 0);
  EXPECT_EQ(Y(a), -100);
  ASSERT_EQ(UndoOrRedo(false), 0);
  EXPECT_EQ(a->constraint, kPointOnPathRow);
}

TEST_F(MergeSplitTest, APointOnASegmentSplitsOffTenPixelsRightAndDown) {
  GObj* p = Point(0, 0);
  GObj* q = Point(100, 0);
  GObj* segment = Build(kSegmentRow, {p, q});
  GObj* on = Build(kPointOnPathRow, {segment});
  double t = 0.5;
  ASSERT_TRUE(PointerList_AllocCounted(1, &on->parameterBlock, 1));
  std::memcpy(PointerList_Data(on->parameterBlock), &t, sizeof(t));
  RecomputeObjectForTest(on);
  ASSERT_EQ(X(on), 50);
  EXPECT_EQ(Name(segment, kLabelLevelAutomatic), "j");
  EXPECT_EQ(Name(on, kLabelLevelAutomatic), "A");
  Select({on});
  EXPECT_EQ(State(), "从线段分离点(&S) 15/1");
  ASSERT_EQ(Command_Split(kSplitFromDefinition), 0);
  EXPECT_EQ(on->constraint, 0);
  EXPECT_EQ(on->genus, 4);
  EXPECT_TRUE(Parents(on).empty());
  EXPECT_FALSE(HasChild(segment, on));
  EXPECT_EQ(X(on), 60);
  EXPECT_EQ(Y(on), 10);
  ASSERT_EQ(UndoOrRedo(true), 0);
  EXPECT_EQ(on->constraint, kPointOnPathRow);
  EXPECT_EQ(Parents(on), (std::vector<GObj*>{segment}));
  EXPECT_TRUE(HasChild(segment, on));
  EXPECT_EQ(X(on), 50);
  EXPECT_EQ(Y(on), 0);
}

TEST_F(MergeSplitTest, ShiftSplitsAnyConstructedPointAndItsDerivedNameStays) {
  GObj* a = Point(0, 0);
  GObj* image = Build(kTranslationRow, {a});
  ShowObjectLabel(image, true, nullptr, false);
  ASSERT_EQ(Stored(image), "A'");
  ASSERT_EQ(image->label.level, kLabelLevelDefault);
  Select({image});
  EXPECT_EQ(State(), "分离/合并(&S) 0/0");
  SplitMergeChoice choice;
  ASSERT_TRUE(SplitMergeState(choice, true));
  EXPECT_EQ(Text(choice.text), "从定义分离点(&S)");
  ASSERT_EQ(Command_Split(kSplitFromDefinition, true), 0);
  EXPECT_EQ(image->label.level, kLabelLevelAutomatic);
  // Renaming the old parent no longer renames the free point.
  SetUserLabel(a, u"P", false);
  EXPECT_EQ(Stored(image), "A'");
  ASSERT_EQ(UndoOrRedo(true), 0);
  EXPECT_EQ(image->label.level, kLabelLevelDefault);
  EXPECT_EQ(Parents(image), (std::vector<GObj*>{a}));
  // Tied to its parent again, it takes its name from it again.
  EXPECT_EQ(Stored(image), "P'");
}

TEST_F(MergeSplitTest, APointUnderTwoSeparateTrianglesSplitsInTwo) {
  GObj* p = Point(100, 100);
  GObj* t1 = Build(kPolygonRow, {p, Point(0, 0), Point(0, 50)});
  GObj* t2 = Build(kPolygonRow, {p, Point(200, 0), Point(200, 50)});
  ShowObjectLabel(p, true, nullptr, false);
  EXPECT_EQ(CountMergeGroups(p), 2);
  Select({p});
  EXPECT_EQ(State(), "分离点(&S) 15/0");
  const size_t objects = Order().size();
  ASSERT_EQ(Command_Split(kSplitIntoGroups), 0);
  ASSERT_EQ(Order().size(), objects + 1);
  GObj* other = Parents(t2)[0];
  EXPECT_NE(other, p);
  EXPECT_EQ(Parents(t1)[0], p);
  EXPECT_FALSE(HasChild(p, t2));
  EXPECT_TRUE(HasChild(other, t2));
  EXPECT_TRUE(other->label.shown);
  const double a0 = std::numbers::pi / 12;
  EXPECT_NEAR(X(p), 100 + 15 * std::cos(a0), 1e-9);
  EXPECT_NEAR(Y(p), 100 - 15 * std::sin(a0), 1e-9);
  EXPECT_NEAR(X(other), 100 + 15 * std::cos(a0 + std::numbers::pi), 1e-9);
  EXPECT_NEAR(Y(other), 100 - 15 * std::sin(a0 + std::numbers::pi), 1e-9);
  EXPECT_TRUE(OrderIsConsistent());

  ASSERT_EQ(UndoOrRedo(true), 0);
  EXPECT_FALSE(IsLinked(other));
  EXPECT_EQ(Parents(t2)[0], p);
  EXPECT_TRUE(HasChild(p, t2));
  EXPECT_EQ(X(p), 100);
  EXPECT_EQ(Y(p), 100);
  ASSERT_EQ(UndoOrRedo(false), 0);
  EXPECT_TRUE(IsLinked(other));
  EXPECT_EQ(Parents(t2)[0], other);
  // Undone once more and left undone: the record owns the new point when it
  // is freed.
  ASSERT_EQ(UndoOrRedo(true), 0);
}

TEST_F(MergeSplitTest, AFailedSplitLeavesNoNewPointBehind) {
  GObj* p = Point(100, 100);
  GObj* t1 = Build(kPolygonRow, {p, Point(0, 0), Point(0, 50)});
  GObj* t2 = Build(kPolygonRow, {p, Point(200, 0), Point(200, 50)});
  const std::vector<GObj*> before = Order();
  const int failures = SweepHeapFailures([&](int64_t) {
    Select({p});
    const int32_t result = Command_Split(kSplitIntoGroups);
    if (result == 0) {
      EXPECT_NE(Parents(t2)[0], p);
      ASSERT_EQ(UndoOrRedo(true), 0);
    } else {
      EXPECT_EQ(result, 100);
    }
    EXPECT_EQ(Order(), before);
    EXPECT_EQ(Parents(t1)[0], p);
    EXPECT_EQ(Parents(t2)[0], p);
    EXPECT_EQ(X(p), 100);
    std::string problem;
    EXPECT_TRUE(PointerListArena_Validate(&problem)) << problem;
  });
  EXPECT_GE(failures, 1);
  AllocateMemoryReserves();
}

TEST_F(MergeSplitTest, APointWhoseChildrenFormOneGroupCannotBeSplit) {
  GObj* p = Point(0, 0);
  Build(kPolygonRow, {p, Point(10, 0), Point(0, 10)});
  Select({p});
  EXPECT_EQ(CountMergeGroups(p), 1);
  const size_t depth = UndoDepth();
  EXPECT_EQ(Command_Split(kSplitIntoGroups), kSplitNoGroupsError);
  EXPECT_EQ(UndoDepth(), depth);
  ASSERT_FALSE(host_.calls.empty());
  EXPECT_EQ(host_.calls.back(), "ShowErrorMessage cancel [分离/合并] [此点的子对象无法被分离。] help 0");
}

TEST_F(MergeSplitTest, ChildrenThatTakeTheirParentsAsASetStayTogether) {
  GObj* origin = Point(0, 0);
  GObj* unit = Point(10, 0);
  GObj* other = Point(20, 0);
  // Two axes on the origin that share the unit point are one group; a
  // segment is a group of its own.
  Build(kAxisRow, {origin, unit});
  Build(kAxisRow, {origin, unit, other});
  Build(kSegmentRow, {origin, other});
  const MergeGroups groups = FindMergeGroups(origin);
  EXPECT_EQ(groups.count, 2);
  EXPECT_EQ(groups.group, (std::vector<int32_t>{0, 0, 1}));
}

TEST_F(MergeSplitTest, AFreePictureMergesOntoAPoint) {
  GObj* picture = Free(16, 62);
  GObj* q = Point(5, 5);
  kinds_.pictureOrigins[picture] = PointD{40, 30};
  SetUserLabel(picture, u"pic", false);
  EXPECT_EQ(Name(q, kLabelLevelAutomatic), "A");
  Select({q, picture});
  EXPECT_EQ(State(), "合并图片到点(&M) 16/2");
  // Without memory for the picture's placement nothing changes.
  kinds_.anchoredBlocksFail = true;
  EXPECT_EQ(Command_Merge(kMergePictureOntoPoint), kErrOutOfMemory);
  EXPECT_EQ(picture->constraint, 0);
  EXPECT_EQ(picture->parameterBlock, 0u);
  kinds_.anchoredBlocksFail = false;
  ASSERT_EQ(Command_Merge(kMergePictureOntoPoint), 0);
  EXPECT_EQ(picture->constraint, 97);
  EXPECT_EQ(Parents(picture), (std::vector<GObj*>{q}));
  // The picture keeps its placement as the parameters of its new construction.
  EXPECT_NE(picture->parameterBlock, 0u);
  EXPECT_EQ(kinds_.calls.back(), "AnchorPicture pic");
  kinds_.pictureOrigins[picture] = PointD{0, 0};
  ASSERT_EQ(UndoOrRedo(true), 0);
  EXPECT_EQ(picture->constraint, 0);
  EXPECT_EQ(picture->parameterBlock, 0u);
  EXPECT_TRUE(Parents(picture).empty());
  EXPECT_EQ(kinds_.pictureOrigins[picture].x, 40);
  EXPECT_EQ(kinds_.pictureOrigins[picture].y, 30);
}

TEST_F(MergeSplitTest, TheMergedPointGlidesInTimedStepsAndIsMergedWhenItArrives) {
  GObj* a = Point(0, 0);
  GObj* c = Point(50, 50);
  GObj* segment = Build(kSegmentRow, {a, c});
  GObj* b = Point(250, 0);
  Select({a, b});
  kinds_.moves.clear();
  ASSERT_EQ(Command_Merge(kMergePoints), 0);
  // The first step shows at once; the merge waits for the glide.
  ASSERT_EQ(kinds_.moves.size(), 1u);
  EXPECT_NEAR(kinds_.moves[0].x, 10, 1e-9);
  EXPECT_TRUE(IsLinked(a));
  std::vector<int64_t> times;
  const int64_t ms = RunStepAnimationsOut(clock_, [&] { times.push_back(clock_.now); });
  ASSERT_EQ(kinds_.moves.size(), 25u);
  EXPECT_NEAR(kinds_.moves[11].x, 120, 1e-9);
  EXPECT_EQ(kinds_.moves.back().x, 250);
  for (size_t i = 1; i < times.size(); ++i) EXPECT_EQ(times[i] - times[i - 1], 20) << i;
  EXPECT_EQ(ms, 24 * 20);
  EXPECT_FALSE(IsLinked(a));
  EXPECT_EQ(Parents(segment), (std::vector<GObj*>{b, c}));
  // Undone, the point stands where it stood before it glided.
  ASSERT_EQ(UndoOrRedo(true), 0);
  EXPECT_EQ(X(a), 0);
  EXPECT_EQ(Y(a), 0);
}

TEST_F(MergeSplitTest, ALateGlideSkipsAheadAndInputEndsItWithTheMerge) {
  GObj* a = Point(250, 0);
  GObj* b = Point(0, 0);
  Select({a, b});
  // The first step's drawing takes 30 ms, past its 20: the steps grow to
  // 40 ms and the glide skips step 2. The sixth shown takes 50 ms, past its
  // 40: 60 ms steps from there, and steps 8 and 9 skipped.
  std::vector<int64_t> began;
  kinds_.afterMove = [&] {
    began.push_back(clock_.now);
    if (kinds_.moves.size() == 1) clock_.AdvanceMilliseconds(30);
    if (kinds_.moves.size() == 6) clock_.AdvanceMilliseconds(50);
  };
  kinds_.moves.clear();
  ASSERT_EQ(Command_Merge(kMergePoints), 0);
  RunStepAnimationsOut(clock_);
  kinds_.afterMove = nullptr;
  std::vector<int32_t> shown;
  for (const PointD& at : kinds_.moves) shown.push_back(static_cast<int32_t>(std::lround((250 - at.x) / 10)));
  std::vector<int32_t> expected{1, 3, 4, 5, 6, 7};
  for (int32_t step = 10; step <= 25; ++step) expected.push_back(step);
  EXPECT_EQ(shown, expected);
  ASSERT_EQ(began.size(), expected.size());
  EXPECT_EQ(began[1], 30);  // due at once: the first step ended late
  EXPECT_EQ(began[2] - began[1], 40);
  EXPECT_EQ(began[6], 240);
  EXPECT_EQ(began[7] - began[6], 60);
  EXPECT_EQ(kinds_.moves.back().x, 0);
  EXPECT_FALSE(IsLinked(a));

  GObj* p = Point(0, 0);
  GObj* q = Point(100, 100);
  Select({p, q});
  kinds_.moves.clear();
  ASSERT_EQ(Command_Merge(kMergePoints), 0);
  // What the shell does with a key or click that arrives during the glide.
  FinishStepAnimations();
  EXPECT_EQ(kinds_.moves.size(), 2u);
  EXPECT_EQ(kinds_.moves.back().x, 100);
  EXPECT_FALSE(IsLinked(p));
  EXPECT_EQ(sketch_->selectionHead, q);
}

TEST_F(MergeSplitTest, AMergeWhoseSketchGoesAwayDuringTheGlideIsNotMade) {
  GObj* a = Point(0, 0);
  GObj* b = Point(250, 0);
  Select({a, b});
  const size_t depth = UndoDepth();
  ASSERT_EQ(Command_Merge(kMergePoints), 0);
  DropStepAnimationsOf(sketch_);
  EXPECT_FALSE(StepAnimationsRunning());
  EXPECT_TRUE(IsLinked(a));
  EXPECT_EQ(UndoDepth(), depth);
}

// The item is offered exactly where a split or merge applies, and names what
// it splits or merges by type: asking for the menu's state names no object.
TEST_F(MergeSplitTest, TheMenuItemFollowsTheSelection) {
  GObj* a = Point(0, 0);
  GObj* b = Point(10, 0);
  GObj* segment = Build(kSegmentRow, {a, b});
  GObj* on = Build(kPointOnPathRow, {segment});
  GObj* mid = Build(kMidpointRow, {segment});
  GObj* loose = Point(40, 40);
  GObj* value = Free(11, 46);
  struct Case {
    std::vector<GObj*> selection;  // oldest first
    const char* state;
  };
  const Case cases[] = {
      {{}, "分离/合并(&S) 0/0"},
      // Texts and values only split points on paths selected with their parents.
      {{a, value}, "分离/合并(&S) 0/0"},
      {{loose, segment}, "合并点到线段(&M) 16/1"},
      {{loose, a}, "合并点(&M) 16/0"},
      // A point on a path alone, or with all its parents and nothing else.
      {{on}, "从线段分离点(&S) 15/1"},
      {{segment, on}, "从线段分离点(&S) 15/1"},
      {{a, on, segment}, "分离/合并(&S) 0/0"},
      // A midpoint is split from its segment as well: a tool's new segment
      // and midpoint, selected together.
      {{mid}, "从线段分离中点(&S) 15/1"},
      {{segment, mid}, "从线段分离中点(&S) 15/1"},
      {{segment, mid, on}, "分离/合并(&S) 0/0"},
      // A free point with one group of children does not split.
      {{loose}, "分离/合并(&S) 0/0"},
  };
  std::vector<int32_t> levels;
  for (GObj* o : Order()) levels.push_back(o->label.level);
  for (const Case& c : cases) {
    Selection_Clear();
    for (GObj* o : c.selection) Selection_Add(o);
    EXPECT_EQ(State(), c.state) << c.selection.size();
  }
  std::vector<int32_t> after;
  for (GObj* o : Order()) after.push_back(o->label.level);
  EXPECT_EQ(after, levels) << "the menu's state named objects";
}

// Splitting the midpoint selected with its segment frees that point, ten
// pixels right of and below where it was; nothing else is added.
TEST_F(MergeSplitTest, AMidpointSplitFromItsSegmentBecomesFreeBesideItsPlace) {
  GObj* segment = Build(kSegmentRow, {Point(0, 0), Point(100, 40)});
  GObj* mid = Build(kMidpointRow, {segment});
  MovePoint(mid, 50, 20);
  const std::vector<GObj*> before = Order();
  Select({segment, mid});
  const Rect16 oldPlace = mid->bounds;
  ASSERT_FALSE(RectIsEmpty(oldPlace));
  sketch_->dirtyRect = kEmptyRect16;
  ASSERT_EQ(Command_Split(kSplitFromDefinition), 0);
  // The place it left is drawn again, so no trace of it stays there.
  Rect16 covered = sketch_->dirtyRect;
  RectUnion(covered, oldPlace);
  EXPECT_EQ(covered, sketch_->dirtyRect);
  EXPECT_EQ(Order().size(), before.size());
  EXPECT_EQ(mid->constraint, kFreeRow);
  EXPECT_TRUE(Parents(mid).empty());
  EXPECT_FALSE(HasChild(segment, mid));
  EXPECT_EQ(X(mid), 60);
  EXPECT_EQ(Y(mid), 30);
  ASSERT_EQ(UndoOrRedo(true), 0);
  EXPECT_EQ(mid->constraint, kMidpointRow);
  EXPECT_EQ(Parents(mid), (std::vector<GObj*>{segment}));
}

}  // namespace
}  // namespace vgp::testing
