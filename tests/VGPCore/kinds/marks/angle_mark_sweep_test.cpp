// The sweep rules of the four angle-mark rows, the right-angle test, the
// bisector and the box that holds a mark's arcs.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "VGPCore/kinds/marks/angle_mark_sweep.h"

namespace vgp {
namespace {

// Checks the angle arithmetic on bare points, without a sketch or objects. A row, the two arm
// points and the vertex go into AngleMark_ComputeSweep, and the record it returns is handed on to
// the bisector and bounds functions. Since y grows downwards, a positive sweep turns clockwise on
// the screen: from the right arm to a point below is +pi / 2. The cases keep one vertex and, where
// the mark is defined, one first arm, and vary the second arm and the row.
constexpr double kPi = std::numbers::pi;
constexpr PointD kVertex{100, 100};
constexpr PointD kRight{110, 100};

struct SweepCase {
  const char* what;
  PointD second;
  int32_t row;
  double sweep;
  int32_t rightAngle;
};

TEST(AngleMarkSweepTest, EachRowPicksItsAngle) {
  // With the arms in a straight line both ways round are pi, so only the sign tells the rows
  // apart: -pi for smaller and negative, +pi for larger and positive. rightAngle is set for a
  // quarter turn of either sign, but not for the three-quarter turn between the same arms.
  const std::vector<SweepCase> cases{
      {"up, smaller", {100, 90}, kAngleMarkSmallerRow, -kPi / 2, 1},
      {"up, larger", {100, 90}, kAngleMarkLargerRow, 3 * kPi / 2, 0},
      {"up, negative", {100, 90}, kAngleMarkNegativeRow, -kPi / 2, 1},
      {"up, positive", {100, 90}, kAngleMarkPositiveRow, 3 * kPi / 2, 0},
      {"down, smaller", {100, 110}, kAngleMarkSmallerRow, kPi / 2, 1},
      {"down, larger", {100, 110}, kAngleMarkLargerRow, -3 * kPi / 2, 0},
      {"down, negative", {100, 110}, kAngleMarkNegativeRow, -3 * kPi / 2, 0},
      {"down, positive", {100, 110}, kAngleMarkPositiveRow, kPi / 2, 1},
      {"straight, smaller", {90, 100}, kAngleMarkSmallerRow, -kPi, 0},
      {"straight, larger", {90, 100}, kAngleMarkLargerRow, kPi, 0},
      {"straight, negative", {90, 100}, kAngleMarkNegativeRow, -kPi, 0},
      {"straight, positive", {90, 100}, kAngleMarkPositiveRow, kPi, 0},
      {"same way, smaller", {130, 100}, kAngleMarkSmallerRow, 0, 0},
      {"same way, larger", {130, 100}, kAngleMarkLargerRow, 2 * kPi, 0},
      {"same way, positive", {130, 100}, kAngleMarkPositiveRow, 0, 0},
  };
  for (const SweepCase& c : cases) {
    const AngleMarkSweep mark = AngleMark_ComputeSweep(c.row, kRight, kVertex, c.second);
    ASSERT_TRUE(mark.defined) << c.what;
    EXPECT_NEAR(mark.sweep, c.sweep, 1e-12) << c.what;
    EXPECT_EQ(mark.rightAngle, c.rightAngle) << c.what;
    // The pseudo-angle limits are kept in rising order even when the sweep is negative.
    EXPECT_LE(mark.startPseudoAngle, mark.endPseudoAngle) << c.what;
    EXPECT_LT(mark.startPseudoAngle, 8) << c.what;
  }
}

TEST(AngleMarkSweepTest, SmallerAndLargerAnglesMakeAFullTurn) {
  // For (70, 140) the smaller sweep is about +126.9 degrees and the larger -233.1. Their signs
  // differ, so the sizes are added.
  for (const PointD c : {PointD{130, 80}, PointD{70, 140}, PointD{95, 60}}) {
    const double smaller = AngleMark_ComputeSweep(kAngleMarkSmallerRow, kRight, kVertex, c).sweep;
    const double larger = AngleMark_ComputeSweep(kAngleMarkLargerRow, kRight, kVertex, c).sweep;
    EXPECT_NEAR(std::fabs(smaller) + std::fabs(larger), 2 * kPi, 1e-12);
    EXPECT_LE(std::fabs(smaller), kPi);
  }
}

TEST(AngleMarkSweepTest, OnlyAnExactRightAngleIsSquare) {
  const double slightly = 90.001 * kPi / 180;
  // At arm length 10 the extra 0.001 degree shifts x by less than 0.0002, which must already be
  // enough to lose the square.
  const PointD c{100 + 10 * std::cos(slightly), 100 + 10 * std::sin(slightly)};
  EXPECT_EQ(AngleMark_ComputeSweep(kAngleMarkSmallerRow, kRight, kVertex, c).rightAngle, 0);
  EXPECT_EQ(AngleMark_ComputeSweep(kAngleMarkSmallerRow, kRight, kVertex, {100, 150}).rightAngle, 1);
}

TEST(AngleMarkSweepTest, ACollapsedFirstArmIsUndefined) {
  EXPECT_FALSE(AngleMark_ComputeSweep(kAngleMarkSmallerRow, kVertex, kVertex, kVertex).defined);
  // Here just the first arm is too short, about 0.014, while the second is 50 long: the limit is a
  // small length, not exact equality.
  EXPECT_FALSE(AngleMark_ComputeSweep(kAngleMarkSmallerRow, {100.01, 100.01}, kVertex, {100, 150}).defined);
}

TEST(AngleMarkSweepTest, TheBisectorHalvesTheMarkedAngle) {
  struct Case {
    PointD c;
    int32_t row;
    double bisector;
  };
  const std::vector<Case> cases{
      {{100, 110}, kAngleMarkSmallerRow, kPi / 4},   {{100, 90}, kAngleMarkSmallerRow, -kPi / 4},
      {{100, 90}, kAngleMarkLargerRow, 3 * kPi / 4}, {{90, 100}, kAngleMarkPositiveRow, kPi / 2},
      {{90, 100}, kAngleMarkNegativeRow, -kPi / 2},
  };
  for (const Case& c : cases) {
    const double at = AngleMark_BisectorAngle(AngleMark_ComputeSweep(c.row, kRight, kVertex, c.c));
    // The remainder drops whole turns, so 7 pi / 4 would also pass for -pi / 4.
    EXPECT_NEAR(std::remainder(at - c.bisector, 2 * kPi), 0, 1e-12) << c.row << " " << c.c.x << "," << c.c.y;
  }
}

TEST(AngleMarkSweepTest, TheBoxHoldsEveryArcPoint) {
  const std::vector<PointD> seconds{{130, 108}, {100, 110}, {80, 120}, {100, 90}, {90, 100}, {125, 98}, {130, 100}};
  const double outer = 24;
  for (int32_t row = kAngleMarkSmallerRow; row <= kAngleMarkPositiveRow; ++row) {
    for (const PointD c : seconds) {
      const AngleMarkSweep mark = AngleMark_ComputeSweep(row, kRight, kVertex, c);
      const Rect16 box = AngleMark_Bounds(mark, outer);
      for (int i = 0; i <= 64; ++i) {
        // Adding the size of the sweep takes startAngle as the end from which the angle rises,
        // also for a negative sweep. Both ends are among the 65 points.
        const double at = mark.startAngle + std::fabs(mark.sweep) * i / 64;
        const double x = kVertex.x + outer * std::cos(at), y = kVertex.y + outer * std::sin(at);
        EXPECT_TRUE(x >= box.left && x <= box.right && y >= box.top && y <= box.bottom)
            << "row " << row << " to " << c.x << "," << c.y << " at " << x << "," << y;
      }
    }
  }
  // A full turn is the square round the vertex.
  const AngleMarkSweep full = AngleMark_ComputeSweep(kAngleMarkLargerRow, kRight, kVertex, {130, 100});
  // 100 - 24 is 76 and 100 + 24 is 124; the right and bottom sides lie one further out, at 125.
  EXPECT_EQ(AngleMark_Bounds(full, outer), (Rect16{76, 76, 125, 125}));
}

}  // namespace
}  // namespace vgp
