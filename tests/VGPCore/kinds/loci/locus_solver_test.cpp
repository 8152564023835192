// Loci computed by moving their drivers: the traced shapes, the sample
// counts, the chains they recompute, and every chain object put back exactly.

#include <cmath>

#include "VGPCore/construction/sketch/preferences_record.h"
#include "VGPCore/kinds/loci/locus_chain.h"
#include "VGPCore/kinds/loci/locus_fixture.h"
#include "VGPCore/kinds/loci/locus_solver.h"

namespace vgp::testing {
namespace {

constexpr int32_t kDefaultLocusSamples = 500;

class LocusSolverTest : public LocusTest {
 protected:
  void SetUp() override {
    LocusTest::SetUp();
    saved_ = GlobalPreferences();
    GlobalPreferences().locusSamples = kDefaultLocusSamples;
    GlobalPreferences().plotSamples = 750;
    GlobalPreferences().maximumSamples = 250'000;
  }
  void TearDown() override {
    GlobalPreferences() = saved_;
    LocusTest::TearDown();
  }
  // A point on a circle about (300, 200) of radius 100, and a fixed point A.
  void BuildCircleDriver() {
    centre_ = FreePoint(300, 200);
    rim_ = FreePoint(400, 200);
    circle_ = Circle(centre_, rim_);
    driver_ = OnPath(circle_, 0.3);
    fixed_ = FreePoint(100, 200);
  }
  PreferencesRecord saved_;
  GObj* centre_ = nullptr;
  GObj* rim_ = nullptr;
  GObj* circle_ = nullptr;
  GObj* driver_ = nullptr;
  GObj* fixed_ = nullptr;
};

// The midpoint of A and a point running round a circle traces the circle of
// half the radius about the midpoint of A and the centre.
TEST_F(LocusSolverTest, TheMidpointOfAPointOnACircleTracesAHalfSizeCircle) {
  BuildCircleDriver();
  GObj* middle = Mid(fixed_, driver_);
  GObj* locus = Locus(circle_, middle, driver_);
  ASSERT_NE(locus, nullptr);
  EXPECT_EQ(locus->genus, kPointLocusGenus);
  EXPECT_EQ(locus->defined, 1);
  EXPECT_EQ(Array(locus).sampleCount, kDefaultLocusSamples);
  EXPECT_EQ(Array(locus).endType, kPathEndClosed);
  const std::vector<PointLocusSample> samples = PointSamples(locus);
  for (size_t i = 0; i < samples.size(); ++i) {
    ASSERT_NE(samples[i].state, kSampleUndefined) << i;
    EXPECT_NEAR(std::hypot(samples[i].x - 200, samples[i].y - 200), 50, 1e-9) << i;
  }
  // Joined into one closed curve (state 3 marks a sample on a straight run).
  for (size_t i = 1; i < samples.size(); ++i) EXPECT_GE(samples[i].state, kSampleJoined) << i;
  EXPECT_GE(samples[0].state, kSampleJoined);
  EXPECT_LE(locus->bounds.left, 151);
  EXPECT_GE(locus->bounds.right, 249);
  // The parents: traced, path, then the chain from the driver to the traced object.
  ASSERT_EQ(PointerList_Count(locus->parents), 5u);
  EXPECT_EQ(PointerList_At(locus->parents, 0), middle);
  EXPECT_EQ(PointerList_At(locus->parents, 1), circle_);
  EXPECT_EQ(PointerList_At(locus->parents, 2), driver_);
  EXPECT_EQ(static_cast<GObj*>(PointerList_At(locus->parents, 3))->kind, kStraightKind);
  EXPECT_EQ(PointerList_At(locus->parents, 4), middle);
}

// A longer chain, resampled after a drag of an object it depends on: the
// locus follows, and every chain object is back where the drag left it.
TEST_F(LocusSolverTest, ALocusFollowsADragAndPutsItsChainBack) {
  BuildCircleDriver();
  GObj* segment = Segment(fixed_, driver_);
  GObj* onSegment = OnPath(segment, 0.25);
  GObj* far = FreePoint(500, 500);
  GObj* traced = Mid(onSegment, far);
  GObj* locus = Locus(circle_, traced, driver_);
  ASSERT_NE(locus, nullptr);
  // Driver, segment, point on it, the segment to the far point, its midpoint.
  EXPECT_EQ(PointerList_Count(locus->parents), 7u);
  const PointLocusSample first = PointSamples(locus)[0];
  std::vector<ObjectState> before = ChainStates(locus);
  Drag(far, 520, 500);
  // The drag moved the traced object; the locus moved with it.
  EXPECT_NEAR(PointSamples(locus)[0].x, first.x + 10, 1e-9);
  EXPECT_FALSE(ChainRestored(before, locus));
  before = ChainStates(locus);
  Resample(locus);
  EXPECT_TRUE(ChainRestored(before, locus));
  EXPECT_EQ(SamplingDepth(), 0);
}

TEST_F(LocusSolverTest, ALocusOfASegmentKeepsCopiesOfTheSegment) {
  BuildCircleDriver();
  GObj* segment = Segment(fixed_, driver_);
  GObj* locus = Locus(circle_, segment, driver_);
  ASSERT_NE(locus, nullptr);
  EXPECT_EQ(locus->genus, kObjectLocusGenus);
  EXPECT_EQ(Array(locus).shape, kShapeStraight);
  // 8 x 500 / 16.
  EXPECT_EQ(Array(locus).sampleCount, 250);
  const PointArrayObject& array = Array(locus);
  for (int32_t i = 0; i < array.sampleCount; ++i) {
    StraightSample sample;
    std::memcpy(&sample, array.samples + i * array.stride, sizeof sample);
    ASSERT_EQ(sample.defined, 1) << i;
    EXPECT_EQ(sample.first.x, 100) << i;
    EXPECT_NEAR(std::hypot(sample.second.x - 300, sample.second.y - 200), 100, 1e-9) << i;
  }
  // A copy of the segment is hit on its way; the middle of the circle is not.
  EXPECT_EQ(HitTestAt(locus, 150, 200), 1);
  EXPECT_EQ(HitTestAt(locus, 300, 330), 0);
}

// The default counts by shape: points take the locus count, other shapes a
// weighted share, interiors a quarter of that.
TEST_F(LocusSolverTest, TheDefaultSampleCountFollowsTheTracedShape) {
  BuildCircleDriver();
  GObj* other = FreePoint(150, 300);
  struct Case {
    const char* what;
    GObj* traced;
    int32_t count;
  };
  GObj* circle = Circle(other, driver_);
  const Case cases[] = {
      {"point", Mid(fixed_, driver_), 500},
      {"segment", Segment(other, driver_), 250},
      {"circle", circle, 250},
      {"circle interior", Build(kCircleInteriorRow, {circle}), 62},
      {"polygon", Polygon({other, driver_, fixed_}), 125},
  };
  for (const Case& c : cases) {
    GObj* locus = Locus(circle_, c.traced, driver_);
    ASSERT_NE(locus, nullptr) << c.what;
    EXPECT_EQ(Array(locus).sampleCount, c.count) << c.what;
    EXPECT_EQ(locus->defined, 1) << c.what;
  }
}

TEST_F(LocusSolverTest, StepsAndClampsOfTheSampleCount) {
  BuildCircleDriver();
  GObj* points = Locus(circle_, Mid(fixed_, driver_), driver_);
  GObj* segments = Locus(circle_, Segment(fixed_, driver_), driver_);
  ASSERT_TRUE(points && segments);
  ASSERT_TRUE(PointArray_StepSampleCount(points, true));
  EXPECT_EQ(Array(points).sampleCount, 665);
  EXPECT_EQ(PointSamples(points).back().state, kSampleJoined);
  ASSERT_TRUE(PointArray_ClampSampleCount(points, 3));
  EXPECT_EQ(Array(points).sampleCount, kFewestPointSamples);
  ASSERT_TRUE(PointArray_StepSampleCount(points, false));
  EXPECT_EQ(Array(points).sampleCount, kFewestPointSamples);
  ASSERT_TRUE(PointArray_ClampSampleCount(points, 300'000));
  EXPECT_EQ(Array(points).sampleCount, 250'000);
  ASSERT_TRUE(PointArray_ClampSampleCount(segments, 6));
  ASSERT_TRUE(PointArray_StepSampleCount(segments, false));
  EXPECT_EQ(Array(segments).sampleCount, kFewestObjectSamples);
}

// Settings that were never read (all zero) still give a curve: the fewest
// samples of its kind.
TEST_F(LocusSolverTest, SettingsNeverReadGiveTheFewestSamples) {
  BuildCircleDriver();
  GlobalPreferences().locusSamples = 0;
  GlobalPreferences().maximumSamples = 0;
  GObj* points = Locus(circle_, Mid(fixed_, driver_), driver_);
  GObj* segments = Locus(circle_, Segment(fixed_, driver_), driver_);
  ASSERT_TRUE(points && segments);
  EXPECT_EQ(Array(points).sampleCount, kFewestPointSamples);
  EXPECT_EQ(Array(segments).sampleCount, kFewestObjectSamples);
  EXPECT_EQ(points->defined, 1);
  EXPECT_EQ(segments->defined, 1);
}

TEST_F(LocusSolverTest, NoLocusWithoutAChainFromDriverToTracedObject) {
  BuildCircleDriver();
  GObj* a = FreePoint(0, 0);
  GObj* b = FreePoint(50, 50);
  GObj* unrelated = OnPath(Segment(a, b), 0.5);
  int32_t error = 0;
  EXPECT_EQ(Locus_Create(circle_, unrelated, driver_, false, error), nullptr);
  EXPECT_EQ(error, kNoLocusError);
  // A path that depends on the driver cannot carry it.
  GObj* dependentPath = Circle(fixed_, driver_);
  EXPECT_EQ(Locus_Create(dependentPath, Mid(fixed_, driver_), driver_, false, error), nullptr);
  EXPECT_EQ(error, kNoLocusError);
}

// An open path gives an open locus; a closed walk visits its first sample once more.
TEST_F(LocusSolverTest, AClosedLocusVisitsItsFirstSampleAgain) {
  BuildCircleDriver();
  GObj* closed = Locus(circle_, Mid(fixed_, driver_), driver_);
  GObj* a = FreePoint(0, 400);
  GObj* b = FreePoint(200, 400);
  GObj* segment = Segment(a, b);
  GObj* onSegment = OnPath(segment, 0.5);
  GObj* open = Locus(segment, Mid(onSegment, fixed_), onSegment);
  ASSERT_TRUE(closed && open);
  EXPECT_EQ(Array(open).endType, kPathEndSegment);
  for (GObj* locus : {closed, open}) {
    std::vector<size_t> visited;
    PointArray_VisitSamples(
        locus,
        [](void* argument, const uint8_t*, size_t index) {
          static_cast<std::vector<size_t>*>(argument)->push_back(index);
          return 1;
        },
        &visited);
    const size_t count = static_cast<size_t>(Array(locus).sampleCount);
    ASSERT_EQ(visited.size(), locus == closed ? count + 1 : count);
    EXPECT_EQ(visited.back(), locus == closed ? 0u : count - 1);
  }
  // The open locus runs from one end of the segment's image to the other.
  const std::vector<PointLocusSample> samples = PointSamples(open);
  EXPECT_DOUBLE_EQ(samples.front().x, 50);
  EXPECT_DOUBLE_EQ(samples.back().x, 150);
  EXPECT_EQ(samples.front().state, kSampleDefined);
}

// Where the traced object is undefined the samples are undefined, and the
// curve is broken there.
TEST_F(LocusSolverTest, UndefinedSamplesBreakTheCurve) {
  BuildCircleDriver();
  GObj* a = FreePoint(300, 0);
  GObj* b = FreePoint(300, 400);
  GObj* chord = Segment(driver_, fixed_);
  GObj* meeting = Build(kLineLineRow, {chord, Segment(a, b)});
  GObj* locus = Locus(circle_, meeting, driver_);
  ASSERT_NE(locus, nullptr);
  const std::vector<PointLocusSample> samples = PointSamples(locus);
  size_t undefined = 0;
  size_t starts = 0;
  for (const PointLocusSample& s : samples) {
    undefined += s.state == kSampleUndefined;
    starts += s.state == kSampleDefined;
  }
  EXPECT_GT(undefined, 0u);
  EXPECT_LT(undefined, samples.size());
  EXPECT_GE(starts, 1u);
}

// A locus whose ends continue draws an end mark at each; its bounds take in
// the marks (12 pixels about each end sample), not only the samples.
TEST_F(LocusSolverTest, TheBoundsOfALocusTakeInTheMarksOfItsContinuingEnds) {
  GObj* line = Line(FreePoint(100, 300), FreePoint(200, 300));
  GObj* driver = OnPath(line, 0.5);
  GObj* locus = Locus(line, Mid(driver, FreePoint(150, 100)), driver);
  ASSERT_NE(locus, nullptr);
  ASSERT_EQ(Array(locus).endType, kPathEndLine);
  ASSERT_EQ(Array(locus).startEndState, kEndStateContinues);
  ASSERT_EQ(Array(locus).endEndState, kEndStateContinues);
  const std::vector<PointLocusSample> samples = PointSamples(locus);
  // The line's range -1 .. 2 moves the driver from x = 0 to 300.
  ASSERT_DOUBLE_EQ(samples.front().x, 75);
  ASSERT_DOUBLE_EQ(samples.back().x, 225);
  constexpr int kMark = 12;
  EXPECT_LE(locus->bounds.left, 75 - kMark);
  EXPECT_GE(locus->bounds.right, 225 + kMark);
  EXPECT_LE(locus->bounds.top, 200 - kMark);
  EXPECT_GE(locus->bounds.bottom, 200 + kMark);
  EXPECT_EQ(locus->extent, locus->bounds);
  // A resample keeps them.
  const Rect16 bounds = locus->bounds;
  Resample(locus);
  EXPECT_EQ(locus->bounds, bounds);
}

}  // namespace
}  // namespace vgp::testing
