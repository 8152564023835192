// Every measurement row on random figures and in random units, each checked
// against its own computation from the points: lengths and distances over
// the length of the distance unit, areas over its square, angles counter-
// clockwise as seen and in the angle unit (degrees without a sign), slopes
// and ratios without units, coordinates in the coordinate system's units.

#include <cmath>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "VGPCore/values/objects/value_sketch_fixture.h"

namespace vgp::testing {
namespace {

// Compares measurement objects with values worked out separately from the same random points. A
// table holds one builder per kind of measurement; a builder draws points from the shared
// generator, stores the expected value in pixels, radians or system units and returns the object
// from Make. The test loop sets random units before it calls the builder, then converts the
// expected value to those units and compares. The formulas here must stay independent of the
// measuring code, or both sides could share one mistake.
constexpr double kPi = 3.14159265358979323846;
constexpr double kPixelsPerCm = 96 / 2.54;
constexpr double kPixelsPerInch = 96;
// The square system of the fixture: 10 pixels to its unit.
constexpr double kSystemScale = 10;
constexpr int kTrials = 30;

struct Xy {
  double x, y;
};
// The second argument is the start: Minus(b, a) is the vector from a to b.
Xy Minus(Xy a, Xy b) { return {a.x - b.x, a.y - b.y}; }
double Length(Xy v) { return std::hypot(v.x, v.y); }
// The angle from u to v as seen on the screen, counter-clockwise positive:
// sketch coordinates have y down, so the seen cross product is -(u x v).
double SeenAngle(Xy u, Xy v) { return std::atan2(-(u.x * v.y - u.y * v.x), u.x * v.x + u.y * v.y); }

// The members are public because the builders reach them through a MeasurementOracleTest reference
// from inside the class TEST_F derives, where protected access through the base type would not
// compile.
class MeasurementOracleTest : public ValueSketchTest {
 public:
  struct Row {
    const char* what;
    // Builds the measurement on random points; the expected value comes back
    // in internal units (pixels, radians) with its powers.
    std::function<GObj*(MeasurementOracleTest&, double& expected)> build;
    // Lengths use 1 and areas 2; 0 leaves the value alone, since a factor to the power 0 is 1.
    int distancePower;           // the result is divided by the unit's length this often
    bool angle;                  // the result is an angle, converted by the angle unit
    bool signedDegrees = false;  // degrees keep their sign (polar angles)
  };

  double Uniform(double low, double high) { return std::uniform_real_distribution<double>(low, high)(random_); }
  Xy RandomXy() { return {Uniform(20, 780), Uniform(20, 580)}; }
  GObj* At(Xy p) { return Point(p.x, p.y); }
  static Xy Of(const GObj* point) { return {PointPosition(point).x, PointPosition(point).y}; }

  // The fixed seed repeats the same figures on each run with the same standard library, so a
  // failing trial can be reproduced. Adding or reordering draws changes the figures that follow.
  std::mt19937 random_{991217};
};

// Units other than centimetres and inches count as pixels and give 1.
double PixelsPer(int32_t unit) {
  return unit == kDistanceCentimetres ? kPixelsPerCm : unit == kDistanceInches ? kPixelsPerInch : 1;
}

TEST_F(MeasurementOracleTest, EveryRowMeasuresWhatItsFigureMeansInTheCurrentUnits) {
  using T = MeasurementOracleTest;
  const std::vector<Row> rows = {
      {"length of a segment",
       [](T& t, double& e) {
         const Xy a = t.RandomXy(), b = t.RandomXy();
         e = Length(Minus(b, a));
         return t.Make(43, {t.Make(kSegmentRow, {t.At(a), t.At(b)})});
       },
       1, false},
      {"distance of two points",
       [](T& t, double& e) {
         const Xy a = t.RandomXy(), b = t.RandomXy();
         e = Length(Minus(b, a));
         return t.Make(44, {t.At(a), t.At(b)});
       },
       1, false},
      {"distance of a point to a line",
       [](T& t, double& e) {
         const Xy p = t.RandomXy(), a = t.RandomXy(), b = t.RandomXy();
         const Xy d = Minus(b, a), w = Minus(p, a);
         // The cross product is the area of the parallelogram on d and w, and dividing by its base
         // d leaves the height. For p (0, 3) and a line through (5, 0) and (5, 9) that is 45 / 9 =
         // 5.
         e = std::abs(d.x * w.y - d.y * w.x) / Length(d);
         return t.Make(45, {t.At(p), t.Make(kLineRow, {t.At(a), t.At(b)})});
       },
       1, false},
      {"perimeter of a quadrilateral",
       [](T& t, double& e) {
         const Xy p[4] = {t.RandomXy(), t.RandomXy(), t.RandomXy(), t.RandomXy()};
         e = 0;
         // The modulo closes the outline: at i = 3 the side runs from p[3] back to p[0].
         for (int i = 0; i < 4; ++i) e += Length(Minus(p[(i + 1) % 4], p[i]));
         return t.Make(46, {t.Make(kPolygonRow, {t.At(p[0]), t.At(p[1]), t.At(p[2]), t.At(p[3])})});
       },
       1, false},
      {"circumference",
       [](T& t, double& e) {
         const Xy c = t.RandomXy(), q = t.RandomXy();
         e = 2 * kPi * Length(Minus(q, c));
         return t.Make(47, {t.Make(kCircleCentrePointRow, {t.At(c), t.At(q)})});
       },
       1, false},
      {"radius",
       [](T& t, double& e) {
         const Xy c = t.RandomXy(), q = t.RandomXy();
         e = Length(Minus(q, c));
         return t.Make(54, {t.Make(kCircleCentrePointRow, {t.At(c), t.At(q)})});
       },
       1, false},
      {"area of a triangle",
       [](T& t, double& e) {
         const Xy a = t.RandomXy(), b = t.RandomXy(), c = t.RandomXy();
         const Xy u = Minus(b, a), v = Minus(c, a);
         // Random corners may wind either way, so the sign of the cross product is dropped.
         e = std::abs(u.x * v.y - u.y * v.x) / 2;
         return t.Make(50, {t.Make(kPolygonRow, {t.At(a), t.At(b), t.At(c)})});
       },
       2, false},
      {"area of a circle",
       [](T& t, double& e) {
         const Xy c = t.RandomXy(), q = t.RandomXy();
         e = kPi * std::pow(Length(Minus(q, c)), 2);
         return t.Make(50, {t.Make(kCircleCentrePointRow, {t.At(c), t.At(q)})});
       },
       2, false},
      {"angle of three points",
       [](T& t, double& e) {
         const Xy a = t.RandomXy(), b = t.RandomXy(), c = t.RandomXy();
         // The middle parent is the vertex and the turn goes from a to c. With a right of b and c
         // straight above it on the screen, the result is +pi/2; exchanging a and c negates it.
         e = SeenAngle(Minus(a, b), Minus(c, b));
         return t.Make(48, {t.At(a), t.At(b), t.At(c)});
       },
       0, true},
      {"arc angle of two points on a circle",
       [](T& t, double& e) {
         const Xy c = t.RandomXy(), r = t.RandomXy(), p = t.RandomXy(), q = t.RandomXy();
         // Only the directions from the centre count, so p and q need not lie on the circle, and
         // r, which sets the radius, plays no part.
         e = SeenAngle(Minus(p, c), Minus(q, c));
         return t.Make(51, {t.Make(kCircleCentrePointRow, {t.At(c), t.At(r)}), t.At(p), t.At(q)});
       },
       0, true},
      {"arc length of two points on a circle",
       [](T& t, double& e) {
         const Xy c = t.RandomXy(), r = t.RandomXy(), p = t.RandomXy(), q = t.RandomXy();
         // The angle must stay in radians here whatever the angle unit, so the row is marked as a
         // length. As atan2 stays within pi either way, this is the shorter of the two arcs.
         e = Length(Minus(r, c)) * std::abs(SeenAngle(Minus(p, c), Minus(q, c)));
         return t.Make(52, {t.Make(kCircleCentrePointRow, {t.At(c), t.At(r)}), t.At(p), t.At(q)});
       },
       1, false},
      {"slope",
       [](T& t, double& e) {
         const Xy a = t.RandomXy(), b = t.RandomXy();
         e = -(b.y - a.y) / (b.x - a.x);  // up the screen is up for the user
         return t.Make(53, {t.Make(kLineRow, {t.At(a), t.At(b)})});
       },
       0, false},
      {"ratio of two segments",
       [](T& t, double& e) {
         const Xy a = t.RandomXy(), b = t.RandomXy(), c = t.RandomXy(), d = t.RandomXy();
         e = Length(Minus(b, a)) / Length(Minus(d, c));
         return t.Make(55, {t.Make(kSegmentRow, {t.At(a), t.At(b)}), t.Make(kSegmentRow, {t.At(c), t.At(d)})});
       },
       0, false},
      {"ratio of three points",
       [](T& t, double& e) {
         const Xy a = t.RandomXy(), b = t.RandomXy(), c = t.RandomXy();
         const Xy ab = Minus(b, a), ac = Minus(c, a);
         // Projects c onto the line ab and gives its place as a fraction of ab: 0 at a, 1 at b,
         // negative on the far side of a.
         e = (ab.x * ac.x + ab.y * ac.y) / (ab.x * ab.x + ab.y * ab.y);
         return t.Make(55, {t.At(a), t.At(b), t.At(c)});
       },
       0, false},
      {"x coordinate",
       [](T& t, double& e) {
         const Xy o = t.RandomXy(), p = t.RandomXy();
         GObj* system = t.SquareSystem(o.x, o.y);
         e = (p.x - o.x) / kSystemScale;
         return t.Make(73, {t.At(p), system});
       },
       0, false},
      {"y coordinate",
       [](T& t, double& e) {
         const Xy o = t.RandomXy(), p = t.RandomXy();
         GObj* system = t.SquareSystem(o.x, o.y);
         // Sketch y grows downward, so a point 20 pixels above the origin has p.y - o.y = -20 and
         // the coordinate 2.
         e = -(p.y - o.y) / kSystemScale;
         return t.Make(74, {t.At(p), system});
       },
       0, false},
      {"polar distance",
       [](T& t, double& e) {
         const Xy o = t.RandomXy(), p = t.RandomXy();
         GObj* system = t.SquareSystem(o.x, o.y);
         e = Length(Minus(p, o)) / kSystemScale;
         return t.Make(75, {t.At(p), system});
       },
       0, false},
      {"polar angle",
       [](T& t, double& e) {
         const Xy o = t.RandomXy(), p = t.RandomXy();
         GObj* system = t.SquareSystem(o.x, o.y);
         // The row's last flag keeps the sign in plain degrees too: a point straight below the
         // origin gives -90, not 90.
         e = std::atan2(-(p.y - o.y), p.x - o.x);
         return t.Make(76, {t.At(p), system});
       },
       0, true, true},
      {"distance in the system's units",
       [](T& t, double& e) {
         const Xy o = t.RandomXy(), p = t.RandomXy(), q = t.RandomXy();
         GObj* system = t.SquareSystem(o.x, o.y);
         e = Length(Minus(q, p)) / kSystemScale;
         return t.Make(102, {t.At(p), t.At(q), system});
       },
       0, false},
      {"slope in the system's units",
       [](T& t, double& e) {
         const Xy o = t.RandomXy(), a = t.RandomXy(), b = t.RandomXy();
         GObj* system = t.SquareSystem(o.x, o.y);
         // The system's scale is the same on both axes and cancels, so the origin and scale leave
         // the slope unchanged.
         e = -(b.y - a.y) / (b.x - a.x);
         return t.Make(103, {t.Make(kLineRow, {t.At(a), t.At(b)}), system});
       },
       0, false},
  };

  // These must match what PixelsPer returns, because the expected values are divided by its
  // factors.
  GlobalPreferences().pixelsPerUnit[1] = kPixelsPerCm;
  GlobalPreferences().pixelsPerUnit[2] = kPixelsPerInch;
  for (const Row& row : rows) {
    for (int trial = 0; trial < kTrials; ++trial) {
      const int32_t distanceUnit = static_cast<int32_t>(random_() % 3);
      const int32_t angleUnit = static_cast<int32_t>(random_() % 3);
      // Set before the builder runs, so that the measurement is computed in the units the expected
      // value is converted to.
      Units(distanceUnit, angleUnit);
      double expected = 0;
      GObj* measurement = row.build(*this, expected);
      ASSERT_NE(measurement, nullptr) << row.what;
      expected /= std::pow(PixelsPer(distanceUnit), row.distancePower);
      if (row.angle && angleUnit != kAngleRadians) {
        expected *= 180 / kPi;
        // Plain degrees show only the size of the turn, so -pi/2 becomes 90; directed degrees keep
        // -90.
        if (angleUnit == kAngleDegrees && !row.signedDegrees) expected = std::abs(expected);
      }
      const std::string what = std::string(row.what) + ", trial " + std::to_string(trial) + ", units " +
                               std::to_string(distanceUnit) + "/" + std::to_string(angleUnit);
      ASSERT_TRUE(Valid(measurement)) << what;
      // The tolerance is relative above 1 and absolute below: an area near 200000 may be off by
      // 2e-4, a ratio near 0 by 1e-9.
      EXPECT_NEAR(Value(measurement), expected, 1e-9 * std::max(1.0, std::abs(expected))) << what;
    }
  }
}

}  // namespace
}  // namespace vgp::testing
