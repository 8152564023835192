// Loci on the recording port, through the sample drawing iterated images
// share: a locus of a point draws as one polyline of its samples (those on a
// straight run left out), broken where a sample is undefined; a locus of a
// segment draws each copy of the segment.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <set>
#include <string>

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
    // A screen pass paints its area: curves are collapsed outside it.
    port_.viewRect = {0, 0, 200, 200};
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
  static PointLocusSample& SampleAt(GObj* locus, int32_t i) {
    PointArrayObject& array = *PointArrayOf(locus);
    return *reinterpret_cast<PointLocusSample*>(array.samples + static_cast<size_t>(i) * array.stride);
  }
  // The samples from `first` up to `last` that a curve passes through: the
  // defined ones not lying on a straight run between two others.
  static size_t DrawnSamples(GObj* locus, int32_t first, int32_t last) {
    size_t n = 0;
    for (int32_t i = first; i <= last; ++i) {
      const int32_t state = SampleAt(locus, i).state;
      if (state != kSampleUndefined && state != kSampleStraight) ++n;
    }
    return n;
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
  // The locus is straight: its joining marks the samples between the ends as
  // lying on a straight run, and the curve leaves them out.
  const int32_t count = PointArrayOf(locus)->sampleCount;
  EXPECT_EQ(PointsIn(lines[0]), DrawnSamples(locus, 0, count - 1));
  EXPECT_LT(PointsIn(lines[0]), static_cast<size_t>(count));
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
  ASSERT_EQ(PointArrayOf(locus)->sampleCount, 40);
  // Samples 10 and 25 undefined, as the joining leaves a gap: the sample
  // before it ends a run, the one after it starts a new piece.
  for (int32_t i : {10, 25}) {
    SampleAt(locus, i - 1).state = kSampleJoined;
    SampleAt(locus, i).state = kSampleUndefined;
    SampleAt(locus, i + 1).state = kSampleDefined;
  }
  const std::vector<std::string> lines = Starting(Draw(), "shape-polyline");
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(PointsIn(lines[0]), DrawnSamples(locus, 0, 9));
  EXPECT_EQ(PointsIn(lines[1]), DrawnSamples(locus, 11, 24));
  EXPECT_EQ(PointsIn(lines[2]), DrawnSamples(locus, 26, 39));
  // No piece reaches across a gap: each ends at the sample before it.
  auto at = [&](int32_t i) {
    const PointLocusSample& p = SampleAt(locus, i);
    return " " + std::to_string(static_cast<int>(std::floor(p.x + 0.5))) + "," +
           std::to_string(static_cast<int>(std::floor(p.y + 0.5))) + " pen ";
  };
  EXPECT_NE(lines[0].find(at(9)), std::string::npos) << lines[0];
  EXPECT_NE(lines[1].find(at(24)), std::string::npos) << lines[1];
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
    // Each copy is a curve of the traced locus's samples, those on its
    // straight runs left out.
    EXPECT_GE(PointsIn(line), 2u);
    EXPECT_LE(PointsIn(line), static_cast<size_t>(PointArrayOf(inner)->sampleCount));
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
  // Printing clips the port to the page's frame in output pixels.
  auto drawScaled = [&](GObj* locus, int32_t frameWidth = 400) {
    port_.calls.clear();
    port_.clipRect = port_.viewRect = {0, 0, frameWidth, 400};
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
      // On a page 200 wide the curve stops at the first sample past the
      // frame's 5-pixel margin: what lies beyond cannot show.
      const std::vector<std::string> cut = Starting(drawScaled(locus, 200), "shape-polyline");
      ASSERT_EQ(cut.size(), 1u);
      const std::string points = cut[0].substr(0, cut[0].find(" pen "));
      const size_t lastSpace = points.rfind(' ');
      const size_t previousSpace = points.rfind(' ', lastSpace - 1);
      const int last = std::stoi(points.substr(lastSpace + 1));
      const int previous = std::stoi(points.substr(previousSpace + 1));
      EXPECT_GT(last, 205) << cut[0];
      EXPECT_LE(previous, 205) << cut[0];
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

// A locus round a circle is closed: its curve runs on from the last sample
// into the first, without a gap at the circle's seam.
TEST_F(PointArrayDrawingTest, AClosedLocusHasNoGapWhereItsSamplesBeginAndEnd) {
  GObj* hub = FreePoint(100, 100);
  GObj* rim = FreePoint(140, 100);
  GObj* circle = Circle(hub, rim);
  GObj* round = OnPath(circle, 0.25);
  GObj* middle = Build(kMidpointRow, {Segment(round, fixed_)});
  for (GObj* o : {hub, rim, circle, round, middle}) o->visibility = 1;
  int32_t error = -1;
  GObj* locus = Locus_Create(circle, middle, round, false, error);
  ASSERT_NE(locus, nullptr) << error;
  ASSERT_EQ(PointArrayOf(locus)->endType, kPathEndClosed);
  for (GObj* o = sketch_->firstObject; o; o = o->nextInOrder) o->visibility = o == locus ? 0 : 1;
  // Here the seam lies on a straight run: the first sample is skipped where
  // the walk begins, and the curve comes back to where it began.
  ASSERT_EQ(SampleAt(locus, 0).state, kSampleStraight);
  const std::vector<std::string> lines = Starting(Draw(), "shape-polyline");
  ASSERT_EQ(lines.size(), 1u);
  const std::string points = lines[0].substr(0, lines[0].find(" pen "));
  const std::string begins = points.substr(15, points.find(' ', 15) - 15);
  EXPECT_EQ(points.substr(points.rfind(' ') + 1), begins) << lines[0];
}

}  // namespace
}  // namespace vgp::testing
