// The measurement formulas over real parents: values, units and the cases without a value.

#include <cmath>
#include <functional>
#include <limits>
#include <string>

#include "VGPCore/values/objects/measurement_table.h"
#include "VGPCore/values/objects/value_sketch_fixture.h"

namespace vgp::testing {
namespace {

// Checks measurements on small fixed figures whose results can be worked out by hand. Check takes
// one table entry, sets its units, builds its figure and compares the value, with NaN standing for
// no valid value and infinity for a valid infinite one. The remaining tests look at measure codes
// and unit powers, at recomputing when a parent is undefined, and at precision and dragging.
constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNone = std::numeric_limits<double>::quiet_NaN();  // the value is not valid

class MeasurementTest : public ValueSketchTest {
 public:
  struct Case {
    std::string name;
    int32_t distanceUnit;
    int32_t angleUnit;
    std::function<GObj*(MeasurementTest&)> build;
    double expected;  // kNone: not valid
  };

  void Check(const Case& c) {
    Units(c.distanceUnit, c.angleUnit);
    GObj* measurement = c.build(*this);
    // A failed ASSERT leaves only this helper, so the loop over the cases still goes on to the
    // next one.
    ASSERT_NE(measurement, nullptr) << c.name;
    const ValuePart* part = ValuePartOf(measurement);
    ASSERT_NE(part, nullptr) << c.name;
    // NaN equals nothing, itself included, so it has to be recognised with isnan. Either a cleared
    // defined flag or a cleared valueValid counts as having no value.
    if (std::isnan(c.expected)) {
      EXPECT_FALSE(measurement->defined && part->valueValid) << c.name << " gave " << part->value;
      return;
    }
    ASSERT_TRUE(measurement->defined && part->valueValid) << c.name;
    // The difference of two infinities is NaN, so a tolerance is no use here; equality also checks
    // the sign.
    if (std::isinf(c.expected)) {
      EXPECT_EQ(part->value, c.expected) << c.name;
    } else {
      EXPECT_NEAR(part->value, c.expected, 1e-9) << c.name;
    }
  }

  GObj* Segment(double x1, double y1, double x2, double y2) {
    return Make(kSegmentRow, {Point(x1, y1), Point(x2, y2)});
  }
  GObj* Circle(double cx, double cy, double r) {
    return Make(kCircleCentrePointRow, {Point(cx, cy), Point(cx + r, cy)});
  }
  // A right triangle with sides 3, 4 and 5: perimeter 12, area 6.
  GObj* Triangle() { return Make(kPolygonRow, {Point(0, 0), Point(3, 0), Point(0, 4)}); }
  // A, B, C with B at the origin, BA pointing right and BC up the screen.
  GObj* AngleABC(bool swapped) {
    GObj* a = Point(10, 0);
    GObj* b = Point(0, 0);
    GObj* c = Point(0, -10);
    // The vertex b stays in the middle; exchanging the outer points only reverses the direction of
    // the turn.
    return swapped ? Make(48, {c, b, a}) : Make(48, {a, b, c});
  }
};

constexpr double kCm = 96 / 2.54;
constexpr int32_t kPx = kDistancePixels;
constexpr int32_t kRad = kAngleRadians;

TEST_F(MeasurementTest, FormulasGiveTheirValuesInTheSketchUnits) {
  const Case cases[] = {
      {"segment length", kPx, kRad, [](MeasurementTest& t) { return t.Make(43, {t.Segment(0, 0, 3, 4)}); }, 5},
      {"segment length in cm", kDistanceCentimetres, kRad,
       [](MeasurementTest& t) { return t.Make(43, {t.Segment(0, 0, 3, 4)}); }, 5 / kCm},
      {"segment length in inches", kDistanceInches, kRad,
       [](MeasurementTest& t) { return t.Make(43, {t.Segment(0, 0, 96, 0)}); }, 1},
      {"segment of coinciding points", kPx, kRad,
       [](MeasurementTest& t) { return t.Make(43, {t.Segment(2, 2, 2, 2)}); }, 0},
      {"distance of two points", kPx, kRad,
       [](MeasurementTest& t) {
         return t.Make(44, {t.Point(1, 1), t.Point(4, 5)});
       },
       5},
      {"distance to a line", kPx, kRad,
       [](MeasurementTest& t) {
         // The line is y = x, so the distance is |3 - 10| / sqrt(2).
         return t.Make(45, {t.Point(3, 10), t.Make(kLineRow, {t.Point(0, 0), t.Point(10, 10)})});
       },
       7 / std::sqrt(2.0)},
      {"distance to a vertical line", kPx, kRad,
       [](MeasurementTest& t) {
         return t.Make(45, {t.Point(0, 3), t.Make(kLineRow, {t.Point(5, 0), t.Point(5, 9)})});
       },
       5},
      {"perimeter of a triangle", kPx, kRad, [](MeasurementTest& t) { return t.Make(46, {t.Triangle()}); }, 12},
      {"circumference", kPx, kRad, [](MeasurementTest& t) { return t.Make(47, {t.Circle(0, 0, 5)}); },
       2 * kExpressionPi * 5},
      {"angle in radians", kPx, kRad, [](MeasurementTest& t) { return t.AngleABC(false); }, kExpressionPi / 2},
      {"angle swapped in radians", kPx, kRad, [](MeasurementTest& t) { return t.AngleABC(true); }, -kExpressionPi / 2},
      {"angle in degrees", kPx, kAngleDegrees, [](MeasurementTest& t) { return t.AngleABC(false); }, 90},
      {"angle swapped in degrees", kPx, kAngleDegrees, [](MeasurementTest& t) { return t.AngleABC(true); }, 90},
      {"angle swapped in directed degrees", kPx, kAngleDirectedDegrees,
       [](MeasurementTest& t) { return t.AngleABC(true); }, -90},
      {"angle with a point on the vertex", kPx, kRad,
       [](MeasurementTest& t) {
         // The third point is a separate object at the vertex's position, which leaves the second
         // arm without a direction and the angle without a value.
         GObj* b = t.Point(0, 0);
         return t.Make(48, {t.Point(5, 0), b, t.Point(0, 0)});
       },
       kNone},
      {"area of a circle", kPx, kRad, [](MeasurementTest& t) { return t.Make(50, {t.Circle(0, 0, 5)}); },
       kExpressionPi * 25},
      {"area of a circle in cm", kDistanceCentimetres, kRad,
       [](MeasurementTest& t) { return t.Make(50, {t.Circle(0, 0, 2 * kCm)}); }, kExpressionPi * 4},
      {"area of a triangle", kPx, kRad, [](MeasurementTest& t) { return t.Make(50, {t.Triangle()}); }, 6},
      {"slope up the screen", kPx, kRad,
       [](MeasurementTest& t) {
         return t.Make(53, {t.Make(kLineRow, {t.Point(0, 0), t.Point(10, -10)})});
       },
       1},
      {"slope of a vertical line", kPx, kRad,
       [](MeasurementTest& t) {
         // The x difference is 0, and the slope then has no value rather than an infinite one.
         return t.Make(53, {t.Make(kLineRow, {t.Point(3, 0), t.Point(3, 10)})});
       },
       kNone},
      {"radius", kPx, kRad, [](MeasurementTest& t) { return t.Make(54, {t.Circle(1, 1, 7)}); }, 7},
      {"ratio of two segments", kPx, kRad,
       [](MeasurementTest& t) {
         return t.Make(55, {t.Segment(0, 0, 6, 0), t.Segment(0, 0, 0, 3)});
       },
       2},
      // A segment of coinciding points is itself undefined, and so is the ratio.
      {"ratio to a segment of coinciding points", kPx, kRad,
       [](MeasurementTest& t) {
         return t.Make(55, {t.Segment(0, 0, 6, 0), t.Segment(1, 1, 1, 1)});
       },
       kNone},
      {"ratio of zero to zero", kPx, kRad,
       [](MeasurementTest& t) {
         return t.Make(55, {t.Segment(2, 2, 2, 2), t.Segment(1, 1, 1, 1)});
       },
       kNone},
      {"ratio of three points", kPx, kRad,
       [](MeasurementTest& t) {
         return t.Make(55, {t.Point(0, 0), t.Point(10, 0), t.Point(5, 3)});
       },
       0.5},
      {"ratio of three points on one spot", kPx, kRad,
       [](MeasurementTest& t) {
         // A and B coincide, so there is no length to divide by. Unlike the vertical slope, this
         // result is valid and infinite.
         return t.Make(55, {t.Point(1, 0), t.Point(1, 0), t.Point(5, 3)});
       },
       kInf},
  };
  for (const Case& c : cases) Check(c);
}

TEST_F(MeasurementTest, CodesAndUnitsComeFromTheTableAndTheParents) {
  struct Row {
    int32_t row;
    size_t parents;
    uint16_t code;
  };
  // The number of parents selects among the forms of one row: row 51 gives code 8 with one parent,
  // 9 with three and 10 with four.
  const Row rows[] = {{43, 1, 0},  {48, 3, 5},  {51, 1, 8},  {51, 3, 9},  {51, 4, 10}, {52, 1, 11},
                      {52, 4, 13}, {55, 2, 16}, {55, 3, 17}, {55, 5, 34}, {49, 1, 6},  {109, 2, 33}};
  for (const Row& r : rows) {
    // The constraint's record holds the index of its measurement entry. That entry's own code goes
    // into ResolveMeasureCode together with the row and parent count, which settle the final code.
    const int32_t index = RawValue(ConstraintRecordAt(ConstraintRow{r.row})->measurement);
    EXPECT_EQ(ResolveMeasureCode(r.row, r.parents, MeasureEntry(static_cast<size_t>(index)).measureCode), r.code)
        << "row " << r.row << " with " << r.parents;
  }
  GObj* area = Make(50, {Triangle()});
  // The second number is the power of the distance unit, 2 for an area; the first is that of the
  // angle unit, as the angle below shows.
  EXPECT_EQ(MeasurementUnits(area), (ExpressionUnits{0, 2, 0}));
  EXPECT_EQ(area->genus, kAreaMeasurementGenus);
  EXPECT_EQ(ValuePartOf(area)->measureCode, 7);
  GObj* angle = AngleABC(false);
  EXPECT_EQ(MeasurementUnits(angle), (ExpressionUnits{1, 0, 0}));
}

TEST_F(MeasurementTest, ALengthOfAnUndefinedSegmentIsUndefinedUnlessItsPointsCoincide) {
  GObj* a = Point(0, 0);
  GObj* b = Point(3, 4);
  GObj* segment = Make(kSegmentRow, {a, b});
  GObj* length = Make(43, {segment});
  ASSERT_TRUE(Valid(length));
  // The core leaves a segment's length alone only when the segment is built;
  // a segment made undefined by its parents takes its measurement along.
  segment->defined = 0;
  // Computes directly, without a recompute of the segment that could set its flag again. With the
  // segment undefined but both end points defined, the length is valid and 0, not the 5 that lies
  // between the points.
  ComputeMeasurement(length, &segment, 1);
  EXPECT_TRUE(Valid(length));
  EXPECT_EQ(Value(length), 0);
  b->defined = 0;
  // Set again so that a cleared flag afterwards can only come from the next call, which now finds
  // an end point undefined.
  length->defined = 1;
  ComputeMeasurement(length, &segment, 1);
  EXPECT_FALSE(length->defined);
}

TEST_F(MeasurementTest, AMeasurementFollowsItsParentsAndItsPrecisionComesFromThePreferences) {
  // Three different numbers, set before the measurements are made, show which slot is used: 0 for
  // the length, 1 for the angle, 2 for the ratio.
  GetCurrentPreferences()->precisions[0] = 3;
  GetCurrentPreferences()->precisions[1] = 1;
  GetCurrentPreferences()->precisions[2] = 4;
  GObj* a = Point(0, 0);
  GObj* b = Point(3, 4);
  GObj* length = Make(43, {Make(kSegmentRow, {a, b})});
  EXPECT_EQ(ValuePartOf(length)->precision, 3);
  EXPECT_EQ(ValuePartOf(AngleABC(false))->precision, 1);
  EXPECT_EQ(ValuePartOf(Make(55, {Point(0, 0), Point(1, 0), Point(2, 0)}))->precision, 4);
  // The length depends on b only through the segment, so the change from 5 to 10 has to pass
  // through both levels.
  Drag(b, 6, 8);
  EXPECT_DOUBLE_EQ(Value(length), 10);
}

}  // namespace
}  // namespace vgp::testing
