// The arc kinds: three-point, straight and centred arcs, sectors and segments, geometry records, samples, printing.

#include "VGPCore/kinds/circles/arc_kinds.h"

#include <gtest/gtest.h>

#include "VGPCore/kinds/shapes/shape_samples.h"

#include <array>
#include <cmath>

#include "VGPCore/construction/sketch/kind_defaults.h"
#include "VGPCore/kinds/kind_sketch_fixture.h"
#include "VGPCore/kinds/records/geometry_records.h"
#include "VGPCore/kinds/records/record_bytes.h"

namespace vgp::testing {
namespace {

constexpr double kPi = 3.141592653589793;

using ArcKindTest = KindSketchTest;

const ArcGeometry& Arc(const GObj* o) { return ArcOf(o)->arc; }

void ExpectNear(PointD actual, PointD expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-9);
  EXPECT_NEAR(actual.y, expected.y, 1e-9);
}

TEST_F(ArcKindTest, ThreePointsClockwiseOnTheScreenRunWithTheAngle) {
  GObj* a = Point(100, 0);
  GObj* b = Point(0, 100);  // below the centre on the screen: angle pi / 2
  GObj* c = Point(-100, 0);
  GObj* clockwise = Make(93, {a, b, c});
  GObj* anticlockwise = Make(93, {c, b, a});
  for (GObj* arc : {clockwise, anticlockwise}) {
    ASSERT_EQ(arc->defined, 1);
    EXPECT_EQ(arc->kind, kArcKind);
    EXPECT_EQ(arc->genus, 24);
    ExpectNear(Arc(arc).centre, {0, 0});
    EXPECT_NEAR(Arc(arc).radius, 100, 1e-9);
    // Either way the record runs from angle 0 to pi through the bottom.
    EXPECT_NEAR(Arc(arc).startAngle, 0, 1e-12);
    EXPECT_NEAR(Arc(arc).endAngle, kPi, 1e-12);
    EXPECT_TRUE(SamePoint(Arc(arc).startPoint, {100, 0}));
    EXPECT_TRUE(SamePoint(Arc(arc).endPoint, {-100, 0}));
    EXPECT_EQ(arc->bounds, (Rect16{-100, 0, 100, 101}));
    EXPECT_TRUE(HitTest(arc, 0, 100));
    EXPECT_TRUE(HitTest(arc, 71, 71));
    EXPECT_FALSE(HitTest(arc, 0, -100));
    EXPECT_FALSE(HitTest(arc, 0, 0));
    EXPECT_TRUE(MeetsRect(arc, Rect16{-10, 90, 10, 110}));
    EXPECT_FALSE(MeetsRect(arc, Rect16{-10, -110, 10, -90}));
  }
  EXPECT_EQ(Arc(clockwise).orientation, 1);
  EXPECT_EQ(Arc(anticlockwise).orientation, -1);
}

TEST_F(ArcKindTest, CollinearPointsMakeAStraightArcOnlyWithTheMiddlePointBetween) {
  GObj* a = Point(0, 0);
  GObj* b = Point(50, 0);
  GObj* c = Point(100, 0);
  GObj* arc = Make(93, {a, b, c});
  ASSERT_EQ(arc->defined, 1);
  EXPECT_EQ(Arc(arc).orientation, 0);
  EXPECT_TRUE(SamePoint(StraightArc_First(Arc(arc)), {0, 0}));
  EXPECT_TRUE(SamePoint(StraightArc_Second(Arc(arc)), {100, 0}));
  EXPECT_EQ(arc->bounds, (Rect16{0, 0, 100, 0}));
  EXPECT_TRUE(HitTest(arc, 50, 2));
  EXPECT_FALSE(HitTest(arc, 50, 4));
  EXPECT_TRUE(MeetsRect(arc, Rect16{40, -5, 60, 5}));

  Drag(b, 150, 0);  // beyond C: no arc at all
  EXPECT_EQ(arc->defined, 0);
  Drag(b, 50, 0.001);  // a circle far too large for the sketch: straight again
  ASSERT_EQ(arc->defined, 1);
  EXPECT_EQ(Arc(arc).orientation, 0);
  Drag(b, 50, 50);
  ASSERT_EQ(arc->defined, 1);
  EXPECT_NE(Arc(arc).orientation, 0);
  ExpectNear(Arc(arc).centre, {50, 0});

  // A sector or circular segment needs a circular arc.
  Drag(b, 50, 0);
  GObj* sector = Make(94, {arc});
  EXPECT_EQ(sector->defined, 0);
}

TEST_F(ArcKindTest, AnArcAboutACentreRunsFromTheSecondPointsDirectionToTheFirstPoint) {
  GObj* o = Point(0, 0);
  GObj* b = Point(100, 0);
  GObj* d = Point(0, 50);
  GObj* circle = Make(3, {o, b});
  GObj* aboutCentre = Make(92, {o, b, d});
  GObj* onCircle = Make(91, {circle, b, d});
  for (GObj* arc : {aboutCentre, onCircle}) {
    ASSERT_EQ(arc->defined, 1);
    EXPECT_EQ(Arc(arc).orientation, -1);
    EXPECT_TRUE(SamePoint(Arc(arc).centre, {0, 0}));
    EXPECT_EQ(Arc(arc).radius, 100);
    EXPECT_TRUE(SamePoint(Arc(arc).startPoint, {0, 100}));
    EXPECT_TRUE(SamePoint(Arc(arc).endPoint, {100, 0}));
    // From pi / 2 round through pi and 3 pi / 2 to 0.
    EXPECT_TRUE(HitTest(arc, -100, 0));
    EXPECT_TRUE(HitTest(arc, 0, -100));
    EXPECT_FALSE(HitTest(arc, 71, 71));
  }
  Drag(o, 10, 0);  // the arc on the circle keeps the circle's radius through B
  EXPECT_TRUE(SamePoint(Arc(onCircle).centre, {10, 0}));
  EXPECT_EQ(Arc(onCircle).radius, 90);
  EXPECT_EQ(Arc(aboutCentre).radius, 90);
  Drag(d, 10, 0);  // D on the centre
  EXPECT_EQ(aboutCentre->defined, 0);
}

TEST_F(ArcKindTest, SectorsAndCircularSegmentsFillTheirOutline) {
  GObj* arc = Make(92, {Point(0, 0), Point(100, 0), Point(0, 50)});
  GObj* sector = Make(94, {arc});
  GObj* segment = Make(95, {arc});
  ASSERT_EQ(sector->defined, 1);
  ASSERT_EQ(segment->defined, 1);
  EXPECT_EQ(sector->kind, kArcInteriorKind);
  EXPECT_EQ(sector->genus, 26);
  EXPECT_EQ(segment->genus, 27);
  EXPECT_EQ(Arc_OutlineKindOf(sector), ArcOutlineKind::kSector);
  EXPECT_EQ(Arc_OutlineKindOf(segment), ArcOutlineKind::kCircularSegment);
  EXPECT_TRUE(SamePoint(Arc(sector).centre, Arc(arc).centre));
  EXPECT_EQ(Arc(sector).orientation, -1);
  // The sector holds the directions of its arc, the centre included.
  EXPECT_TRUE(HitTest(sector, -50, -50));
  EXPECT_TRUE(HitTest(sector, 0, 0));
  EXPECT_FALSE(HitTest(sector, 50, 50));
  EXPECT_FALSE(HitTest(sector, -90, -90));
  // The circular segment lies on the far side of the chord.
  EXPECT_TRUE(HitTest(segment, -50, -50));
  EXPECT_FALSE(HitTest(segment, 60, 60));
  EXPECT_TRUE(ArcInterior_HitTestBoundary(segment, SketchPoint{50, 50}));
  EXPECT_FALSE(ArcInterior_HitTestBoundary(sector, SketchPoint{50, 50}));
  EXPECT_TRUE(ArcInterior_HitTestBoundary(sector, SketchPoint{0, 50}));
  EXPECT_TRUE(MeetsRect(sector, Rect16{-60, -60, -40, -40}));
  EXPECT_FALSE(MeetsRect(arc, Rect16{-60, -60, -40, -40}));
  EXPECT_EQ(ObjectColorClass(arc), 2);
  EXPECT_EQ(ObjectColorClass(sector), 3);
}

TEST_F(ArcKindTest, TheGeometryRecordHoldsCentreRadiusAnglesAndOrientationIn42Bytes) {
  using namespace record_bytes;
  GObj* arc = Make(93, {Point(100, 0), Point(0, 100), Point(-100, 0)});
  GObj* sector = Make(94, {arc});
  for (GObj* object : {arc, sector}) {
    SCOPED_TRACE(object->kind);
    const ClassDescriptor* row = KindDescriptorOf(object);
    std::array<uint8_t, 64> buffer{};
    GeometryTransfer store{GeometryTransferMode::kStore, buffer.data(), buffer.size(), 0};
    ASSERT_EQ(row->transferGeometry(object, store), 0);
    EXPECT_EQ(store.length, kArcGeometryBytes);
    EXPECT_NEAR(GetF64(buffer.data() + 16), 100, 1e-9);
    EXPECT_EQ(GetI16(buffer.data() + 40), 1);

    // A short body changes nothing. A longer one is read; the end points
    // follow the stored angles, which now run from pi / 2 to 3 pi / 2.
    PutF64(buffer.data() + 24, kPi / 2);
    PutF64(buffer.data() + 32, 3 * kPi / 2);
    GeometryTransfer shortBody{GeometryTransferMode::kLoad, buffer.data(), buffer.size(), 41};
    EXPECT_EQ(row->transferGeometry(object, shortBody), 39);
    EXPECT_NEAR(Arc(object).startAngle, 0, 1e-12);
    GeometryTransfer longBody{GeometryTransferMode::kLoad, buffer.data(), buffer.size(), 50};
    EXPECT_EQ(row->transferGeometry(object, longBody), 4);
    ASSERT_EQ(object->defined, 1);
    ExpectNear(Arc(object).startPoint, {0, 100});
    ExpectNear(Arc(object).endPoint, {0, -100});
    // The outline of the arc, the inside of the sector, on the left only.
    const int reach = object->kind == kArcKind ? 100 : 50;
    EXPECT_TRUE(HitTest(object, -reach, 0));
    EXPECT_FALSE(HitTest(object, reach, 0));
  }
}

TEST_F(ArcKindTest, ExchangingTheRecordSwapsWholeArcs) {
  using namespace record_bytes;
  GObj* arc = Make(93, {Point(100, 0), Point(0, 100), Point(-100, 0)});
  ArcGeometry other;
  other.centre = {10, 10};
  other.radius = 5;
  other.startAngle = 0;
  other.endAngle = kPi / 2;
  other.orientation = -1;
  std::array<uint8_t, 42> buffer{};
  Arc_EncodeGeometry(other, buffer);
  GeometryTransfer exchange{GeometryTransferMode::kExchange, buffer.data(), buffer.size(), buffer.size()};
  EXPECT_EQ(KindDescriptorOf(arc)->transferGeometry(arc, exchange), 0);
  EXPECT_TRUE(SamePoint(Arc(arc).centre, {10, 10}));
  EXPECT_EQ(Arc(arc).orientation, -1);
  ExpectNear(Arc(arc).startPoint, {15, 10});
  ExpectNear(Arc(arc).endPoint, {10, 15});
  EXPECT_EQ(arc->bounds, (Rect16{10, 10, 15, 15}));
  EXPECT_NEAR(GetF64(buffer.data() + 16), 100, 1e-9);
  EXPECT_EQ(GetI16(buffer.data() + 40), 1);
}

// A sample keeps the arc as it was when packed: after the arc has turned to
// the other half of its circle, the sample is still hit on the first half.
TEST_F(ArcKindTest, ASampleKeepsTheArcAsItWasPacked) {
  GObj* a = Point(100, 0);
  GObj* b = Point(0, 100);
  GObj* c = Point(-100, 0);
  GObj* arc = Make(93, {a, b, c});
  ArcSample sample{};
  Arc_PackSample(arc, sample);
  EXPECT_EQ(sample.defined, 1);
  EXPECT_EQ(sample.orientation, 1);
  EXPECT_EQ(sample.bounds, arc->bounds);
  const SampleWalk one(SampleArray{reinterpret_cast<const uint8_t*>(&sample), sizeof sample, 1});

  Drag(b, 0, -100);  // the other half of the circle
  ASSERT_EQ(Arc(arc).orientation, -1);
  EXPECT_TRUE(HitTest(arc, 0, -100));
  EXPECT_EQ(sample.orientation, 1);
  EXPECT_TRUE(ArcShape_HitTest(one, {0, 100}, 1, ArcOutlineKind::kArc, 3));
  EXPECT_FALSE(ArcShape_HitTest(one, {0, -100}, 1, ArcOutlineKind::kArc, 3));

  // An object left undefined by an undefined parent gives an undefined
  // sample, whatever its record last held.
  b->defined = 0;
  RecomputeObject(arc, nullptr, false);
  ASSERT_EQ(arc->defined, 0);
  ArcSample empty{};
  Arc_PackSample(arc, empty);
  EXPECT_EQ(empty.defined, 0);
  EXPECT_FALSE(ArcShape_HitTest(SampleWalk(SampleArray{reinterpret_cast<const uint8_t*>(&empty), sizeof empty, 1}),
                                {0, 100}, 1, ArcOutlineKind::kArc, 3));
}

TEST_F(ArcKindTest, PrintingDrawsArcsAtTheOutputScaleAndPutsThemBack) {
  GObj* circular = Make(93, {Point(100, 0), Point(0, 100), Point(-100, 0)});
  GObj* straight = Make(93, {Point(0, 0), Point(50, 0), Point(100, 0)});
  DrawRecorder::Install(kArcKind);
  DrawRecorder::snapshot = [](GObj* o) {
    const ArcGeometry& a = ArcOf(o)->arc;
    return std::vector<double>{std::round(a.centre.x), std::round(a.radius), std::round(a.startAngle),
                               double(a.screenEnd.x)};
  };
  const ArcGeometry before = Arc(circular);
  const Rect16 bounds = circular->bounds;
  DrawScaled(circular, 10, 0, 2);
  DrawScaled(straight, 10, 0, 2);
  ASSERT_EQ(DrawRecorder::seen.size(), 2u);
  // The circular arc's ends follow its angles; the straight arc's second
  // point (kept in radius and start angle) is mapped as a point.
  EXPECT_EQ(DrawRecorder::seen[0], (std::vector<double>{20, 200, 0, -180}));
  EXPECT_EQ(DrawRecorder::seen[1], (std::vector<double>{20, 220, 0, 220}));
  EXPECT_EQ(Arc(circular).radius, before.radius);
  EXPECT_TRUE(SamePoint(Arc(circular).endPoint, before.endPoint));
  EXPECT_EQ(Arc(circular).screenEnd, before.screenEnd);
  EXPECT_EQ(circular->bounds, bounds);
  EXPECT_TRUE(SamePoint(StraightArc_Second(Arc(straight)), {100, 0}));
}

}  // namespace
}  // namespace vgp::testing
