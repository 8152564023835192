// Numbers and forms of coordinate and equation texts.

#include <gtest/gtest.h>

#include <cmath>

#include "VGPCore/base/number_utils.h"
#include "VGPCore/values/records/equation_values.h"

namespace vgp {
namespace {

// Origin at (100, 100), 10 pixels to the unit.
const EquationFrame kSquare{{100, 100}, 10, 10};

// Pixel y grows downwards and frame y upwards, so (110, 90) is (1, 1) in the frame. The slope goes
// in values[0] and the intercept in values[1].
TEST(EquationValuesTest, LinesSnapToWholeSlopesAndSwitchFormsAsTheyTurn) {
  // Through (0, 0) and (1, 1) of the frame, computed through pixels.
  EquationValues diagonal = LineEquationValues({100, 100}, {110, 90}, kSquare, 2);
  EXPECT_EQ(diagonal.form, kFormLineSlope);
  EXPECT_EQ(diagonal.values[0], 1);
  EXPECT_EQ(diagonal.values[1], 0);
  const EquationFrame third{{0, 0}, 3, 3};
  // A slope that is 1 only to rounding is snapped to it.
  diagonal = LineEquationValues({0, 0}, {0.1 * 3 * 3, -0.1 * 3 * 3}, third, 2);
  EXPECT_EQ(diagonal.values[0], 1);
  // The same step to the right but downwards on the screen: (110, 110) is (1, -1), slope -1.
  EXPECT_EQ(LineEquationValues({100, 100}, {110, 110}, kSquare, 2).values[0], -1);
  const EquationValues vertical = LineEquationValues({130, 0}, {130, 50}, kSquare, 2);
  EXPECT_EQ(vertical.form, kFormLineVertical);
  // The x of the line in frame units: (130 - 100) / 10 = 3.
  EXPECT_EQ(vertical.values[0], 3);
  const EquationValues level = LineEquationValues({0, 80}, {50, 80}, kSquare, 2);
  EXPECT_EQ(level.form, kFormLineHorizontal);
  // A level line uses the intercept slot: (100 - 80) / 10 = 2.
  EXPECT_EQ(level.values[1], 2);
  EXPECT_EQ(level.precisions[3], 2);
}

TEST(EquationValuesTest, CirclesByWhereTheirCentreLiesAndEllipsesForUnequalScales) {
  struct Case {
    PointD centre;
    int32_t form;
  };
  // In frame units the centres are (0, 0), (2, 0), (0, 3) and (2, 3), and a zero coordinate picks
  // the shorter form. The radius is 50 / 10 = 5 in each case.
  const Case cases[] = {
      {{100, 100}, kFormCircleAtOrigin},
      {{120, 100}, kFormCircleOnXAxis},
      {{100, 70}, kFormCircleOnYAxis},
      {{120, 70}, kFormCircle},
  };
  for (const Case& c : cases) {
    const EquationValues v = CircleEquationValues(c.centre, 50, kSquare, 1);
    EXPECT_EQ(v.form, c.form) << c.centre.x << ", " << c.centre.y;
    EXPECT_EQ(v.values[2], 5);
  }
  const EquationValues circle = CircleEquationValues({120, 70}, 50, kSquare, 1);
  // Stored negated, as the numbers stand inside the squares: a centre at (2, 3) gives x - 2 and y
  // - 3.
  EXPECT_EQ(circle.values[0], -2);
  EXPECT_EQ(circle.values[1], -3);
  // Unequal scales win over the centre at the origin: the half axes are 50 / 10 = 5 and 50 / 20 =
  // 2.5.
  const EquationValues ellipse = CircleEquationValues({100, 100}, 50, EquationFrame{{100, 100}, 10, 20}, 1);
  EXPECT_EQ(ellipse.form, kFormEllipse);
  EXPECT_EQ(ellipse.values[2], 5);
  EXPECT_EQ(ellipse.values[3], 2.5);
}

TEST(EquationValuesTest, PointsAndPolarCoordinates) {
  const EquationValues point = PointCoordinateValues({130, 60}, kSquare, 3);
  EXPECT_EQ(point.form, kFormPoint);
  EXPECT_EQ(point.values[0], 3);
  EXPECT_EQ(point.values[1], 4);
  // The point is (3, 4) in the frame, so the radius is 5 and the angle about 53.13 degrees. The
  // radius takes the first precision, the angle the second.
  const EquationValues polar = PolarCoordinateValues({130, 60}, kSquare, kAngleDegrees, 3, 1);
  EXPECT_EQ(polar.form, kFormPolar);
  EXPECT_EQ(polar.values[0], 5);
  EXPECT_NEAR(polar.values[1], std::atan2(4.0, 3.0) * 57.295779513082195, 1e-9);
  EXPECT_EQ(polar.precisions[1], 1);
  EXPECT_EQ(polar.precisions[0], 3);
  // (90, 110) is (-1, -1) in the frame, which reads as -135 degrees and not 225.
  EXPECT_LT(PolarCoordinateValues({90, 110}, kSquare, kAngleDegrees, 3, 1).values[1], 0) << "signed degrees";
  // The origin has no direction of its own; its angle is fixed at 0.
  const EquationValues origin = PolarCoordinateValues({100, 100}, kSquare, kAngleRadians, 3, 1);
  EXPECT_EQ(origin.values[0], 0);
  EXPECT_EQ(origin.values[1], 0);
}

}  // namespace
}  // namespace vgp
