// Transformed images: every row on every kind, the sketch's units, recompute, colour by value and drags on images.

#include "VGPCore/kinds/transforms/transform_solver.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <vector>

#include "VGPCore/kinds/circles/arc_kinds.h"
#include "VGPCore/kinds/circles/circle_kinds.h"
#include "VGPCore/kinds/kind_sketch_fixture.h"
#include "VGPCore/kinds/lines/straight_kinds.h"
#include "VGPCore/kinds/polygons/polygon_kinds.h"

namespace vgp::testing {
namespace {

// Builds images of sketch objects through the constraint rows and compares their geometry, hit
// areas and colours with values worked out by hand. A parameter comes either from a parent object,
// such as a value, an angle mark or points, or from a fixed block stored with the image, and the
// row decides which. Creation is followed by a recompute, which sets the geometry and the defined
// flag, so a bad parameter shows as defined being 0. Later tests change a parent and recompute its
// dependents, or turn a drag on an image into one for its source. Since y grows downwards, a
// counter-clockwise turn on the screen has a negative sine.
constexpr double kPi = 3.141592653589793;

class TransformSolverTest : public KindSketchTest {
 protected:
  // The sources, one of each kind, all about (20, 30).
  struct Sources {
    GObj* segment;
    GObj* circle;
    GObj* interior;
    GObj* polygon;
    GObj* arc;
    GObj* sector;
  };
  // The sizes are chosen so that hits are easy to work out: the circle has radius 30, and the arc
  // is the half of that same circle with y above 30, running through (20, 60). The interior and
  // the sector are built on the circle and the arc, so those must be made first.
  Sources MakeSources() {
    Sources s{};
    s.segment = Make(2, {Point(20, 30), Point(60, 10)});
    s.circle = Make(3, {Point(20, 30), Point(50, 30)});
    s.interior = Make(10, {s.circle});
    s.polygon = Make(8, {Point(20, 30), Point(60, 10), Point(40, 70)});
    s.arc = Make(93, {Point(50, 30), Point(20, 60), Point(-10, 30)});
    s.sector = Make(94, {s.arc});
    return s;
  }
};

// Compares within 1e-9 because the mapped coordinates pass through sines, cosines and divisions.
// The label tells which part of the image failed.
void ExpectNear(PointD actual, PointD expected, const char* what) {
  EXPECT_NEAR(actual.x, expected.x, 1e-9) << what;
  EXPECT_NEAR(actual.y, expected.y, 1e-9) << what;
}

// Hit tests are made at whole sketch coordinates, so a mapped point has to be rounded first.
SketchPoint Rounded(PointD p) { return {RoundToSketch(p.x), RoundToSketch(p.y)}; }

// Every transformation row on every kind: the image maps the source's
// geometry as the row's parameters say, recomputes, and is hit where the
// mapped source would be.
TEST_F(TransformSolverTest, EveryTransformationRowMapsEveryKind) {
  // The sources are made once and shared by all rows, so a row must not alter them; each image is
  // a new object.
  const Sources src = MakeSources();
  sketch_->preferences.angleUnit = 0;  // radians
  sketch_->preferences.distanceUnit = 0;
  GObj* centre = Point(10, 10);
  // Parents shared by the rows.
  GObj* origin = Point(0, 0);
  // From the origin this gives the translation (30, -40), which has length 50. The polar rows
  // reach the same vector from 50 pixels and a direction, so one expected mapping serves rows 20
  // to 32.
  GObj* vectorEnd = Point(30, -40);
  GObj* rayA = Point(100, 0);
  GObj* polarC = Point(60, -80);    // at (0.6, -0.8) from the origin
  GObj* quarterC = Point(0, -100);  // a quarter turn up from rayA
  GObj* ten = Point(10, 0);
  GObj* twenty = Point(20, 0);
  // The two segments give row 38 its ratio as a quotient of lengths, 20 / 10 = 2. Row 39 gets the
  // same 2 from the three points at 0, 10 and 20 on the x axis.
  GObj* long20 = Make(2, {origin, twenty});
  GObj* short10 = Make(2, {origin, ten});
  GObj* mirror = Make(71, {origin, Point(0, 100)});

  const auto translate = [](PointD p) { return PointD{p.x + 30, p.y - 40}; };
  // Quarter turn about (10, 10), counter-clockwise as seen: (20, 30) goes to (10 + 20, 10 - 10) =
  // (30, 0).
  const auto rotate = [](PointD p) { return PointD{10 + (p.y - 10), 10 - (p.x - 10)}; };
  // Doubles the offset from (10, 10): (20, 30) goes to (30, 50).
  const auto dilate = [](PointD p) { return PointD{10 + 2 * (p.x - 10), 10 + 2 * (p.y - 10)}; };
  const auto reflect = [](PointD p) { return PointD{-p.x, p.y}; };
  // About 0.927 radians. A value counts counter-clockwise as positive, so the y of -40 enters as
  // +0.8, whereas the angle marks below carry the screen's sign and use atan2(-0.8, 0.6).
  const double polarW = std::atan2(0.8, 0.6);  // the user's counter-clockwise angle of (30, -40)

  TransformBlock none;
  TransformBlock distances;  // 30 and 40 pixels
  // Both distances are positive although the image moves up: the second one is counted upwards, so
  // 40 becomes a step of -40 in y.
  distances.first.pixels = 30;
  distances.second.pixels = 40;
  TransformBlock polar;  // 50 pixels at the screen turn of (0.6, -0.8)
  // The block keeps the direction as sine and cosine in screen terms: 50 * 0.6 = 30 and 50 * -0.8
  // = -40.
  polar.angle.sin = -0.8;
  polar.angle.cos = 0.6;
  polar.first.pixels = 50;
  TransformBlock fifty;
  fifty.first.pixels = 50;
  TransformBlock quarter;
  quarter.angle.sin = -1;
  quarter.angle.cos = 0;
  TransformBlock twice;
  twice.ratio = 2;

  // One case: the parents that follow the source, the fixed part, the mapping expected of any
  // point, and the factor for radii, which the mapping alone does not give.
  struct Row {
    int32_t row;
    std::vector<GObj*> parameters;
    TransformBlock block;
    std::function<PointD(PointD)> map;
    double lengthFactor;
  };
  // Where a row reads a number from a parent, the block leaves that number at its default or
  // repeats the same one. Rows 22 and 23 mix the two: one distance comes from the value and the
  // other from the block.
  const std::vector<Row> rows = {
      {20, {origin, vectorEnd}, none, translate, 1},
      {21, {}, distances, translate, 1},
      {22, {Value(40)}, distances, translate, 1},
      {23, {Value(30)}, distances, translate, 1},
      {24, {Value(30), Value(40)}, none, translate, 1},
      {25, {}, polar, translate, 1},
      {26, {rayA, origin, polarC}, fifty, translate, 1},
      {27, {Value(polarW)}, fifty, translate, 1},
      {28, {Mark(std::atan2(-0.8, 0.6))}, fifty, translate, 1},
      {29, {Value(50)}, polar, translate, 1},
      {30, {rayA, origin, polarC, Value(50)}, none, translate, 1},
      {31, {Value(polarW), Value(50)}, none, translate, 1},
      {32, {Mark(std::atan2(-0.8, 0.6)), Value(50)}, none, translate, 1},
      {33, {centre}, quarter, rotate, 1},
      {34, {centre, rayA, origin, quarterC}, none, rotate, 1},
      {35, {centre, Value(kPi / 2)}, none, rotate, 1},
      {36, {centre, Mark(-kPi / 2)}, none, rotate, 1},
      {37, {centre}, twice, dilate, 2},
      {38, {centre, long20, short10}, none, dilate, 2},
      {39, {centre, origin, ten, twenty}, none, dilate, 2},
      {40, {centre, Value(2)}, none, dilate, 2},
      {41, {mirror}, none, reflect, 1},
  };

  for (const Row& r : rows) {
    SCOPED_TRACE(r.row);
    // Makes one image of the given source under the current row. The source has to be the first
    // parent, with the row's parameters after it in the order the row reads them.
    auto image = [&](GObj* source) {
      std::vector<GObj*> parents{source};
      parents.insert(parents.end(), r.parameters.begin(), r.parameters.end());
      ListHandle list = 0;
      const ConstraintRecord* record = ConstraintRecordAt(ConstraintRow{r.row});
      // The row's naming class selects the layout in which the block is packed, so the list has to
      // be made for this very row.
      EXPECT_TRUE(TransformBlock_MakeList(RawValue(record->namingClass), r.block, &list));
      ListHandle parentList = 0;
      for (GObj* p : parents) EXPECT_TRUE(PointerList_Append(&parentList, p));
      uint16_t flags = 0;
      GObj* made = CreateConstrainedObject(0, ConstraintRow{r.row}, parentList, nullptr, list, true, false, &flags);
      EXPECT_NE(made, nullptr);
      // The geometry and the defined flag are read only after this recompute.
      if (made) RecomputeObject(made, nullptr, false);
      EXPECT_EQ(made->kind, source->kind);
      EXPECT_EQ(made->defined, 1);
      return made;
    };

    GObj* segment = image(src.segment);
    const LineRecord& from = StraightOf(src.segment)->line;
    ExpectNear(StraightOf(segment)->line.p0, r.map(from.p0), "segment first point");
    ExpectNear(StraightOf(segment)->line.p1, r.map(from.p1), "segment second point");
    // (40, 20) is the midpoint of the segment from (20, 30) to (60, 10), and these mappings keep
    // midpoints, so its image must lie on the image segment.
    const PointD middle = r.map({40, 20});
    EXPECT_TRUE(HitTest(segment, Rounded(middle).x, Rounded(middle).y));

    // The interior has the circle as its parent but is transformed as an object of its own, and
    // both must yield the same centre and radius.
    for (GObj* source : {src.circle, src.interior}) {
      GObj* circle = image(source);
      const PointD c = r.map({20, 30});
      ExpectNear(CircleOf(circle)->centre, c, "circle centre");
      EXPECT_NEAR(CircleOf(circle)->radius, 30 * r.lengthFactor, 1e-9);
      // On the outline of a circle, just inside the edge of an interior's disk.
      const double reach = CircleOf(circle)->radius - (circle->kind == kCircleInteriorKind ? 2 : 0);
      const PointD edge{c.x + reach, c.y};
      EXPECT_TRUE(HitTest(circle, Rounded(edge).x, Rounded(edge).y));
      // The centre tells the two kinds apart: a circle is hit on its outline alone, an interior
      // anywhere in its disk.
      EXPECT_EQ(HitTest(circle, Rounded(c).x, Rounded(c).y) != 0, circle->kind == kCircleInteriorKind);
    }

    GObj* polygon = image(src.polygon);
    ASSERT_EQ(PolygonOf(polygon)->vertexCount, 3);
    ExpectNear(PolygonOf(polygon)->vertices[0], r.map({20, 30}), "vertex 0");
    ExpectNear(PolygonOf(polygon)->vertices[2], r.map({40, 70}), "vertex 2");
    // Lies next to the triangle's centroid, (40, 36.7), so its image stays well inside after
    // rounding.
    const PointD inside = r.map({40, 36});
    EXPECT_TRUE(HitTest(polygon, Rounded(inside).x, Rounded(inside).y));
    EXPECT_EQ(polygon->genus, 47);

    // Row 41 is the one reflection in the table. It alone turns the orientation round, so start
    // and end have to be compared crosswise.
    const bool mirrored = r.row == 41;
    GObj* arc = image(src.arc);
    const ArcGeometry& a = ArcOf(arc)->arc;
    const ArcGeometry& sa = ArcOf(src.arc)->arc;
    ExpectNear(a.centre, r.map(sa.centre), "arc centre");
    EXPECT_NEAR(a.radius, sa.radius * r.lengthFactor, 1e-9);
    // A reflection reverses the arc: its ends change places.
    EXPECT_EQ(a.orientation, mirrored ? -sa.orientation : sa.orientation);
    ExpectNear(a.startPoint, r.map(mirrored ? sa.endPoint : sa.startPoint), "arc start");
    ExpectNear(a.endPoint, r.map(mirrored ? sa.startPoint : sa.endPoint), "arc end");
    // The arc is half a circle about (20, 30): (20, 60) is its middle, while (20, 0) lies on the
    // same circle in the missing half. The second point fails if the image is hit as a full
    // circle.
    const PointD onArc = r.map({20, 60});
    EXPECT_TRUE(HitTest(arc, Rounded(onArc).x, Rounded(onArc).y));
    const PointD offArc = r.map({20, 0});
    EXPECT_FALSE(HitTest(arc, Rounded(offArc).x, Rounded(offArc).y));

    GObj* sector = image(src.sector);
    EXPECT_EQ(sector->genus, 26);
    // Both points are 15 from the centre, half the radius, and differ only in the side they lie
    // on. A sector hit by distance alone would accept the second one too.
    const PointD inSector = r.map({20, 45});
    EXPECT_TRUE(HitTest(sector, Rounded(inSector).x, Rounded(inSector).y));
    const PointD outOfSector = r.map({20, 15});
    EXPECT_FALSE(HitTest(sector, Rounded(outOfSector).x, Rounded(outOfSector).y));
  }
}

TEST_F(TransformSolverTest, ARotationByNinetyDegreesTurnsCounterClockwiseOnTheScreenExactly) {
  // The unit must be set before the image is made, since the value 90 is turned into radians when
  // the rotation is worked out.
  sketch_->preferences.angleUnit = 1;  // degrees
  GObj* segment = Make(2, {Point(1, 0), Point(2, 0)});
  GObj* turned = Make(35, {segment, Point(0, 0), Value(90)});
  ASSERT_EQ(turned->defined, 1);
  // Up on the screen is negative y, so (1, 0) turns to (0, -1) and not to (0, 1).
  EXPECT_TRUE(SamePoint(StraightOf(turned)->line.p0, {0, -1}));
  EXPECT_TRUE(SamePoint(StraightOf(turned)->line.p1, {0, -2}));
}

TEST_F(TransformSolverTest, ATranslationByTwoValuesMovesUpForAPositiveSecondValue) {
  GObj* p = Point(5, 5);
  GObj* moved = Make(24, {p, Value(3), Value(2)});
  ASSERT_EQ(moved->defined, 1);
  EXPECT_EQ(moved->kind, kPointKind);
  // 5 + 3 = 8 across and 5 - 2 = 3 upwards.
  EXPECT_TRUE(SamePoint(At(moved), {8, 3}));
  // A distance in centimetres is turned into pixels.
  sketch_->preferences.distanceUnit = 1;
  GObj* inCentimetres = Make(24, {p, Value(2.54), Value(0)});
  // 2.54 centimetres are one inch, which is 96 pixels at the fixture's resolution.
  EXPECT_DOUBLE_EQ(At(inCentimetres).x, 5 + 96);
  EXPECT_DOUBLE_EQ(At(inCentimetres).y, 5);
}

// Every row that reads a value as a distance or an angle turns it into pixels
// or radians by the sketch's units; with pixels and radians the same values
// would land elsewhere, so a row that skipped the units would fail here.
TEST_F(TransformSolverTest, ValuesReadAsDistancesOrAnglesFollowTheSketchsUnits) {
  // With one inch as 96 pixels, a value of 2.54 moves the point from 5 to 101 across, or from 5 to
  // 5 - 96 = -91 upwards.
  sketch_->preferences.distanceUnit = 1;  // centimetres: 2.54 is 96 pixels
  sketch_->preferences.angleUnit = 1;     // degrees
  GObj* p = Point(5, 5);
  TransformBlock none;
  TransformBlock fifty;
  fifty.first.pixels = 50;
  // The block is held by reference, so the blocks named in the table must outlive it; both are
  // locals declared above.
  struct Case {
    int32_t row;
    std::vector<GObj*> parameters;
    const TransformBlock& block;
    PointD expected;
  };
  const std::vector<Case> cases = {
      {22, {Value(2.54)}, none, {5, -91}},            // the second distance from a value
      {23, {Value(2.54)}, none, {101, 5}},            // the first distance from a value
      {24, {Value(0), Value(2.54)}, none, {5, -91}},  // both from values
      {27, {Value(90)}, fifty, {5, -45}},             // a polar vector's angle from a value
      {35, {Point(0, 0), Value(90)}, none, {5, -5}},  // a rotation's angle from a value
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.row);
    ListHandle list = 0;
    ASSERT_TRUE(
        TransformBlock_MakeList(RawValue(ConstraintRecordAt(ConstraintRow{c.row})->namingClass), c.block, &list));
    // The source point leads the parent list and the row's own parameters are appended behind it.
    ListHandle parents = ParentList({p});
    for (GObj* parameter : c.parameters) ASSERT_TRUE(PointerList_Append(&parents, parameter));
    uint16_t flags = 0;
    GObj* image = CreateConstrainedObject(0, ConstraintRow{c.row}, parents, nullptr, list, true, false, &flags);
    ASSERT_NE(image, nullptr);
    RecomputeObject(image, nullptr, false);
    ASSERT_EQ(image->defined, 1);
    // For row 27 the 90 degrees point straight up, so the fixed 50 pixels give 5 - 50 = -45. For
    // row 35 a quarter turn about the origin takes (5, 5) to (5, -5).
    ExpectNear(At(image), c.expected, "image");
  }
}

TEST_F(TransformSolverTest, ADilationByZeroIsAllowedForPointsOnly) {
  GObj* centre = Point(10, 10);
  GObj* zero = Value(0);
  // With ratio 0 the point falls onto the centre, which is still a valid point. A circle would
  // shrink to radius 0, so the same ratio leaves it undefined.
  GObj* p = Make(40, {Point(50, 70), centre, zero});
  ASSERT_EQ(p->defined, 1);
  EXPECT_TRUE(SamePoint(At(p), {10, 10}));
  GObj* circle = Make(3, {Point(0, 0), Point(5, 0)});
  EXPECT_EQ(Make(40, {circle, centre, zero})->defined, 0);
  // A negative ratio gives a positive radius twice as large.
  GObj* flipped = Make(40, {circle, centre, Value(-2)});
  ASSERT_EQ(flipped->defined, 1);
  // The radius is scaled by the size of the ratio, 5 * 2 = 10, while the centre keeps the sign: 10
  // - 2 * (0 - 10) = 30 on both axes.
  EXPECT_EQ(CircleOf(flipped)->radius, 10);
  EXPECT_TRUE(SamePoint(CircleOf(flipped)->centre, {30, 30}));
}

TEST_F(TransformSolverTest, AParameterSourceThatIsNotANumberLeavesTheImageUndefined) {
  GObj* segment = Make(2, {Point(0, 0), Point(10, 0)});
  GObj* centre = Point(0, 0);
  const double inf = std::numeric_limits<double>::infinity();
  // Infinity of either sign and NaN are refused, and so is a parent that holds a usable number but
  // is itself undefined, as in the rotation below.
  EXPECT_EQ(Make(40, {segment, centre, Value(inf)})->defined, 0);
  EXPECT_EQ(Make(40, {segment, centre, Value(-inf)})->defined, 0);
  EXPECT_EQ(Make(24, {segment, Value(3), Value(std::nan(""))})->defined, 0);
  EXPECT_EQ(Make(35, {segment, centre, Value(1, false)})->defined, 0);
  // Three collinear points whose first two meet give no ratio.
  EXPECT_EQ(Make(39, {segment, centre, centre, Point(0, 0), Point(5, 5)})->defined, 0);
  // Without the readers, values and angle marks are not there to be read.
  GObj* mark = Mark(1);
  // The readers are removed last, the mark reader before the value reader. Taken away earlier,
  // they would leave the cases above undefined for this reason instead of their own.
  SetAngleMarkSweepReader(nullptr);
  EXPECT_EQ(Make(36, {segment, centre, mark})->defined, 0);
  SetParentValueReader(nullptr);
  EXPECT_EQ(Make(40, {segment, centre, Value(2)})->defined, 0);
}

TEST_F(TransformSolverTest, ImagesFollowTheirSourceAndParametersThroughTheRecompute) {
  GObj* a = Point(0, 0);
  GObj* b = Point(100, 0);
  GObj* segment = Make(2, {a, b});
  GObj* centre = Point(0, 0);
  GObj* ratio = Value(2);
  GObj* image = Make(40, {segment, centre, ratio});
  GObj* mirror = Make(71, {Point(0, -50), Point(100, -50)});
  // An image serves as the source of another image, so a change has to pass through both in order
  // of dependence.
  GObj* imageOfImage = Make(41, {image, mirror});
  // Doubling takes (100, 0) to (200, 0), and the mirror at y = -50 turns y into -100 - y, giving
  // (200, -100).
  EXPECT_TRUE(SamePoint(StraightOf(imageOfImage)->line.p1, {200, -100}));
  Drag(b, 0, 50);
  // The dragged end at (0, 50) doubles to (0, 100), and the mirror then gives -100 - 100 = -200.
  EXPECT_TRUE(SamePoint(StraightOf(image)->line.p1, {0, 100}));
  EXPECT_TRUE(SamePoint(StraightOf(imageOfImage)->line.p1, {0, -200}));
  reinterpret_cast<TestNumber*>(ratio)->number = 0;
  // Writing the number directly tells nobody, so the dependents have to be recomputed by hand. The
  // zero ratio undefines the image, and the image of that image follows.
  RecomputeDependents(ratio);
  EXPECT_EQ(image->defined, 0);
  EXPECT_EQ(imageOfImage->defined, 0);
  reinterpret_cast<TestNumber*>(ratio)->number = -1;
  RecomputeDependents(ratio);
  // Being undefined is not lasting: with ratio -1 the end (0, 50) becomes (0, -50), which lies on
  // the mirror and stays there.
  ASSERT_EQ(imageOfImage->defined, 1);
  EXPECT_TRUE(SamePoint(StraightOf(imageOfImage)->line.p1, {0, -50}));
}

// Packs the arguments it receives into separate bits, so the resulting colour shows what was
// passed: the percentage of the range in the low byte, the model above it, the variant at bit 16.
// The top byte is filled on purpose, to show that it does not reach the object's colour.
uint32_t SpectrumForTest(double value, int32_t model, double start, double end, bool variant) {
  return static_cast<uint32_t>((value - start) / (end - start) * 100) | (static_cast<uint32_t>(model) << 8) |
         (variant ? 0x10000u : 0u) | 0xff000000u;
}
// Puts the three values into one byte each, in order, so swapped values would show. The model and
// the variant go into the top byte, which the object does not keep.
uint32_t ThreeForTest(const double values[3], int32_t model, double, double, bool variant) {
  return static_cast<uint32_t>(values[0]) | (static_cast<uint32_t>(values[1]) << 8) |
         (static_cast<uint32_t>(values[2]) << 16) | (static_cast<uint32_t>(model + (variant ? 100 : 0)) << 24);
}

TEST_F(TransformSolverTest, AColourByValueCopyTakesTheSourcesGeometryAndTheValuesColour) {
  // The routines must be in place before the copies are made, as the colour is worked out during
  // their recompute.
  SetValueColorRoutines(&SpectrumForTest, &ThreeForTest);
  GObj* circle = Make(3, {Point(10, 20), Point(40, 20)});
  GObj* polygon = Make(8, {Point(0, 0), Point(10, 0), Point(0, 10)});
  ColorByValueBlock oneValue;
  // The low four bits hold the model and the next ones the variant, so 0x12 gives 2 and 1.
  oneValue.mode = 0x12;  // model 2, variant 1
  oneValue.start = 0;
  oneValue.end = 10;
  ListHandle list = 0;
  ASSERT_TRUE(ColorByValue_MakeList(oneValue, &list));
  GObj* value = Value(2.5);
  GObj* coloured = Make(89, {circle, value}, list);
  ASSERT_EQ(coloured->defined, 1);
  EXPECT_EQ(coloured->kind, kCircleKind);
  EXPECT_TRUE(SamePoint(CircleOf(coloured)->centre, {10, 20}));
  EXPECT_EQ(CircleOf(coloured)->radius, 30);
  EXPECT_TRUE(HitTest(coloured, 40, 20));
  // 25 % of the range, model 2, the variant flag; the top byte is not a colour.
  EXPECT_EQ(coloured->color, 25u | 0x200u | 0x10000u);
  EXPECT_EQ(ObjectStyleTraits(coloured), 13u);

  ColorByValueBlock threeValues;
  threeValues.mode = 0x31;
  // Each copy gets a list of its own, which is why the handle is filled anew before another Make.
  ASSERT_TRUE(ColorByValue_MakeList(threeValues, &list));
  GObj* rgb = Make(89, {polygon, Value(1), Value(2), Value(3)}, list);
  ASSERT_EQ(rgb->defined, 1);
  // The values 1, 2 and 3 land in the low, middle and high colour bytes.
  EXPECT_EQ(rgb->color, 0x030201u);
  EXPECT_TRUE(SamePoint(PolygonOf(rgb)->vertices[1], {10, 0}));
  EXPECT_EQ(rgb->genus, 47);

  // The copy follows both its source and its value.
  reinterpret_cast<TestNumber*>(value)->number = 5;
  RecomputeDependents(value);
  // 5 on the range from 0 to 10 is 50 percent.
  EXPECT_EQ(coloured->color & 0xff, 50u);
  // The circle's second parent is the point on its outline. Moved to (10, 30), it lies 10 from the
  // centre (10, 20), and the copy must take the new radius.
  Drag(static_cast<GObj*>(PointerList_At(circle->parents, 1)), 10, 30);
  EXPECT_EQ(CircleOf(coloured)->radius, 10);

  // Two values, or a value that is no number, leave the copy undefined.
  ASSERT_TRUE(ColorByValue_MakeList(threeValues, &list));
  EXPECT_EQ(Make(89, {polygon, Value(1), Value(2)}, list)->defined, 0);
  ASSERT_TRUE(ColorByValue_MakeList(oneValue, &list));
  EXPECT_EQ(Make(89, {polygon, Value(std::nan(""))}, list)->defined, 0);
}

TEST_F(TransformSolverTest, WithoutColourRoutinesAColourByValueCopyKeepsItsColour) {
  GObj* segment = Make(2, {Point(0, 0), Point(10, 0)});
  ColorByValueBlock block;
  ListHandle list = 0;
  ASSERT_TRUE(ColorByValue_MakeList(block, &list));
  GObj* copy = Make(89, {segment, Value(1)}, list);
  ASSERT_EQ(copy->defined, 1);
  // A missing routine is no failure: the copy stays defined, follows the geometry and keeps the
  // colour of its source.
  EXPECT_EQ(copy->color, segment->color);
  EXPECT_TRUE(SamePoint(StraightOf(copy)->line.p1, {10, 0}));
}

TEST_F(TransformSolverTest, ADragOnAnImageIsTurnedIntoADragOfItsSource) {
  GObj* segment = Make(2, {Point(0, 0), Point(10, 0)});
  GObj* centre = Point(10, 10);
  TransformBlock quarter;
  quarter.angle.sin = -1;
  quarter.angle.cos = 0;
  // The rotation comes from the fixed block, so the parents are just the source and the centre.
  GObj* turned = MakeTransformed(33, {segment, centre}, quarter);
  size_t count = 0;
  GObj* const* parents = ParentsOf(turned, &count);

  // Moving the image 5 to the right moves the source 5 down: turned by the
  // image's quarter turn that is 5 to the right again.
  TransformParams drag;
  // The parameters are rewritten in place, from what the image should do to what the source has to
  // do. The fourth argument names the drag: 0 for a translation, 1 for a rotation.
  drag.dx = 5;
  ASSERT_TRUE(Transform_InvertOnPoint(parents, count, turned, 0, drag));
  EXPECT_NEAR(drag.dx, 0, 1e-12);
  EXPECT_NEAR(drag.dy, 5, 1e-12);
  // A rotation drag about (20, 10) turns the source about (10, 20).
  TransformParams spin;
  spin.centreX = 20;
  spin.centreY = 10;
  spin.sin = 0.5;
  // Only the centre is carried back through the image's turn. Rotations in the plane keep their
  // angle under such a change, so the sine stays 0.5.
  ASSERT_TRUE(Transform_InvertOnPoint(parents, count, turned, 1, spin));
  EXPECT_NEAR(spin.centreX, 10, 1e-12);
  EXPECT_NEAR(spin.centreY, 20, 1e-12);
  EXPECT_EQ(spin.sin, 0.5);

  // A mirror image turns the other way.
  GObj* mirrored = Make(41, {segment, Make(71, {Point(0, 0), Point(0, 100)})});
  parents = ParentsOf(mirrored, &count);
  // The rotation from the previous step, now about (10, 20), goes in again. Reflected in the y
  // axis its centre becomes (-10, 20), and a reflection reverses the sense of a turn, so the sine
  // changes sign.
  ASSERT_TRUE(Transform_InvertOnPoint(parents, count, mirrored, 1, spin));
  EXPECT_NEAR(spin.centreX, -10, 1e-12);
  EXPECT_EQ(spin.sin, -0.5);
  // Dilations divide the drag by their ratio.
  GObj* ratio = Value(4);
  GObj* scaled = Make(40, {segment, centre, ratio});
  parents = ParentsOf(scaled, &count);
  TransformParams push;
  push.dx = 8;
  ASSERT_TRUE(Transform_InvertOnPoint(parents, count, scaled, 0, push));
  // The image moves four times as far as its source, so 8 across asks for 8 / 4 = 2.
  EXPECT_EQ(push.dx, 2);
  // An image whose parameters fail becomes undefined and adapts nothing.
  reinterpret_cast<TestNumber*>(ratio)->number = std::nan("");
  // The previous call left 2 in push, so it is set again to show that a failed call changes
  // nothing in it.
  push.dx = 8;
  EXPECT_FALSE(Transform_InvertOnPoint(parents, count, scaled, 0, push));
  EXPECT_EQ(scaled->defined, 0);
  EXPECT_EQ(push.dx, 8);
}

TEST_F(TransformSolverTest, TheLayoutOfATransformedImageIsItsRowsNamingClass) {
  GObj* segment = Make(2, {Point(0, 0), Point(10, 0)});
  // An object not made by a transformation row has no layout, reported as -1; callers must test
  // for that before using the result as an index.
  EXPECT_EQ(TransformLayoutOf(segment), -1);
  EXPECT_EQ(TransformLayoutOf(Make(41, {segment, segment})), 24);
  TransformBlock block;
  block.ratio = 3;
  GObj* fixed = MakeTransformed(37, {segment, Point(0, 0)}, block);
  EXPECT_EQ(TransformLayoutOf(fixed), 20);
  // The block is unpacked from the image itself, by the layout its row gives, so the ratio can be
  // read without the source.
  EXPECT_EQ(TransformObject_Block(fixed).ratio, 3);
  EXPECT_TRUE(SamePoint(StraightOf(fixed)->line.p1, {30, 0}));
}

TEST_F(TransformSolverTest, ADragOnATiedUnitPointTurnsIntoADragOfTheFirstUnitPoint) {
  GObj* origin = Point(0, 0);
  GObj* unitX = Make(60, {origin});
  // The second unit point is given only the first as its parent. It has no parameter block, yet it
  // answers to a layout of its own, so that drags on it can be turned back like those on images.
  GObj* unitY = Make(62, {unitX});
  EXPECT_EQ(TransformLayoutOf(unitY), kTiedUnitPointLayout);
  size_t count = 0;
  GObj* const* parents = ParentsOf(unitY, &count);
  // The y unit point is a quarter turn of the x unit point about the origin:
  // pulling it up by 5 pushes the x unit point right by 5.
  TransformParams drag;
  drag.dy = -5;
  // The quarter turn takes (5, 0) to (0, -5), so undoing it turns the pull of -5 in y into +5 in
  // x.
  ASSERT_TRUE(Transform_InvertOnPoint(parents, count, unitY, 0, drag));
  EXPECT_NEAR(drag.dx, 5, 1e-12);
  EXPECT_NEAR(drag.dy, 0, 1e-12);
  TransformParams spin;
  spin.centreX = 0;
  spin.centreY = -40;
  ASSERT_TRUE(Transform_InvertOnPoint(parents, count, unitY, 1, spin));
  // The centre goes back the same way: (0, -40) on the y side answers to (40, 0) on the x side.
  EXPECT_NEAR(spin.centreX, 40, 1e-12);
  EXPECT_NEAR(spin.centreY, 0, 1e-12);
}

}  // namespace
}  // namespace vgp::testing
