// Loci as paths: points put on a locus, their parameters, the nearest place
// to a query, lengths, and the chain left as it was by every question.

#include <cmath>
#include <numbers>

#include "VGPCore/construction/sketch/preferences_record.h"
#include "VGPCore/construction/sketch/sketch.h"
#include "VGPCore/kinds/loci/locus_fixture.h"
#include "VGPCore/kinds/loci/locus_path.h"

namespace vgp::testing {
namespace {

class LocusPathTest : public LocusTest {
 protected:
  void SetUp() override {
    LocusTest::SetUp();
    saved_ = GlobalPreferences();
    GlobalPreferences().locusSamples = 200;
    GlobalPreferences().maximumSamples = 250'000;
    centre_ = FreePoint(300, 200);
    circle_ = Circle(centre_, FreePoint(400, 200));
    driver_ = OnPath(circle_, 0.3);
    fixed_ = FreePoint(100, 200);
    middle_ = Mid(fixed_, driver_);
    locus_ = Locus(circle_, middle_, driver_);
    ASSERT_NE(locus_, nullptr);
  }
  void TearDown() override {
    GlobalPreferences() = saved_;
    LocusTest::TearDown();
  }
  // The locus is the circle of radius 50 about (200, 200).
  static double OffCircle(PointD p) { return std::hypot(p.x - 200, p.y - 200) - 50; }

  PreferencesRecord saved_;
  GObj* centre_ = nullptr;
  GObj* circle_ = nullptr;
  GObj* driver_ = nullptr;
  GObj* fixed_ = nullptr;
  GObj* middle_ = nullptr;
  GObj* locus_ = nullptr;
};

TEST_F(LocusPathTest, ALocusOfAPointIsAPathOfItsOwnClass) {
  const PathMethods* methods = PathMethodsOf(locus_);
  ASSERT_EQ(methods, LocusPathMethods());
  EXPECT_EQ(methods->endType(locus_), kPathEndClosed);
  EXPECT_EQ(methods->parameterRange(locus_, nullptr), (PathInterval{0, 1}));
  // A locus of a segment is no path.
  GObj* segments = Locus(circle_, Segment(fixed_, driver_), driver_);
  EXPECT_EQ(PathMethodsOf(segments), nullptr);
}

// The locus of a black segment on a white sketch is drawn 40% of the way to
// white: 0.4 x 255 = 102 in every channel.
TEST_F(LocusPathTest, ALocusOfASegmentTakesItsColourFadedTowardTheSketchs) {
  SketchDefaults* current = GetCurrentPreferences();
  SketchDefaults& defaults = current ? *current : GlobalPreferences().sketch;
  const uint32_t savedScheme = defaults.colorScheme[7];
  defaults.colorScheme[7] = 0xFFFFFF;
  GObj* segment = Segment(fixed_, driver_);
  segment->color = 0x000000;
  GObj* segments = Locus(circle_, segment, driver_);
  defaults.colorScheme[7] = savedScheme;
  ASSERT_NE(segments, nullptr);
  EXPECT_EQ(segments->color, 0x666666u);
}

TEST_F(LocusPathTest, APointOnALocusLiesExactlyOnTheTracedCurveAndStaysAtItsParameter) {
  const std::vector<ObjectState> before = ChainStates(locus_);
  GObj* on = OnPath(locus_, 0.25);
  ASSERT_EQ(on->defined, 1);
  EXPECT_NEAR(OffCircle(PointPosition(on)), 0, 1e-9);
  EXPECT_TRUE(ChainRestored(before, locus_));
  // Where the driver would be at a quarter of the way round.
  PointD expected;
  const PathMethods* circlePath = PathMethodsOf(circle_);
  const PathInterval range{Array(locus_).rangeStart, Array(locus_).rangeEnd};
  ASSERT_TRUE(circlePath->pointAt(circle_, range.low + 0.25 * (range.high - range.low), expected));
  EXPECT_NEAR(PointPosition(on).x, (100 + expected.x) / 2, 1e-9);
  EXPECT_NEAR(PointPosition(on).y, (200 + expected.y) / 2, 1e-9);
  // Moving the circle's centre moves the locus; the point keeps its parameter.
  Drag(centre_, 320, 200);
  ASSERT_TRUE(circlePath->pointAt(circle_, range.low + 0.25 * (range.high - range.low), expected));
  EXPECT_NEAR(PointPosition(on).x, (100 + expected.x) / 2, 1e-9);
  EXPECT_NEAR(PointPosition(on).y, (200 + expected.y) / 2, 1e-9);
  EXPECT_EQ(SamplingDepth(), 0);
}

TEST_F(LocusPathTest, AClosedLocusWrapsItsParameter) {
  const PathMethods* methods = PathMethodsOf(locus_);
  const double quarter = 0.25;
  const double wrapped = 1.25;
  const NormalizedPoint a = methods->pointAtNormalized(locus_, &quarter);
  const NormalizedPoint b = methods->pointAtNormalized(locus_, &wrapped);
  ASSERT_EQ(a.status, kNormalizedDone);
  ASSERT_EQ(b.status, kNormalizedDone);
  EXPECT_NEAR(a.point.x, b.point.x, 1e-9);
  EXPECT_NEAR(a.point.y, b.point.y, 1e-9);
}

TEST_F(LocusPathTest, AnOpenLocusRefusesParametersBeyondItsEnds) {
  GObj* a = FreePoint(0, 400);
  GObj* b = FreePoint(200, 400);
  GObj* segment = Segment(a, b);
  GObj* glider = OnPath(segment, 0.5);
  GObj* open = Locus(segment, Mid(glider, fixed_), glider);
  const PathMethods* methods = PathMethodsOf(open);
  const double beyond = 1.5;
  EXPECT_EQ(methods->pointAtNormalized(open, &beyond).status, kNormalizedOutOfDomain);
  const double half = 0.5;
  const NormalizedPoint middle = methods->pointAtNormalized(open, &half);
  ASSERT_EQ(middle.status, kNormalizedDone);
  EXPECT_NEAR(middle.point.x, 100, 1e-9);
  EXPECT_NEAR(middle.point.y, 300, 1e-9);
  // The image of a 200-long segment halved, measured over the chords that end
  // inside the range: all 199 of them, or the first 99 (the range ends
  // halfway along the hundredth).
  EXPECT_NEAR(methods->lengthBetween(open, 0, 1), 100, 1e-6);
  EXPECT_NEAR(methods->lengthBetween(open, 0, 99.5 / 199), 100.0 * 99 / 199, 1e-6);
}

TEST_F(LocusPathTest, TheNearestPlaceIsFoundBetweenSamplesAndOnASample) {
  const std::vector<ObjectState> before = ChainStates(locus_);
  const PathMethods* methods = PathMethodsOf(locus_);
  // On the curve between two samples: the refinement finds the query itself.
  const PointD query{200 + 50 * std::cos(0.123), 200 + 50 * std::sin(0.123)};
  const PathNearest near = methods->nearestParameter(locus_, query);
  EXPECT_NEAR(near.point.x, query.x, 1e-6);
  EXPECT_NEAR(near.point.y, query.y, 1e-6);
  EXPECT_GE(near.t, 0);
  EXPECT_LE(near.t, 1);
  EXPECT_TRUE(ChainRestored(before, locus_));
  // A query on a sample answers that sample.
  const PointLocusSample sample = PointSamples(locus_)[17];
  const PathNearest exact = methods->nearestParameter(locus_, {sample.x, sample.y});
  EXPECT_EQ(exact.point.x, sample.x);
  EXPECT_EQ(exact.point.y, sample.y);
}

TEST_F(LocusPathTest, ALocusCanDriveAnotherLocus) {
  GObj* rider = OnPath(locus_, 0.1);
  GObj* other = FreePoint(200, 500);
  GObj* traced = Mid(rider, other);
  const std::vector<ObjectState> before = ChainStates(locus_);
  GObj* second = Locus(locus_, traced, rider);
  ASSERT_NE(second, nullptr);
  EXPECT_TRUE(ChainRestored(before, locus_));
  // The midpoint of (200, 500) and the half-size circle: a circle of radius 25 about (200, 350).
  for (const PointLocusSample& s : PointSamples(second)) {
    ASSERT_NE(s.state, kSampleUndefined);
    EXPECT_NEAR(std::hypot(s.x - 200, s.y - 350), 25, 1e-6);
  }
}

}  // namespace
}  // namespace vgp::testing
