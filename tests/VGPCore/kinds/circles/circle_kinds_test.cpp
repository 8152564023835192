// The circle kinds: by centre and point or radius, hit tests, colours, styles, geometry records, samples, printing.

#include "VGPCore/kinds/circles/circle_kinds.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>

#include "VGPCore/construction/sketch/kind_defaults.h"
#include "VGPCore/kinds/circles/arc_kinds.h"
#include "VGPCore/kinds/kind_sketch_fixture.h"
#include "VGPCore/kinds/lines/straight_kinds.h"
#include "VGPCore/kinds/records/geometry_records.h"
#include "VGPCore/kinds/records/record_bytes.h"
#include "VGPCore/kinds/shapes/shape_samples.h"

namespace vgp::testing {
namespace {

using CircleKindTest = KindSketchTest;

// Gives read access to the circle fields of a general object. It is used on circles and interiors
// alike, since both carry a centre and a radius.
const CircleObject* C(const GObj* o) { return CircleOf(o); }

TEST_F(CircleKindTest, ACircleByCentreAndPointFollowsBothPoints) {
  GObj* centre = Point(100.4, 200);
  GObj* on = Point(130.4, 240);
  // The offsets 30 and 40 give a radius of exactly 50. The centre keeps its fraction, 100.4, while
  // the screen centre is rounded to 100; the bounds are built from the screen values, 100 - 50 to
  // 100 + 50 across.
  GObj* circle = Make(3, {centre, on});
  ASSERT_EQ(circle->defined, 1);
  EXPECT_EQ(circle->kind, kCircleKind);
  EXPECT_EQ(circle->genus, 22);
  EXPECT_TRUE(SamePoint(C(circle)->centre, {100.4, 200}));
  EXPECT_DOUBLE_EQ(C(circle)->radius, 50);
  EXPECT_EQ(C(circle)->screenCentre, (SketchPoint{100, 200}));
  EXPECT_EQ(C(circle)->screenRadius, 50);
  EXPECT_EQ(circle->bounds, (Rect16{50, 150, 150, 250}));

  // Dragging the point through which the circle passes recomputes it.
  Drag(on, 100.4, 120);
  EXPECT_DOUBLE_EQ(C(circle)->radius, 80);
  EXPECT_EQ(circle->bounds, (Rect16{20, 120, 180, 280}));
  Drag(centre, 0, 0);
  EXPECT_DOUBLE_EQ(C(circle)->radius, std::hypot(100.4, 120));
  // Through its own centre it has no radius.
  Drag(on, 0, 0);
  // Coinciding points are not an error of construction: the object remains but is marked
  // undefined, so its radius must not be relied on until a parent moves again.
  EXPECT_EQ(circle->defined, 0);
}

TEST_F(CircleKindTest, ACircleByCentreAndRadiusTakesASegmentsLengthOrAPositiveDistance) {
  GObj* centre = Point(0, 0);
  GObj* segment = Make(2, {Point(10, 10), Point(40, 50)});
  GObj* bySegment = Make(4, {centre, segment});
  ASSERT_EQ(bySegment->defined, 1);
  EXPECT_DOUBLE_EQ(C(bySegment)->radius, 50);

  // A radius of -1 marks a row whose circle must come out undefined. Unit 0 takes the value as it
  // stands, unit 1 multiplies it by 96 / 2.54 and unit 2 by 96, so 1.5 becomes 144. Zero,
  // negative, infinite and undefined values give no circle.
  struct Case {
    double value;
    bool defined;
    int32_t unit;
    double radius;
  };
  const double inf = std::numeric_limits<double>::infinity();
  const Case cases[] = {
      {30, true, 0, 30}, {2, true, 1, 2 * 96 / 2.54}, {1.5, true, 2, 144}, {0, true, 0, -1},
      {-1, true, 0, -1}, {inf, true, 0, -1},          {30, false, 0, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    // The unit has to be set before the circle is made, because the value is converted to a radius
    // while the circle is computed.
    sketch_->preferences.distanceUnit = c.unit;
    GObj* circle = Make(4, {centre, Value(c.value, c.defined)});
    if (c.radius < 0) {
      EXPECT_EQ(circle->defined, 0);
    } else {
      ASSERT_EQ(circle->defined, 1);
      EXPECT_DOUBLE_EQ(C(circle)->radius, c.radius);
    }
  }
}

TEST_F(CircleKindTest, AValueWithoutAReaderLeavesTheCircleUndefined) {
  // The value 30 would give a circle if it could be read, so the missing reader is the only reason
  // for the undefined result.
  SetParentValueReader(nullptr);
  GObj* circle = Make(4, {Point(0, 0), Value(30)});
  EXPECT_EQ(circle->defined, 0);
}

TEST_F(CircleKindTest, OutlineAndInteriorHitTests) {
  // The radius is 50, so points along a horizontal or vertical line through the centre have
  // distances that can be read off directly: 147 is 47 from the centre and just hits, 146 is 46
  // and misses.
  GObj* circle = Make(3, {Point(100, 100), Point(150, 100)});
  GObj* interior = Make(10, {circle});
  ASSERT_EQ(interior->defined, 1);
  EXPECT_EQ(interior->kind, kCircleInteriorKind);
  EXPECT_EQ(interior->genus, 16);
  EXPECT_TRUE(SamePoint(C(interior)->centre, C(circle)->centre));
  EXPECT_EQ(C(interior)->radius, 50);
  // Tolerance 2 and width 1 (a = 1): the outline reaches from 47 to 53.
  EXPECT_TRUE(HitTest(circle, 147, 100));
  EXPECT_FALSE(HitTest(circle, 146, 100));
  EXPECT_TRUE(HitTest(circle, 100, 153));
  EXPECT_FALSE(HitTest(circle, 100, 154));
  EXPECT_FALSE(HitTest(circle, 100, 100));
  // The interior is the open screen disk.
  EXPECT_TRUE(HitTest(interior, 100, 100));
  EXPECT_TRUE(HitTest(interior, 149, 100));
  EXPECT_FALSE(HitTest(interior, 150, 100));
  // A rectangle wholly inside meets the disk, not the outline.
  const Rect16 inside{90, 90, 110, 110};
  // The farthest corner of this rectangle is about 14 from the centre, well short of the outline's
  // inner edge at 47.
  EXPECT_FALSE(MeetsRect(circle, inside));
  EXPECT_TRUE(MeetsRect(interior, inside));
  const Rect16 across{140, 90, 160, 110};
  EXPECT_TRUE(MeetsRect(circle, across));
  EXPECT_TRUE(MeetsRect(interior, across));
  EXPECT_FALSE(MeetsRect(circle, Rect16{151, 151, 160, 160}));

  // The interior follows its circle.
  Drag(static_cast<GObj*>(PointerList_At(circle->parents, 1)), 100, 120);
  EXPECT_EQ(C(interior)->radius, 20);
  EXPECT_FALSE(HitTest(interior, 125, 100));
}

// An interior is built from its circle but does not take over the circle's colour class or style
// traits; each kind has its own.
TEST_F(CircleKindTest, CirclesAndInteriorsTakeTheirColourClassesAndStyles) {
  GObj* circle = Make(3, {Point(0, 0), Point(10, 0)});
  GObj* interior = Make(10, {circle});
  EXPECT_EQ(ObjectColorClass(circle), 2);
  EXPECT_EQ(ObjectColorClass(interior), 3);
  EXPECT_EQ(ObjectStyleTraits(circle), 15u);
  EXPECT_EQ(ObjectStyleTraits(interior), 0x43u);
}

TEST_F(CircleKindTest, TheGeometryRecordsOfCirclesAndInteriorsHoldCentreAndRadiusIn24Bytes) {
  using namespace record_bytes;
  GObj* circle = Make(3, {Point(10.5, 20), Point(10.5, 50)});
  GObj* interior = Make(10, {circle});
  // Loading a record into the circle does not recompute its interior: after the first pass the
  // circle has radius 12, yet the second pass still expects the interior to store 30.
  for (GObj* object : {circle, interior}) {
    SCOPED_TRACE(object->kind);
    const ClassDescriptor* row = KindDescriptorOf(object);
    std::array<uint8_t, 32> buffer{};
    GeometryTransfer store{GeometryTransferMode::kStore, buffer.data(), buffer.size(), 0};
    ASSERT_EQ(row->transferGeometry(object, store), 0);
    // The buffer has room for 32 bytes, so the length shows what was written and not the capacity.
    // The record is three doubles: centre x at 0, centre y at 8 and radius at 16.
    EXPECT_EQ(store.length, kCircleGeometryBytes);
    EXPECT_EQ(GetF64(buffer.data()), 10.5);
    EXPECT_EQ(GetF64(buffer.data() + 8), 20);
    EXPECT_EQ(GetF64(buffer.data() + 16), 30);

    PutF64(buffer.data() + 16, 12);
    // One byte short of the record, the body is refused and the object keeps its radius of 30,
    // although the buffer already holds 12.
    GeometryTransfer shortBody{GeometryTransferMode::kLoad, buffer.data(), buffer.size(), 23};
    EXPECT_EQ(row->transferGeometry(object, shortBody), 39);
    EXPECT_EQ(C(object)->radius, 30);
    GeometryTransfer longBody{GeometryTransferMode::kLoad, buffer.data(), buffer.size(), 32};
    // A body longer than the record also returns a nonzero result, but its first 24 bytes are
    // loaded. A caller therefore cannot take every nonzero result to mean that the object is
    // unchanged.
    EXPECT_EQ(row->transferGeometry(object, longBody), 4);
    EXPECT_EQ(C(object)->radius, 12);
    EXPECT_EQ(object->bounds, (Rect16{-1, 8, 23, 32}));  // the centre 10.5 rounds to 11
  }
}

TEST_F(CircleKindTest, CirclesAndArcsBuiltOnOneCentrePointShareIt) {
  GObj* o = Point(0, 0);
  GObj* p = Point(50, 0);
  GObj* q = Point(0, 50);
  GObj* c1 = Make(3, {o, p});
  GObj* c2 = Make(4, {o, Value(20)});
  GObj* aboutCentre = Make(92, {o, p, q});
  // This arc has no centre point among its own parents; the point is found through its circle c1.
  GObj* onCircle = Make(91, {c1, p, q});
  GObj* throughThree = Make(93, {p, q, Point(-50, 0)});
  GObj* elsewhere = Make(3, {p, q});
  EXPECT_EQ(Circle_CentrePoint(c1), o);
  EXPECT_EQ(Circle_CentrePoint(c2), o);
  EXPECT_EQ(Circle_CentrePoint(aboutCentre), o);
  EXPECT_EQ(Circle_CentrePoint(onCircle), o);
  // The circle through these three points is also centred on (0, 0), but no point object was given
  // as its centre. The match is therefore made by parent point and not by coordinates.
  EXPECT_EQ(Circle_CentrePoint(throughThree), nullptr);
  EXPECT_TRUE(Circle_SameCentre(c1, c2));
  EXPECT_TRUE(Circle_SameCentre(c2, onCircle));
  EXPECT_TRUE(Circle_SameCentre(aboutCentre, c1));
  EXPECT_FALSE(Circle_SameCentre(c1, elsewhere));
  // Two missing centre points do not count as a shared one, so even the same object compared with
  // itself gives false.
  EXPECT_FALSE(Circle_SameCentre(throughThree, throughThree));
}

// A sample keeps the circle as it was when packed: the samples' hit test finds
// it there after the template has moved on, and never where it is now.
TEST_F(CircleKindTest, ASampleKeepsTheCircleAsItWasPacked) {
  GObj* centre = Point(10, 20);
  GObj* on = Point(40, 20);
  GObj* circle = Make(3, {centre, on});
  CircleSample sample{};
  Circle_PackSample(circle, sample);
  EXPECT_EQ(sample.defined, 1);
  EXPECT_EQ(sample.radius, 30);
  EXPECT_EQ(sample.bounds, circle->bounds);
  // The array refers to the sample's bytes by raw pointer, with the size of one element and a
  // count of 1, so the sample must outlive the walk.
  const SampleWalk one(SampleArray{reinterpret_cast<const uint8_t*>(&sample), sizeof sample, 1});

  Drag(on, 10, 25);
  ASSERT_EQ(CircleOf(circle)->radius, 5);
  EXPECT_EQ(sample.radius, 30) << "packing never ties the sample to the template";
  EXPECT_TRUE(CircleShape_HitTest(one, {40, 20}, 1, false, 3));
  // (10, 25) lies on the circle as it is after the drag but only 5 from the packed centre, far
  // inside the packed outline of radius 30. A hit here would mean the live object had been read.
  EXPECT_FALSE(CircleShape_HitTest(one, {10, 25}, 1, false, 3));
  EXPECT_TRUE(CircleShape_HitTest(one, {12, 22}, 1, true, 3)) << "an interior's sample is hit inside";

  Drag(on, 10, 20);  // through its centre: undefined
  CircleSample empty{};
  Circle_PackSample(circle, empty);
  EXPECT_EQ(empty.defined, 0);
  // The centre is tested with the interior flag set, the case most likely to hit, so the miss
  // comes from the sample's undefined state.
  EXPECT_FALSE(CircleShape_HitTest(SampleWalk(SampleArray{reinterpret_cast<const uint8_t*>(&empty), sizeof empty, 1}),
                                   {10, 20}, 1, true, 3));
}

TEST_F(CircleKindTest, PrintingDrawsCentreAndRadiusAtTheOutputScaleAndPutsThemBack) {
  GObj* circle = Make(3, {Point(10, 20), Point(40, 20)});
  GObj* interior = Make(10, {circle});
  for (GObj* object : {circle, interior}) {
    DrawRecorder::Install(object->kind);
    // The recorder runs this while the object is being drawn, which is the only time the scaled
    // values can be seen; afterwards they have been put back.
    DrawRecorder::snapshot = [](GObj* o) {
      const CircleObject* c = CircleOf(o);
      return std::vector<double>{c->centre.x, c->centre.y, c->radius, double(c->screenRadius), double(o->bounds.right)};
    };
    const Rect16 bounds = object->bounds;
    DrawScaled(object, 5, 0, 3);
    // The count must be 1 on the second pass too, so drawings seen in the first pass must not
    // carry over.
    ASSERT_EQ(DrawRecorder::seen.size(), 1u);
    // The offset is added before scaling: (10 + 5) * 3 = 45 and (20 + 0) * 3 = 60. The radius is
    // only scaled, 30 * 3 = 90, and the right edge is 45 + 90 = 135.
    EXPECT_EQ(DrawRecorder::seen[0], (std::vector<double>{45, 60, 90, 90, 135}));
    EXPECT_EQ(CircleOf(object)->radius, 30);
    EXPECT_EQ(CircleOf(object)->screenRadius, 30);
    EXPECT_EQ(object->bounds, bounds);
  }
}

}  // namespace
}  // namespace vgp::testing
