// A segment crossing a locus of a point: the crossing comes from the pair's
// cached intersections, follows a drag of the segment, and leaves the
// locus's chain as it was.

#include <cmath>

#include "VGPCore/construction/graph/recompute.h"
#include "VGPCore/construction/tables/named_rows.h"
#include "VGPCore/kinds/loci/locus_fixture.h"
#include "VGPCore/kinds/paths/path_intersection_cache.h"
#include "VGPCore/kinds/paths/path_intersections.h"
#include "VGPCore/kinds/paths/sampled_curve_view.h"
#include "VGPCore/kinds/points/path_intersection_point.h"
#include "VGPCore/kinds/points/point_object.h"

namespace vgp::testing {
namespace {

class LocusIntersectionTest : public LocusTest {
 protected:
  // The midpoint of (100, 200) and a point on the circle of radius 100 about
  // (300, 200) traces the circle of radius 50 about (200, 200).
  void SetUp() override {
    LocusTest::SetUp();
    GObj* centre = FreePoint(300, 200);
    circle_ = Circle(centre, FreePoint(400, 200));
    driver_ = OnPath(circle_, 0.3);
    locus_ = Locus(circle_, Mid(FreePoint(100, 200), driver_), driver_);
    ASSERT_NE(locus_, nullptr);
    top_ = FreePoint(203, 100);
    bottom_ = FreePoint(203, 300);
    segment_ = Segment(top_, bottom_);
  }
  GObj* Crossing(PointD click) {
    const GObj* first = segment_;
    const GObj* second = locus_;
    Intersection_OrderPair(first, second);
    GObj* a = const_cast<GObj*>(first);
    GObj* b = const_cast<GObj*>(second);
    return Build(kPathIntersectionRow, {a, b}, PathIntersection_CreateParams(a, b, click));
  }
  void MoveSegmentTo(double x) {
    Drag(top_, x, 100);
    Drag(bottom_, x, 300);
  }

  GObj* circle_ = nullptr;
  GObj* driver_ = nullptr;
  GObj* locus_ = nullptr;
  GObj* top_ = nullptr;
  GObj* bottom_ = nullptr;
  GObj* segment_ = nullptr;
};

TEST_F(LocusIntersectionTest, TheLocusShowsItsSamplesAndItsDriverToThePathCode) {
  SampledCurveView view;
  ASSERT_TRUE(ReadSampledCurve(locus_, view));
  EXPECT_EQ(view.count, Array(locus_).sampleCount);
  EXPECT_EQ(view.endType, kPathEndClosed);
  ASSERT_NE(view.driver.save, nullptr);
  ASSERT_NE(view.driver.restore, nullptr);
  // Evaluating moves the driver; the saved state puts the chain back.
  const std::vector<ObjectState> before = ChainStates(locus_);
  CurveDriverState saved;
  view.driver.save(locus_, saved);
  PointD point;
  ASSERT_TRUE(view.pointAt(locus_, view.start + 0.25 * (view.end - view.start), point));
  EXPECT_NEAR(std::hypot(point.x - 200, point.y - 200), 50, 1e-9);
  EXPECT_FALSE(ChainRestored(before, locus_));
  view.driver.restore(locus_, saved);
  EXPECT_TRUE(ChainRestored(before, locus_));
}

TEST_F(LocusIntersectionTest, TheCrossingWithASegmentFollowsADrag) {
  EXPECT_EQ(IntersectionCount(segment_, locus_), 2);
  const std::vector<ObjectState> before = ChainStates(locus_);
  GObj* crossing = Crossing({203, 152});
  ASSERT_NE(crossing, nullptr);
  ASSERT_TRUE(crossing->defined);
  EXPECT_NEAR(PointPosition(crossing).x, 203, 1e-6);
  EXPECT_NEAR(PointPosition(crossing).y, 200 - std::sqrt(2500.0 - 9), 1e-6);
  EXPECT_TRUE(ChainRestored(before, locus_));

  // 30 to the right the upper crossing is at 200 - sqrt(50^2 - 30^2).
  MoveSegmentTo(230);
  ASSERT_TRUE(crossing->defined);
  EXPECT_NEAR(PointPosition(crossing).x, 230, 1e-6);
  EXPECT_NEAR(PointPosition(crossing).y, 160, 1e-6);
  EXPECT_TRUE(ChainRestored(before, locus_));

  // Past the locus there is nothing to cross.
  MoveSegmentTo(260);
  EXPECT_EQ(crossing->defined, 0);
  EXPECT_EQ(IntersectionCount(segment_, locus_), 0);
  MoveSegmentTo(170);
  ASSERT_TRUE(crossing->defined);
  EXPECT_NEAR(PointPosition(crossing).y, 160, 1e-6);
}

// A segment through a sample meets the two pieces that share it; the
// crossing there counts once. Sample 0, which the closing piece shares, as
// well as a sample inside the run.
TEST_F(LocusIntersectionTest, ASegmentThroughASampleCrossesThereOnce) {
  const std::vector<PointLocusSample> samples = PointSamples(locus_);
  ASSERT_EQ(samples[0].y, 200);
  size_t inner = 0;
  while (inner < samples.size() && !(samples[inner].y < 180 && std::fabs(samples[inner].x - 200) < 30)) ++inner;
  ASSERT_LT(inner, samples.size());
  struct Case {
    const char* name;
    PointD top;
    PointD bottom;
    PointD atSample;
  };
  const Case cases[] = {
      {"horizontal through sample 0", {100, 200}, {300, 200}, {samples[0].x, samples[0].y}},
      {"vertical through an inner sample",
       {samples[inner].x, 100},
       {samples[inner].x, 300},
       {samples[inner].x, samples[inner].y}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Drag(top_, c.top.x, c.top.y);
    Drag(bottom_, c.bottom.x, c.bottom.y);
    const IntersectionList* list = GetPathIntersections(segment_, locus_);
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->count, 2);
    int atSample = 0;
    for (int32_t i = 0; i < list->count; ++i) {
      atSample += std::hypot(list->entries[i].x - c.atSample.x, list->entries[i].y - c.atSample.y) < 1e-6;
    }
    EXPECT_EQ(atSample, 1);
    // The other crossing lies on the locus, across the circle.
    EXPECT_GT(std::hypot(list->entries[0].x - list->entries[1].x, list->entries[0].y - list->entries[1].y), 20);
  }
}

}  // namespace
}  // namespace vgp::testing
