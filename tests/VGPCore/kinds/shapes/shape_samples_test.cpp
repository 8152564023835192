// Packing and hit-testing the samples of points, straight objects, circles, polygons and arcs.

#include "VGPCore/kinds/shapes/shape_samples.h"
#include "VGPCore/kinds/shapes/shape_kinds.h"

#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <numbers>
#include <vector>

namespace vgp {
namespace {

template <class Sample>
SampleArray ArrayOf(const std::vector<Sample>& samples) {
  return {reinterpret_cast<const uint8_t*>(samples.data()), sizeof(Sample), samples.size()};
}

PointLocusSample Locus(double x, double y, int32_t state) { return {x, y, 0, state}; }

TEST(PointSamples, PackersWriteCoordinatesOnlyWhenDrawable) {
  PointIterationSample iteration{7, 7, 7};
  PointShape_PackIteration({1, 2}, false, iteration);
  EXPECT_EQ(iteration.defined, 0);
  EXPECT_EQ(iteration.x, 7);
  PointShape_PackIteration({1, 2}, true, iteration);
  EXPECT_EQ(iteration.defined, 1);
  EXPECT_EQ(iteration.y, 2);
  PointLocusSample locus{7, 7, 7, 7};
  PointShape_PackLocus({1, 2}, true, 0.5, locus);
  EXPECT_EQ(locus.state, kSampleDefined);
  EXPECT_EQ(locus.x, 1);
  EXPECT_EQ(locus.t, 0.5);
  // A coordinate of 30000 or more cannot be drawn: the sample breaks the line.
  PointShape_PackLocus({40000, 2}, true, 0.75, locus);
  EXPECT_EQ(locus.state, kSampleUndefined);
  EXPECT_EQ(locus.x, 1);
  PointShape_PackLocus({5, -30000}, true, 0.75, locus);
  EXPECT_EQ(locus.state, kSampleUndefined);
  PointShape_PackLocus({5, 29999.9}, true, 0.75, locus);
  EXPECT_EQ(locus.state, kSampleDefined);
  // Nor can a coordinate that is not a number, or infinite: every comparison
  // with a NaN is false, so it must not slip past the limit.
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  for (const PointD p : {PointD{nan, 2}, PointD{5, nan}, PointD{nan, nan}, PointD{inf, 2}, PointD{5, -inf}}) {
    locus = {7, 7, 7, kSampleDefined};
    PointShape_PackLocus(p, true, 0.75, locus);
    EXPECT_EQ(locus.state, kSampleUndefined) << p.x << ", " << p.y;
    EXPECT_EQ(locus.x, 7);
  }
}

TEST(PointSamples, DiscreteSquares) {
  const std::vector<PointIterationSample> samples = {{10, 10, 1}, {50, 50, 0}, {100.4, 100.6, 1}};
  // Radius 2.5: half size ceil(2.5) + 1 = 4 around each defined rounded position.
  EXPECT_TRUE(PointShape_HitTestDiscrete(ArrayOf(samples), {14, 6}, 2.5, false));
  EXPECT_FALSE(PointShape_HitTestDiscrete(ArrayOf(samples), {15, 10}, 2.5, false));
  EXPECT_FALSE(PointShape_HitTestDiscrete(ArrayOf(samples), {50, 50}, 2.5, false));  // undefined
  EXPECT_TRUE(PointShape_HitTestDiscrete(ArrayOf(samples), {104, 105}, 2.5, false));
  EXPECT_TRUE(PointShape_IntersectsRectDiscrete(ArrayOf(samples), {95, 95, 100, 101}, false));
  EXPECT_FALSE(PointShape_IntersectsRectDiscrete(ArrayOf(samples), {40, 40, 60, 60}, false));
  const std::vector<PointLocusSample> locus = {Locus(10, 10, kSampleJoined), Locus(50, 50, kSampleUndefined)};
  EXPECT_TRUE(PointShape_HitTestDiscrete(ArrayOf(locus), {10, 10}, 0, true));
  EXPECT_FALSE(PointShape_HitTestDiscrete(ArrayOf(locus), {50, 50}, 0, true));
}

TEST(PointSamples, ConnectedPiecesFollowTheStates) {
  const std::vector<PointLocusSample> samples = {
      Locus(0, 0, kSampleDefined),       Locus(100, 0, kSampleJoined),  // a piece along y = 0
      Locus(100, 100, kSampleUndefined),                                // a gap
      Locus(200, 100, kSampleJoined),                                   // nothing before it to join
      Locus(300, 100, kSampleStraight),                                 // skipped: the previous stays
      Locus(300, 200, kSampleJoined),                                   // joined from (200, 100)
  };
  const SampleArray array = ArrayOf(samples);
  struct Case {
    SketchPoint q;
    bool hit;
  };
  const Case cases[] = {
      {{50, 2}, true},      // on the first piece
      {{100, 50}, false},   // across the gap
      {{250, 150}, true},   // on the segment from (200, 100) to (300, 200)
      {{250, 100}, false},  // the skipped run is not drawn through
      {{-3, -3}, true},     // the square of the start sample
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PointShape_HitConnected(array, c.q, 2, 1, 2), c.hit) << c.q.x << "," << c.q.y;
  }
  EXPECT_TRUE(PointShape_RectConnected(array, {40, -5, 60, 5}));
  EXPECT_FALSE(PointShape_RectConnected(array, {90, 40, 110, 60}));
  EXPECT_TRUE(PointShape_RectConnected(array, {-1, -1, 1, 1}));
}

// A closed walk visits its first sample again at the end. When that sample
// lies on a straight run, the run from the last sample goes on to where the
// curve began, and is hit like any other stretch of the curve.
TEST(PointSamples, AClosedCurveIsHitAcrossAFirstSampleOnAStraightRun) {
  const std::vector<PointLocusSample> samples = {
      Locus(0, 0, kSampleStraight),  // on the run from (0, -100) to (0, 100)
      Locus(0, 100, kSampleJoined),  // where the curve begins
      Locus(100, 100, kSampleJoined), Locus(100, -100, kSampleJoined),
      Locus(0, -100, kSampleJoined),  // the last sample
  };
  struct Closed {
    const std::vector<PointLocusSample>* samples;
  } closed{&samples};
  const SampleWalk walk(
      [](void* user, SampleStep step, void* argument) -> int {
        const auto& s = *static_cast<Closed*>(user)->samples;
        for (size_t i = 0; i < s.size(); ++i) {
          if (!step(argument, reinterpret_cast<const uint8_t*>(&s[i]), i)) return 0;
        }
        return step(argument, reinterpret_cast<const uint8_t*>(&s[0]), 0);
      },
      &closed);
  EXPECT_TRUE(PointShape_HitConnected(walk, {0, 50}, 2, 1, 2));   // between the seam and the beginning
  EXPECT_TRUE(PointShape_HitConnected(walk, {0, -50}, 2, 1, 2));  // between the last sample and the seam
  EXPECT_TRUE(PointShape_RectConnected(walk, {-5, 40, 5, 60}));
  // Walked once without the return, the curve stays open there.
  EXPECT_FALSE(PointShape_HitConnected(ArrayOf(samples), {0, 50}, 2, 1, 2));
}

TEST(StraightSamples, PackByLineTypeAndHit) {
  LineRecord line = MakeLineRecord({0, 0}, {100, 0});
  StraightScreen screen;
  ASSERT_TRUE(StraightObject_UpdateScreenGeometry(line, kLineTypeRay, screen));
  StraightSample sample{};
  StraightShape_Pack(line, kLineTypeRay, screen, true, sample);
  EXPECT_EQ(sample.first.x, 0);
  EXPECT_EQ(sample.second.x, 20000);  // a ray keeps its origin and its drawn end
  ASSERT_TRUE(StraightObject_UpdateScreenGeometry(line, kLineTypeLine, screen));
  StraightShape_Pack(line, kLineTypeLine, screen, true, sample);
  EXPECT_EQ(sample.first.x, 20000);
  EXPECT_EQ(sample.second.x, -20000);
  ASSERT_TRUE(StraightObject_UpdateScreenGeometry(line, kLineTypeSegment, screen));
  StraightShape_Pack(line, kLineTypeSegment, screen, true, sample);
  EXPECT_EQ(sample.second.x, 100);
  StraightSample undefined{};
  undefined.first = {5, 5};
  StraightShape_Pack(line, kLineTypeSegment, screen, false, undefined);
  EXPECT_EQ(undefined.defined, 0);
  EXPECT_EQ(undefined.first.x, 5);
  const std::vector<StraightSample> samples = {undefined, sample};
  EXPECT_TRUE(StraightShape_HitTest(ArrayOf(samples), {50, 2}, 1, 2));
  EXPECT_FALSE(StraightShape_HitTest(ArrayOf(samples), {50, 3}, 1, 2));
  EXPECT_TRUE(StraightShape_HitTest(ArrayOf(samples), {50, 3}, 2.5, 2));  // width rounded up to 3
  EXPECT_FALSE(StraightShape_HitTest(ArrayOf(samples), {5, 5}, 1, 2));
  EXPECT_TRUE(StraightShape_IntersectsRect(ArrayOf(samples), {40, -1, 60, 1}));
  EXPECT_FALSE(StraightShape_IntersectsRect(ArrayOf(samples), {40, 1, 60, 3}));
}

TEST(CircleSamples, OutlinesAndDisks) {
  CircleSample sample{};
  CircleShape_Pack({100, 100}, 50, {50, 50, 150, 150}, true, sample);
  const std::vector<CircleSample> samples = {sample};
  const SampleArray array = ArrayOf(samples);
  // Tolerance 2, width 1: a = 3 around the radius taken from the bounds.
  EXPECT_TRUE(CircleShape_HitTest(array, {152, 100}, 1, false, 2));
  EXPECT_FALSE(CircleShape_HitTest(array, {153, 100}, 1, false, 2));
  EXPECT_TRUE(CircleShape_HitTest(array, {148, 100}, 1, false, 2));
  EXPECT_FALSE(CircleShape_HitTest(array, {147, 100}, 1, false, 2));
  EXPECT_FALSE(CircleShape_HitTest(array, {100, 100}, 1, false, 2));
  EXPECT_TRUE(CircleShape_HitTest(array, {100, 100}, 1, true, 2));   // interiors are disks
  EXPECT_TRUE(CircleShape_HitTest(array, {147, 100}, 9, false, 2));  // a = 2 + 5
  CircleSample undefined = sample;
  undefined.defined = 0;
  EXPECT_FALSE(CircleShape_HitTest(ArrayOf(std::vector<CircleSample>{undefined}), {100, 100}, 1, true, 2));
}

TEST(PolygonSamples, PackAndHit) {
  const std::vector<SketchPoint> square = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
  const size_t bytes = ShapeKind_DescribeSample(kShapePolygons, 0, 4).size;
  ASSERT_EQ(bytes, 20u);
  std::vector<uint8_t> array(2 * bytes, 0xcc);
  PolygonShape_Pack(square, true, array.data());
  PolygonShape_Pack(square, false, array.data() + bytes);
  int32_t defined;
  std::memcpy(&defined, array.data() + bytes, 4);
  EXPECT_EQ(defined, 0);
  EXPECT_EQ(array[bytes + 4], 0xcc);  // an undefined sample carries only its flag
  const SampleArray samples{array.data(), bytes, 2};
  EXPECT_TRUE(PolygonShape_HitTest(samples, {5, 5}, 4));
  EXPECT_FALSE(PolygonShape_HitTest(samples, {15, 5}, 4));
}

TEST(ArcSamples, PackAndHit) {
  // The upper half of a circle of radius 50 about (100, 100).
  const ArcGeometry upper = Arc_FromThreePoints({150, 100}, {100, 50}, {50, 100}, ArcOutlineKind::kArc);
  ASSERT_TRUE(upper.defined);
  ArcSample sample;
  ArcShape_Pack(upper, sample);
  EXPECT_EQ(sample.defined, 1);
  EXPECT_EQ(sample.orientation, -1);
  EXPECT_EQ(sample.screenRadius, 50);
  const std::vector<ArcSample> samples = {sample};
  const SampleArray array = ArrayOf(samples);
  EXPECT_TRUE(ArcShape_HitTest(array, {100, 52}, 1, ArcOutlineKind::kArc, 2));
  EXPECT_FALSE(ArcShape_HitTest(array, {100, 148}, 1, ArcOutlineKind::kArc, 2));  // off the arc
  EXPECT_FALSE(ArcShape_HitTest(array, {100, 80}, 1, ArcOutlineKind::kArc, 2));
  EXPECT_TRUE(ArcShape_HitTest(array, {100, 80}, 1, ArcOutlineKind::kSector, 2));
  EXPECT_FALSE(ArcShape_HitTest(array, {100, 120}, 1, ArcOutlineKind::kSector, 2));
  EXPECT_TRUE(ArcShape_HitTest(array, {100, 80}, 1, ArcOutlineKind::kCircularSegment, 2));
  EXPECT_FALSE(ArcShape_HitTest(array, {100, 110}, 1, ArcOutlineKind::kCircularSegment, 2));
  // Straight arcs keep their two points and are hit along the segment.
  const ArcGeometry straight = Arc_FromThreePoints({0, 0}, {50, 0}, {100, 0}, ArcOutlineKind::kArc);
  ArcShape_Pack(straight, sample);
  EXPECT_EQ(sample.defined, 1);
  EXPECT_EQ(sample.radius, 100);
  EXPECT_TRUE(ArcShape_HitTest(ArrayOf(std::vector<ArcSample>{sample}), {50, 2}, 1, ArcOutlineKind::kArc, 2));
  EXPECT_FALSE(ArcShape_HitTest(ArrayOf(std::vector<ArcSample>{sample}), {104, 0}, 1, ArcOutlineKind::kArc, 2));
}

TEST(ArcSamples, InvisibleArcsAreStoredUndefined) {
  ArcGeometry tiny;
  tiny.centre = {0, 0};
  tiny.radius = 10;
  tiny.startAngle = 0;
  tiny.endAngle = 0.01;
  tiny.orientation = 1;
  Arc_UpdateScreen(tiny, true, ArcOutlineKind::kArc);
  ASSERT_TRUE(tiny.defined);
  ArcSample sample;
  ArcShape_Pack(tiny, sample);
  EXPECT_EQ(sample.defined, 0);  // sweep 0.01 and both ends on the same pixel
  ArcGeometry wide = tiny;
  wide.endAngle = std::numbers::pi / 2;
  Arc_UpdateScreen(wide, true, ArcOutlineKind::kArc);
  ArcShape_Pack(wide, sample);
  EXPECT_EQ(sample.defined, 1);
  ArcGeometry undefined = wide;
  undefined.defined = false;
  ArcShape_Pack(undefined, sample);
  EXPECT_EQ(sample.defined, 0);
  const ArcGeometry dot = Arc_FromThreePoints({0, 0}, {0.1, 0}, {0.2, 0}, ArcOutlineKind::kArc);
  ASSERT_TRUE(dot.defined);
  ArcShape_Pack(dot, sample);
  EXPECT_EQ(sample.defined, 0);
}

}  // namespace
}  // namespace vgp
