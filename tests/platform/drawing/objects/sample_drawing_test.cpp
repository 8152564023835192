// The samples of loci and iterated images drawn in one pass on a recording
// port: connected curves in batches of 400 points, broken at undefined
// samples, far-off runs collapsed and resumed, hollow selection outlines and
// marks, end markers, the aliased path of straight samples and the hatch of
// polygon samples.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <string>
#include <vector>

#include "VGPCore/construction/sketch/draw_flags.h"
#include "VGPCore/construction/tables/named_rows.h"
#include "VGPCore/kinds/shapes/shape_samples.h"
#include "platform/drawing/objects/object_style_metrics.h"
#include "platform/drawing/objects/point_batch.h"
#include "platform/drawing/objects/sample_drawing.h"
#include "support/recording_port.h"
#include "support/recording_render_context.h"
#include "test_color_scheme.h"

namespace vgp {
namespace {

using testing::RecordingPort;
using Calls = std::vector<std::string>;

bool StartsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

Calls CallsStartingWith(const RecordingPort& port, const char* prefix) {
  Calls found;
  for (const std::string& call : port.calls) {
    if (StartsWith(call, prefix)) found.push_back(call);
  }
  return found;
}

size_t PointsIn(const std::string& polyline) {
  // "shape-polyline x,y x,y ... pen ...": one comma a point before the pen.
  const std::string points = polyline.substr(0, polyline.find(" pen "));
  return static_cast<size_t>(std::count(points.begin(), points.end(), ','));
}

class SampleDrawingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ScaleObjectStyleMetrics(1.0);
    port.SetColorScheme(testing::TestColorScheme());
    port.clipRect = {0, 0, 200, 200};
    port.viewRect = {0, 0, 200, 200};
    owner.kind = kPointArrayKind;
    owner.genus = kPointLocusGenus;
    owner.style[0] = 1;
    owner.style[1] = kPenSolid;
    owner.color = 0x0000FF;
    owner.opacity = 1.0f;
    owner.bounds = {0, 0, 200, 200};
  }

  void AddLocus(double x, double y, int32_t state) { locus.push_back({x, y, 0, state}); }
  SampleSource Locus() {
    SampleSource source;
    source.owner = &owner;
    source.samples =
        SampleWalk(SampleArray{reinterpret_cast<const uint8_t*>(locus.data()), sizeof(PointLocusSample), locus.size()});
    source.count = locus.size();
    return source;
  }

  RecordingPort port;
  GObj owner{};
  std::vector<PointLocusSample> locus;
};

TEST_F(SampleDrawingTest, AThousandConnectedSamplesAreDrawnIn400PointBatchesThatJoin) {
  for (int i = 0; i < 1000; ++i) AddLocus(10 + i * 0.15, 100, i == 0 ? kSampleDefined : kSampleJoined);
  PointSamples_Draw(&port, Locus());
  const Calls polylines = CallsStartingWith(port, "shape-polyline");
  ASSERT_EQ(polylines.size(), 3u);
  EXPECT_EQ(PointsIn(polylines[0]), 400u);
  // Each batch starts where the last one ended, so the curve has no gap.
  EXPECT_EQ(PointsIn(polylines[1]), 400u);
  EXPECT_EQ(PointsIn(polylines[2]), 1000u - 798u);
  EXPECT_NE(polylines[0].find("pen FFFF0000 w1 solid"), std::string::npos) << polylines[0];
}

TEST_F(SampleDrawingTest, AnUndefinedSampleBreaksTheCurveInTwo) {
  const int32_t states[] = {kSampleDefined, kSampleJoined, kSampleJoined, kSampleUndefined,
                            kSampleDefined, kSampleJoined, kSampleJoined};
  for (int i = 0; i < 7; ++i) AddLocus(10 + 10 * i, 50, states[i]);
  PointSamples_Draw(&port, Locus());
  const Calls polylines = CallsStartingWith(port, "shape-polyline");
  ASSERT_EQ(polylines.size(), 2u);
  EXPECT_TRUE(StartsWith(polylines[0], "shape-polyline 10,50 20,50 30,50 pen")) << polylines[0];
  EXPECT_TRUE(StartsWith(polylines[1], "shape-polyline 50,50 60,50 70,50 pen")) << polylines[1];

  // A lone sample before the gap is not joined to the samples after it.
  locus.clear();
  port.calls.clear();
  const int32_t lone[] = {kSampleDefined, kSampleUndefined, kSampleJoined, kSampleJoined};
  for (int i = 0; i < 4; ++i) AddLocus(10 + 10 * i, 50, lone[i]);
  PointSamples_Draw(&port, Locus());
  const Calls after = CallsStartingWith(port, "shape-polyline");
  ASSERT_EQ(after.size(), 1u);
  EXPECT_TRUE(StartsWith(after[0], "shape-polyline 30,50 40,50 pen")) << after[0];
}

TEST_F(SampleDrawingTest, ARunFarOffOneSideIsCollapsedAndTheCurveResumesWhereItComesBack) {
  AddLocus(50, 50, kSampleDefined);
  AddLocus(60, 50, kSampleJoined);
  for (int i = 0; i < 50; ++i) AddLocus(-1000 - i, 40 + i, kSampleJoined);  // far left of the view
  AddLocus(70, 60, kSampleJoined);
  AddLocus(80, 60, kSampleJoined);
  PointSamples_Draw(&port, Locus());
  const Calls polylines = CallsStartingWith(port, "shape-polyline");
  ASSERT_EQ(polylines.size(), 2u);
  // Into the run: to its first sample; out of it: from its last.
  EXPECT_TRUE(StartsWith(polylines[0], "shape-polyline 50,50 60,50 -1000,40 pen")) << polylines[0];
  EXPECT_TRUE(StartsWith(polylines[1], "shape-polyline -1049,89 70,60 80,60 pen")) << polylines[1];
}

// Pieces of a curve overlap where they meet, so their smoothed edges there
// are inked twice: a small repaint must cut the curve at the same samples as
// a repaint of the whole view, or it darkens pixels the full one leaves light.
TEST_F(SampleDrawingTest, TheCurveIsCutIntoTheSamePiecesWhateverAreaIsRepainted) {
  // A circle of samples, partly inside the small repaint area.
  for (int i = 0; i <= 120; ++i) {
    const double a = i * 3.0 * 3.14159265358979 / 180.0;
    AddLocus(100 + 50 * std::cos(a), 100 + 50 * std::sin(a), i == 0 ? kSampleDefined : kSampleJoined);
  }
  PointSamples_Draw(&port, Locus());
  const Calls whole = CallsStartingWith(port, "shape-polyline");
  ASSERT_FALSE(whole.empty());
  for (const PortRect area : {PortRect{140, 100, 162, 122}, PortRect{90, 40, 110, 60}, PortRect{0, 0, 10, 10}}) {
    port.calls.clear();
    port.viewRect = area;
    PointSamples_Draw(&port, Locus());
    EXPECT_EQ(CallsStartingWith(port, "shape-polyline"), whole)
        << "repainting " << area.left << "," << area.top << " .. " << area.right << "," << area.bottom;
  }
}

TEST_F(SampleDrawingTest, ASelectedCurveIsAHollowOutlineAndSelectedPointsGetFewerMarksWhenSmall) {
  for (int i = 0; i < 5; ++i) AddLocus(10 + 10 * i, 50, i == 0 ? kSampleDefined : kSampleJoined);
  PointSamples_DrawSelected(&port, Locus());
  const Calls polylines = CallsStartingWith(port, "shape-polyline");
  ASSERT_EQ(polylines.size(), 2u);
  // Line width 1 + 2: 5 wide in the highlight colour, 3 wide in the background over it.
  EXPECT_NE(polylines[0].find("pen FF808080 w5 solid"), std::string::npos) << polylines[0];
  EXPECT_NE(polylines[1].find("pen FFFFFFFF w3 solid"), std::string::npos) << polylines[1];

  struct Case {
    int16_t size;
    int32_t marks;
  } cases[] = {{200, 10}, {39, 5}, {19, 2}, {3, 2}};
  for (const Case& c : cases) {
    locus.clear();
    port.calls.clear();
    for (int i = 0; i < 100; ++i) AddLocus(i, i, kSampleDefined);
    owner.bounds = {0, 0, c.size, c.size};
    EXPECT_EQ(SampleMarkCount(owner), c.marks);
    SampleSource source = Locus();
    source.drawAsPoints = true;
    PointSamples_DrawSelected(&port, source);
    EXPECT_EQ(CallsStartingWith(port, "shape-fill-ellipse").size(), static_cast<size_t>(c.marks)) << c.size;
  }
}

TEST_F(SampleDrawingTest, ACurvesEndMarkersAreASquareAtTheStartAndAnArrowAtTheEnd) {
  AddLocus(10, 50, kSampleDefined);
  AddLocus(60, 50, kSampleJoined);
  SampleSource source = Locus();
  source.endMarkers = true;
  source.startMarker = kEndMarkerSquare;
  source.endMarker = kEndMarkerArrow;
  source.endAngle = 0;
  PointSamples_Draw(&port, source);
  // Line row 1: half side 2, width 1, arrow 6.5 long.
  EXPECT_EQ(CallsStartingWith(port, "shape-fill-rect"), Calls{"shape-fill-rect 8,48,12,52 brush FFFF0000"});
  EXPECT_EQ(CallsStartingWith(port, "shape-fill-polygon"),
            Calls{"shape-fill-polygon 61,50 54.5,53.25 57.75,50 54.5,46.75 brush FFFF0000"});

  // An undefined end sample gets no marker.
  port.calls.clear();
  locus[1].state = kSampleUndefined;
  PointSamples_Draw(&port, Locus());
  EXPECT_TRUE(CallsStartingWith(port, "shape-fill-polygon").empty());
}

TEST_F(SampleDrawingTest, OnlySolidOpaqueOddWidthAxisAlignedStraightSamplesTakeTheAliasedPathAndNeverInPrint) {
  owner.kind = kIteratedImageKind;
  std::vector<StraightSample> samples(3);
  for (int i = 0; i < 3; ++i) {
    samples[i] = StraightSample{};
    samples[i].first = {10, 20.0 + 10 * i};
    samples[i].second = {150, 20.0 + 10 * i};
    samples[i].defined = 1;
  }
  SampleSource source;
  source.owner = &owner;
  source.samples =
      SampleWalk(SampleArray{reinterpret_cast<const uint8_t*>(samples.data()), sizeof(StraightSample), samples.size()});
  source.count = samples.size();

  owner.style[0] = 1;  // width 1
  StraightSamples_Draw(&port, source);
  EXPECT_EQ(CallsStartingWith(port, "line "), (Calls{"line 10,20 150,20", "line 10,30 150,30", "line 10,40 150,40"}));
  EXPECT_TRUE(CallsStartingWith(port, "shape-line").empty());

  struct Case {
    const char* what;
    int32_t dash;
    float opacity;
    bool tilted;
    bool printing;
  } cases[] = {{"dashed", 0, 1.0f, false, false},
               {"translucent", kPenSolid, 0.5f, false, false},
               {"one tilted", kPenSolid, 1.0f, true, false},
               {"printing", kPenSolid, 1.0f, false, true}};
  for (const Case& c : cases) {
    port.calls.clear();
    owner.style[1] = c.dash;
    owner.opacity = c.opacity;
    samples[2].second.y = c.tilted ? 45 : 40;
    testing::RecordingRenderContext context(&port);
    context.scaledOutput.active = c.printing;
    port.SetCurrentRenderContext(&context);
    StraightSamples_Draw(&port, source);
    port.SetCurrentRenderContext(nullptr);
    EXPECT_TRUE(CallsStartingWith(port, "line ").empty()) << c.what;
    EXPECT_EQ(CallsStartingWith(port, "shape-line").size(), 3u) << c.what;
  }
}

TEST_F(SampleDrawingTest, PolygonSamplesFillInTheOwnersColourAndTheirHatchIsAnchoredOnceAtTheFirstSample) {
  owner.kind = kIteratedImageKind;
  owner.opacity = 0.5f;
  struct Sample {
    int32_t defined;
    SketchPoint v[3];
  };
  const Sample samples[] = {
      {1, {{10, 10}, {40, 10}, {10, 40}}}, {0, {{0, 0}, {0, 0}, {0, 0}}}, {1, {{50, 60}, {80, 60}, {50, 90}}}};
  static_assert(sizeof(Sample) == 16);
  SampleSource source;
  source.owner = &owner;
  source.samples = SampleWalk(SampleArray{reinterpret_cast<const uint8_t*>(samples), sizeof(Sample), 3});
  source.count = 3;
  source.vertexCount = 3;
  PolygonSamples_Draw(&port, source);
  EXPECT_EQ(CallsStartingWith(port, "shape-fill-polygon"),
            (Calls{"shape-fill-polygon 10,10 40,10 10,40 brush 7FFF0000",
                   "shape-fill-polygon 50,60 80,60 50,90 brush 7FFF0000"}));

  port.calls.clear();
  port.scrollX = 4;
  PolygonSamples_DrawSelected(&port, source);
  EXPECT_EQ(CallsStartingWith(port, "shape-fill-polygon"),
            (Calls{"shape-fill-polygon 10,10 40,10 10,40 brush hatch FF808080 at 6,10",
                   "shape-fill-polygon 50,60 80,60 50,90 brush hatch FF808080 at 6,10"}));
}

// Copies of circles and arcs go one by one as the traced kind draws one: all
// of them in the owner's pen; selected, a locus outlines only about sixteen
// of its copies, except those of an arc interior, which are all outlined.
TEST_F(SampleDrawingTest, SelectedCircleCopiesOfALocusAreThinnedButArcInteriorCopiesAreNot) {
  constexpr size_t kCopies = 64;
  std::vector<CircleSample> circles(kCopies);
  std::vector<ArcSample> arcs(kCopies);
  for (size_t i = 0; i < kCopies; ++i) {
    circles[i] = CircleSample{};
    circles[i].centre = {50.0 + static_cast<double>(i), 50};
    circles[i].radius = 10;
    circles[i].defined = 1;
    arcs[i] = ArcSample{};
    arcs[i].defined = 1;
    arcs[i].orientation = 1;
    arcs[i].centre = circles[i].centre;
    arcs[i].radius = 10;
    arcs[i].startAngle = 0;
    arcs[i].endAngle = 1;
  }
  circles[3].defined = 0;
  auto sourceOf = [&](const auto& samples) {
    SampleSource source;
    source.owner = &owner;
    source.samples =
        SampleWalk(SampleArray{reinterpret_cast<const uint8_t*>(samples.data()), sizeof(samples[0]), samples.size()});
    source.count = samples.size();
    return source;
  };
  CircleSamples_Draw(&port, sourceOf(circles));
  const Calls drawn = CallsStartingWith(port, "shape-ellipse");
  ASSERT_EQ(drawn.size(), kCopies - 1);  // the undefined copy left out
  EXPECT_TRUE(StartsWith(drawn[0], "shape-ellipse 40,40,60,60 pen FFFF0000 w1")) << drawn[0];

  port.calls.clear();
  CircleSamples_DrawSelected(&port, sourceOf(circles));
  // Each outlined copy between two circles 2 pixels (line row 1) inside and
  // outside it, in the highlight colour.
  const Calls selected = CallsStartingWith(port, "shape-ellipse");
  ASSERT_GE(selected.size(), 2 * 10u);
  EXPECT_LE(selected.size(), 2 * 17u);
  EXPECT_TRUE(StartsWith(selected[0], "shape-ellipse 42,42,58,58 pen FF808080")) << selected[0];
  EXPECT_TRUE(StartsWith(selected[1], "shape-ellipse 38,38,62,62 pen FF808080")) << selected[1];

  GObj arc{};
  arc.kind = kArcKind;
  arc.genus = kArcGenus;
  GObj sector{};
  sector.kind = kArcInteriorKind;
  sector.genus = kArcInteriorGenus;
  for (GObj* traced : {&arc, &sector}) {
    port.calls.clear();
    SampleSource source = sourceOf(arcs);
    source.traced = traced;
    ArcSamples_DrawSelected(&port, source);
    const size_t outlined = CallsStartingWith(port, "shape-arc").size();
    if (traced == &sector) {
      EXPECT_EQ(outlined, 2 * kCopies);
    } else {
      EXPECT_LT(outlined, kCopies);
    }
  }
}

// A locus of a point coloured by a value brings each sample's colour: every
// segment is drawn in the colour of the sample it leads to, samples on a
// straight run included, since their colours differ; a highlighted owner
// draws in the selection colour, its straight runs left out.
TEST_F(SampleDrawingTest, PerSampleColoursDrawEachSegmentInItsSamplesColourUnlessHighlighted) {
  struct Coloured {
    PointLocusSample sample;
    uint32_t colour;
  };
  static_assert(sizeof(Coloured) == 40);
  const Coloured samples[] = {{{10, 50, 0, kSampleDefined}, 0x000000},
                              {{20, 50, 0, kSampleJoined}, 0x0000FF},
                              {{30, 50, 0, kSampleStraight}, 0x00FF00},
                              {{40, 50, 0, kSampleJoined}, 0xFF0000}};
  SampleSource source;
  source.owner = &owner;
  source.samples = SampleWalk(SampleArray{reinterpret_cast<const uint8_t*>(samples), sizeof(Coloured), 4});
  source.count = 4;
  source.colourBySample = true;
  source.colourOffset = offsetof(Coloured, colour);
  PointSamples_Draw(&port, source);
  EXPECT_EQ(CallsStartingWith(port, "shape-polyline"), (Calls{"shape-polyline 10,50 20,50 pen FFFF0000 w1 solid",
                                                              "shape-polyline 20,50 30,50 pen FF00FF00 w1 solid",
                                                              "shape-polyline 30,50 40,50 pen FF0000FF w1 solid"}));

  port.calls.clear();
  owner.drawFlags = kDrawFlagHighlighted;
  PointSamples_Draw(&port, source);
  const Calls highlighted = CallsStartingWith(port, "shape-polyline");
  ASSERT_EQ(highlighted.size(), 1u);
  // Two wider, in the selection colour.
  EXPECT_TRUE(StartsWith(highlighted[0], "shape-polyline 10,50 20,50 40,50 pen FFFA0505 w3 solid")) << highlighted[0];
}

}  // namespace
}  // namespace vgp
