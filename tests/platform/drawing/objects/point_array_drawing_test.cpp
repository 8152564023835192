// Loci on the recording port: a locus of a point draws as one polyline of
// its samples, broken where a sample is undefined; a locus of a segment
// draws each copy of the segment.

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <set>

#include "VGPCore/construction/sketch/preferences_record.h"
#include "VGPCore/kinds/loci/locus_create.h"
#include "VGPCore/kinds/loci/point_array.h"
#include "VGPCore/kinds/shapes/shape_samples.h"
#include "drawn_sketch_fixture.h"

namespace vgp::testing {
namespace {

constexpr int32_t kArcThroughThreePoints = 93;

class PointArrayDrawingTest : public DrawnSketchTest {
 protected:
  void SetUp() override {
    DrawnSketchTest::SetUp();
    saved_ = GlobalPreferences();
    GlobalPreferences().locusSamples = 40;
    GlobalPreferences().maximumSamples = 250'000;
    GObj* a = FreePoint(20, 100);
    GObj* b = FreePoint(180, 100);
    track_ = Segment(a, b);
    driver_ = OnPath(track_, 0.5);
    fixed_ = FreePoint(100, 20);
    for (GObj* o : {a, b, fixed_, driver_, track_}) o->visibility = 1;
  }
  void TearDown() override {
    GlobalPreferences() = saved_;
    DrawnSketchTest::TearDown();
  }
  GObj* MakeLocus(GObj* traced) {
    int32_t error = 0;
    GObj* locus = Locus_Create(track_, traced, driver_, false, error);
    EXPECT_NE(locus, nullptr) << error;
    return locus;
  }
  static std::vector<std::string> Starting(const Calls& calls, const std::string& prefix) {
    std::vector<std::string> out;
    std::copy_if(calls.begin(), calls.end(), std::back_inserter(out),
                 [&](const std::string& c) { return c.rfind(prefix, 0) == 0; });
    return out;
  }
  // The points of a recorded polyline: "x,y" pairs before the pen.
  static size_t PointsIn(const std::string& call) {
    const std::string points = call.substr(0, call.find(" pen "));
    return static_cast<size_t>(std::count(points.begin(), points.end(), ','));
  }

  PreferencesRecord saved_;
  GObj* track_ = nullptr;
  GObj* driver_ = nullptr;
  GObj* fixed_ = nullptr;
};

TEST_F(PointArrayDrawingTest, ALocusOfAPointIsOnePolylineThroughItsSamples) {
  GObj* chord = Segment(fixed_, driver_);
  GObj* middle = Build(kMidpointRow, {chord});
  chord->visibility = 1;
  middle->visibility = 1;
  GObj* locus = MakeLocus(middle);
  ASSERT_NE(locus, nullptr);
  const std::vector<std::string> lines = Starting(Draw(), "shape-polyline");
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(PointsIn(lines[0]), static_cast<size_t>(PointArrayOf(locus)->sampleCount));
  // From the image of one end of the track to the other: (60, 60) to (140, 60).
  EXPECT_EQ(lines[0].rfind("shape-polyline 60,60 ", 0), 0u) << lines[0];
  EXPECT_NE(lines[0].find(" 140,60 pen "), std::string::npos) << lines[0];
}

TEST_F(PointArrayDrawingTest, AnUndefinedSampleBreaksThePolyline) {
  GObj* chord = Segment(fixed_, driver_);
  GObj* middle = Build(kMidpointRow, {chord});
  chord->visibility = 1;
  middle->visibility = 1;
  GObj* locus = MakeLocus(middle);
  ASSERT_NE(locus, nullptr);
  PointArrayObject& array = *PointArrayOf(locus);
  // Samples 10 and 25 undefined, sample 11 starting a new piece as the
  // joining leaves it: pieces of 10, 14 and 14 samples.
  for (int32_t i : {10, 25}) {
    auto* sample = reinterpret_cast<PointLocusSample*>(array.samples + i * array.stride);
    sample->state = kSampleUndefined;
    reinterpret_cast<PointLocusSample*>(array.samples + (i + 1) * array.stride)->state = kSampleDefined;
  }
  const std::vector<std::string> lines = Starting(Draw(), "shape-polyline");
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(PointsIn(lines[0]), 10u);
  EXPECT_EQ(PointsIn(lines[1]), 14u);
  EXPECT_EQ(PointsIn(lines[2]), 14u);
}

TEST_F(PointArrayDrawingTest, ALocusOfASegmentDrawsEveryCopy) {
  GObj* chord = Segment(fixed_, driver_);
  chord->visibility = 1;
  GObj* locus = MakeLocus(chord);
  ASSERT_NE(locus, nullptr);
  const Calls calls = Draw();
  EXPECT_EQ(Starting(calls, "shape-line").size(), static_cast<size_t>(PointArrayOf(locus)->sampleCount));
  EXPECT_TRUE(Starting(calls, "shape-polyline").empty());
}

// A locus of an arc draws every copy as an arc; the first copy is the arc
// the driver makes at the start of its track.
TEST_F(PointArrayDrawingTest, ALocusOfAnArcDrawsEveryCopyAsAnArc) {
  GObj* far = FreePoint(300, 40);
  far->visibility = 1;
  GObj* arc = Build(kArcThroughThreePoints, {fixed_, driver_, far});
  ASSERT_NE(arc, nullptr);
  arc->visibility = 1;
  GObj* start = FreePoint(20, 100);
  start->visibility = 1;
  GObj* reference = Build(kArcThroughThreePoints, {fixed_, start, far});
  ASSERT_NE(reference, nullptr);
  // The geometry of a recorded arc: everything before its pen.
  auto geometry = [](const std::string& call) { return call.substr(0, call.find(" pen ")); };
  const std::vector<std::string> alone = Starting(Draw(), "shape-arc");
  ASSERT_EQ(alone.size(), 1u);
  reference->visibility = 1;

  GObj* locus = MakeLocus(arc);
  ASSERT_NE(locus, nullptr);
  EXPECT_EQ(PointArrayOf(locus)->shape, kShapeArcs);
  const std::vector<std::string> arcs = Starting(Draw(), "shape-arc");
  ASSERT_EQ(arcs.size(), static_cast<size_t>(PointArrayOf(locus)->sampleCount));
  EXPECT_EQ(geometry(arcs.front()), geometry(alone.front()));
  EXPECT_NE(geometry(arcs.front()), geometry(arcs.back()));
}

// A family of curves draws every copy it holds as the traced locus would
// draw it, in the family's colour and width, and never the traced locus's
// own samples in its place.
TEST_F(PointArrayDrawingTest, AFamilyOfLociDrawsEachCopyAsAPolyline) {
  GObj* hub = FreePoint(100, 150);
  GObj* rim = FreePoint(130, 150);
  GObj* circle = Circle(hub, rim);
  GObj* round = OnPath(circle, 0.1);
  GObj* middle = Build(kMidpointRow, {Segment(round, driver_)});
  GObj* inner = MakeLocus(middle);
  ASSERT_NE(inner, nullptr);
  int32_t error = -1;
  GObj* family = Locus_Create(circle, inner, round, false, error);
  ASSERT_NE(family, nullptr) << error;
  for (GObj* o = sketch_->firstObject; o; o = o->nextInOrder) o->visibility = o == family ? 0 : 1;
  family->color = 0x0000ff;
  const std::vector<std::string> lines = Starting(Draw(), "shape-polyline");
  // Round a circle the family is closed: its walk visits the first copy again.
  ASSERT_EQ(PointArrayOf(family)->endType, kPathEndClosed);
  const size_t copies = static_cast<size_t>(PointArrayOf(family)->sampleCount);
  ASSERT_EQ(lines.size(), copies + 1);
  EXPECT_EQ(lines.front(), lines.back());
  std::set<std::string> distinct;
  for (const std::string& line : lines) {
    EXPECT_EQ(PointsIn(line), static_cast<size_t>(PointArrayOf(inner)->sampleCount));
    EXPECT_NE(line.find("FF0000 w"), std::string::npos) << "in the family's red: " << line;
    distinct.insert(line);
  }
  EXPECT_EQ(distinct.size(), copies) << "each copy is drawn where it was taken";
}

// Printing and export draw the samples through the pass's offset and scale,
// and leave the locus's own samples and bounds as they were.
TEST_F(PointArrayDrawingTest, AScaledPassDrawsTheSamplesMappedAndLeavesTheLocus) {
  GObj* chord = Segment(fixed_, driver_);
  GObj* middle = Build(kMidpointRow, {chord});
  for (GObj* o : {chord, middle}) o->visibility = 1;
  GObj* ofPoint = MakeLocus(middle);
  GObj* ofCircle = Build(kCircleCentrePointRow, {driver_, fixed_});
  ASSERT_TRUE(ofPoint && ofCircle);
  ofCircle->visibility = 1;
  GObj* circles = MakeLocus(ofCircle);
  ASSERT_NE(circles, nullptr);
  auto bytes = [](const GObj* locus) {
    const PointArrayObject& array = *PointArrayOf(locus);
    return std::vector<uint8_t>(array.samples, array.samples + size_t{array.stride} * array.sampleCount);
  };
  auto drawScaled = [&](GObj* locus) {
    port_.calls.clear();
    context_.scaledOutput = ScaledOutputState{10, 0, 2.0, true};
    port_.SetCurrentRenderContext(&context_);
    KindDescriptorOf(locus)->drawScaled(locus, &port_);
    port_.SetCurrentRenderContext(nullptr);
    context_.scaledOutput = ScaledOutputState{};
    return port_.calls;
  };
  for (GObj* locus : {ofPoint, circles}) {
    const std::vector<uint8_t> samples = bytes(locus);
    const Rect16 bounds = locus->bounds;
    const Calls calls = drawScaled(locus);
    EXPECT_EQ(bytes(locus), samples);
    EXPECT_EQ(locus->bounds, bounds);
    if (locus == ofPoint) {
      // (60, 60) .. (140, 60) becomes (140, 120) .. (300, 120).
      const std::vector<std::string> lines = Starting(calls, "shape-polyline");
      ASSERT_EQ(lines.size(), 1u);
      EXPECT_EQ(lines[0].rfind("shape-polyline 140,120 ", 0), 0u) << lines[0];
      EXPECT_NE(lines[0].find(" 300,120 pen "), std::string::npos) << lines[0];
    } else {
      // Each copy about its centre moved and scaled, its radius doubled.
      const std::vector<std::string> ellipses = Starting(calls, "shape-ellipse");
      ASSERT_EQ(ellipses.size(), static_cast<size_t>(PointArrayOf(circles)->sampleCount));
      const CircleSample* first = reinterpret_cast<const CircleSample*>(PointArrayOf(circles)->samples);
      const double r = 2 * first->radius;
      const double cx = (first->centre.x + 10) * 2;
      const double cy = first->centre.y * 2;
      float box[4] = {};
      ASSERT_EQ(std::sscanf(ellipses[0].c_str(), "shape-ellipse %f,%f,%f,%f", &box[0], &box[1], &box[2], &box[3]), 4);
      EXPECT_NEAR(box[0], cx - r, 0.01);
      EXPECT_NEAR(box[1], cy - r, 0.01);
      EXPECT_NEAR(box[2], cx + r, 0.01);
      EXPECT_NEAR(box[3], cy + r, 0.01);
    }
  }
}

}  // namespace
}  // namespace vgp::testing
