// Merging and splitting points on real circles, segments and triangles, and how they then follow their paths.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

#include "VGPCore/construction/commands/merge_groups.h"
#include "VGPCore/construction/commands/merge_split.h"
#include "VGPCore/construction/heap_failure.h"
#include "VGPCore/construction/real_kinds_fixture.h"
#include "VGPCore/construction/sketch/construction_order.h"
#include "support/step_animation_clock.h"

namespace vgp::testing {
namespace {

class MergeOnPathsTest : public RealKindsTest {
 protected:
  void SetUp() override {
    RealKindsTest::SetUp();
    InstallPlatformServices(&clock_);
  }
  void TearDown() override {
    InstallPlatformServices(&platform_);
    RealKindsTest::TearDown();
  }
  static GObj* Parent(const GObj* o, size_t i) { return static_cast<GObj*>(PointerList_At(o->parents, i)); }
  static double StoredT(const GObj* o) {
    ParameterBlock block;
    EXPECT_TRUE(ReadParameterBlock(o, block));
    return ParameterBlock_Double(block, 0);
  }
  RecordingPlatform clock_;
};

TEST_F(MergeOnPathsTest, APointMergedOntoACircleKeepsItsPlaceAndFollowsTheCircle) {
  GObj* centre = FreePoint(100, 100);
  GObj* through = FreePoint(150, 100);
  GObj* circle = Circle(centre, through);
  GObj* a = FreePoint(100, 50);
  Select({a, circle});
  ASSERT_EQ(Command_Merge(kMergeOntoPath), 0);
  EXPECT_EQ(a->constraint, 15);
  EXPECT_EQ(Parent(a, 0), circle);
  EXPECT_NEAR(X(a), 100, 1e-9);
  EXPECT_NEAR(Y(a), 50, 1e-9);
  // Now it lies on the circle: doubling the radius takes it along.
  Drag(through, 200, 100);
  EXPECT_NEAR(X(a), 100, 1e-9);
  EXPECT_NEAR(Y(a), 0, 1e-9);
  ASSERT_EQ(UndoOrRedo(true), 0);
  EXPECT_EQ(a->constraint, 0);
  EXPECT_NEAR(X(a), 100, 1e-9);
  EXPECT_NEAR(Y(a), 50, 1e-9);
  // Free again, it stays where it is when the circle changes.
  Drag(through, 150, 100);
  EXPECT_NEAR(Y(a), 50, 1e-9);
}

TEST_F(MergeOnPathsTest, APointOffTheCircleIsMovedOntoItsNearestPlace) {
  GObj* circle = Circle(FreePoint(0, 0), FreePoint(10, 0));
  GObj* a = FreePoint(30, 0);
  Select({a, circle});
  ASSERT_EQ(Command_Merge(kMergeOntoPath), 0);
  EXPECT_NEAR(X(a), 10, 1e-9);
  EXPECT_NEAR(Y(a), 0, 1e-9);
  ASSERT_EQ(UndoOrRedo(true), 0);
  EXPECT_NEAR(X(a), 30, 1e-9);
}

TEST_F(MergeOnPathsTest, APointSplitFromASegmentBecomesFreeBesideIt) {
  GObj* segment = Segment(FreePoint(0, 0), FreePoint(100, 0));
  GObj* on = OnPath(segment, 0.5);
  ASSERT_NEAR(X(on), 50, 1e-9);
  Select({on});
  ASSERT_EQ(Command_Split(kSplitFromDefinition), 0);
  EXPECT_EQ(on->constraint, 0);
  EXPECT_NEAR(X(on), 60, 1e-9);
  EXPECT_NEAR(Y(on), 10, 1e-9);
  ASSERT_EQ(UndoOrRedo(true), 0);
  EXPECT_EQ(on->constraint, 15);
  EXPECT_NEAR(X(on), 50, 1e-9);
  EXPECT_NEAR(Y(on), 0, 1e-9);
}

TEST_F(MergeOnPathsTest, MergingTwoPointsRebuildsTheSegmentOnTheOther) {
  GObj* a = FreePoint(0, 0);
  GObj* c = FreePoint(100, 0);
  GObj* segment = Segment(a, c);
  GObj* midpoint = Build(1, {segment});
  ASSERT_NEAR(X(midpoint), 50, 1e-9);
  GObj* b = FreePoint(0, 100);
  Select({a, b});
  ASSERT_EQ(FinishedAfter(Command_Merge(kMergePoints)), 0);
  EXPECT_EQ(Parent(segment, 0), b);
  EXPECT_NEAR(X(midpoint), 50, 1e-9);
  EXPECT_NEAR(Y(midpoint), 50, 1e-9);
  ASSERT_EQ(UndoOrRedo(true), 0);
  EXPECT_EQ(Parent(segment, 0), a);
  EXPECT_NEAR(Y(midpoint), 0, 1e-9);
}

// Merging A into B turns the segment AC into the existing segment CB, whose
// points run the other way: a point on it keeps its place through 1 - t.
TEST_F(MergeOnPathsTest, APointOnASegmentReplacedTheOtherWayKeepsItsPlace) {
  GObj* a = FreePoint(0, 50);
  GObj* c = FreePoint(100, 0);
  GObj* b = FreePoint(0, 0);
  GObj* ac = Segment(a, c);
  GObj* cb = Segment(c, b);
  GObj* on = OnPath(ac, 0.25);
  ASSERT_NEAR(X(on), 25, 1e-9);
  ASSERT_NEAR(Y(on), 37.5, 1e-9);
  Select({a, b});
  ASSERT_EQ(FinishedAfter(Command_Merge(kMergePoints)), 0);
  EXPECT_FALSE(IsLinked(ac));
  EXPECT_EQ(Parent(on, 0), cb);
  EXPECT_EQ(on->constraint, 15);
  EXPECT_DOUBLE_EQ(StoredT(on), 0.75);
  // Where the glided segment put it, not a quarter of the way from C.
  EXPECT_NEAR(X(on), 25, 1e-9);
  EXPECT_NEAR(Y(on), 0, 1e-9);
  ASSERT_EQ(UndoOrRedo(true), 0);
  EXPECT_EQ(Parent(on, 0), ac);
  EXPECT_EQ(StoredT(on), 0.25);  // bit for bit, not 1 - (1 - t)
  EXPECT_NEAR(X(on), 25, 1e-9);
  EXPECT_NEAR(Y(on), 37.5, 1e-9);
  ASSERT_EQ(UndoOrRedo(false), 0);
  EXPECT_EQ(Parent(on, 0), cb);
  EXPECT_DOUBLE_EQ(StoredT(on), 0.75);
  EXPECT_NEAR(X(on), 25, 1e-9);
  EXPECT_NEAR(Y(on), 0, 1e-9);
}

TEST_F(MergeOnPathsTest, AFailedMirroredMergeLeavesThePointAsItWas) {
  GObj* a = FreePoint(0, 50);
  GObj* c = FreePoint(100, 0);
  GObj* b = FreePoint(0, 0);
  GObj* ac = Segment(a, c);
  GObj* cb = Segment(c, b);
  GObj* on = OnPath(ac, 0.25);
  const int failures = SweepHeapFailures([&](int64_t) {
    Select({a, b});
    // A shortage met after the glide, when the merge is made, is not the
    // command's answer: whether the merge was made is seen in the sketch.
    const int32_t result = FinishedAfter(Command_Merge(kMergePoints));
    EXPECT_TRUE(result == 0 || result == 100) << result;
    if (!IsLinked(a)) {
      EXPECT_EQ(result, 0);
      EXPECT_EQ(Parent(on, 0), cb);
      EXPECT_DOUBLE_EQ(StoredT(on), 0.75);
      ASSERT_EQ(UndoOrRedo(true), 0);
    }
    EXPECT_TRUE(IsLinked(ac));
    EXPECT_EQ(Parent(on, 0), ac);
    EXPECT_EQ(on->constraint, 15);
    EXPECT_EQ(StoredT(on), 0.25);
    EXPECT_NEAR(X(on), 25, 1e-9);
    EXPECT_NEAR(Y(on), 37.5, 1e-9);
    std::string problem;
    EXPECT_TRUE(PointerListArena_Validate(&problem)) << problem;
  });
  EXPECT_GE(failures, 1);
  AllocateMemoryReserves();
}

// The same segment taken the same way round keeps t as it is.
TEST_F(MergeOnPathsTest, APointOnASegmentReplacedTheSameWayKeepsItsParameter) {
  GObj* a = FreePoint(0, 50);
  GObj* c = FreePoint(100, 0);
  GObj* b = FreePoint(0, 0);
  GObj* ac = Segment(a, c);
  GObj* bc = Segment(b, c);
  GObj* on = OnPath(ac, 0.25);
  Select({a, b});
  ASSERT_EQ(FinishedAfter(Command_Merge(kMergePoints)), 0);
  EXPECT_FALSE(IsLinked(ac));
  EXPECT_EQ(Parent(on, 0), bc);
  EXPECT_EQ(StoredT(on), 0.25);
  EXPECT_NEAR(X(on), 25, 1e-9);
  EXPECT_NEAR(Y(on), 0, 1e-9);
}

// A line and a circle meet twice; seen from the line's other end the roots
// change places, so the intersection takes the other row.
TEST_F(MergeOnPathsTest, AnIntersectionOnALineReplacedTheOtherWayTakesTheOtherRoot) {
  GObj* circle = Circle(FreePoint(50, 0), FreePoint(50, 30));
  GObj* a = FreePoint(-20, 0);
  GObj* c = FreePoint(120, 0);
  GObj* b = FreePoint(-20, 0);
  GObj* ac = Line(a, c);
  GObj* cb = Line(c, b);
  GObj* first = Build(11, {ac, circle});
  GObj* second = Build(12, {ac, circle});
  const double firstX = X(first);
  const double secondX = X(second);
  ASSERT_NEAR(std::abs(firstX - secondX), 60, 1e-9);
  Select({a, b});
  ASSERT_EQ(FinishedAfter(Command_Merge(kMergePoints)), 0);
  EXPECT_EQ(Parent(first, 0), cb);
  EXPECT_EQ(first->constraint, 12);
  EXPECT_EQ(second->constraint, 11);
  EXPECT_NEAR(X(first), firstX, 1e-9);
  EXPECT_NEAR(X(second), secondX, 1e-9);
  ASSERT_EQ(UndoOrRedo(true), 0);
  EXPECT_EQ(Parent(first, 0), ac);
  EXPECT_EQ(first->constraint, 11);
  EXPECT_EQ(second->constraint, 12);
  EXPECT_NEAR(X(first), firstX, 1e-9);
}

TEST_F(MergeOnPathsTest, TwoTrianglesOnOnePointSplitApart) {
  GObj* p = FreePoint(300, 300);
  GObj* t1 = Polygon({p, FreePoint(200, 200), FreePoint(200, 300)});
  GObj* t2 = Polygon({p, FreePoint(400, 200), FreePoint(400, 300)});
  EXPECT_EQ(CountMergeGroups(p), 2);
  Select({p});
  ASSERT_EQ(Command_Split(kSplitIntoGroups), 0);
  GObj* other = Parent(t2, 0);
  ASSERT_NE(other, p);
  EXPECT_EQ(Parent(t1, 0), p);
  const double a = std::numbers::pi / 12;
  EXPECT_NEAR(X(p), 300 + 15 * std::cos(a), 1e-9);
  EXPECT_NEAR(Y(other), 300 - 15 * std::sin(a + std::numbers::pi), 1e-9);
  ASSERT_EQ(UndoOrRedo(true), 0);
  EXPECT_EQ(Parent(t2, 0), p);
  EXPECT_NEAR(X(p), 300, 1e-9);
}

}  // namespace
}  // namespace vgp::testing
