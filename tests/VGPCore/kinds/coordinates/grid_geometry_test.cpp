// Grid geometry: spacing of line and polar grids, hit tests near nodes, snapping and the lines and rings drawn.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "VGPCore/kinds/coordinates/coordinate_system.h"
#include "support/recording_port.h"

namespace vgp::testing {
namespace {

constexpr GridAxisCounting kDecimalX{1, TickStepTableId::kDecimalHorizontal};
constexpr GridAxisCounting kDecimalY{1, TickStepTableId::kDecimalVertical};

GridGeometry Grid(int32_t form, double xUnit, double yUnit, PointD origin = {0, 0}) {
  GridGeometry grid;
  grid.form = form;
  grid.origin = origin;
  grid.xUnit = xUnit;
  grid.yUnit = yUnit;
  return grid;
}

double LineStep(double unit, GridAxisCounting counting = kDecimalX) {
  GridGeometry grid = Grid(kGridSquare, unit, unit);
  Grid_ComputeSpacing(grid, counting, counting, 35, 500, 15);
  return grid.stepX;
}

TEST(GridSpacing, LineGridsStepAlongTheirAxisSequenceIntoThirtyFiveToEightySevenAndAHalf) {
  // A 1-pixel unit grows 1, 2, 5, 10, 20, 50 and stops at the first step of
  // at least 35 pixels.
  const struct {
    double unit;
    double step;
  } cases[] = {{1, 50}, {0.1, 50}, {30, 60}, {35, 35}, {87.5, 87.5}, {88, 44}, {100, 50}, {1000, 50}, {400, 80}};
  for (const auto& c : cases) EXPECT_NEAR(LineStep(c.unit), c.step, 1e-9) << c.unit;
}

TEST(GridSpacing, EachAxisOfARectangularGridStepsOnItsOwnAndTrigonometricAxesCountInPi) {
  GridGeometry grid = Grid(kGridRectangular, 1, 200);
  Grid_ComputeSpacing(grid, kDecimalX, kDecimalY, 35, 500, 15);
  EXPECT_NEAR(grid.stepX, 50, 1e-9);
  EXPECT_NEAR(grid.stepY, 40, 1e-9);  // 200 pixels: 0.5 units is 100, 0.2 units 40
  const GridAxisCounting trig{std::numbers::pi, TickStepTableId::kTrigonometric};
  // pi x 40 = 125.7 pixels is more than 87.5: halved to pi/2 (62.8 pixels).
  EXPECT_NEAR(LineStep(40, trig), std::numbers::pi * 20, 1e-9);
  // pi x 5 = 15.7 pixels: 2 pi, then 3 pi (47.1 pixels).
  EXPECT_NEAR(LineStep(5, trig), std::numbers::pi * 15, 1e-9);
}

TEST(GridSpacing, PolarRingsTakeTheFirstStepWithACellOfFiveHundredAndSidesOfFifteen) {
  const struct {
    double xUnit, yUnit, stepX, stepY;
  } cases[] = {
      {1, 1, 50, 50},      // 20 x 20 is only 400
      {100, 100, 50, 50},  // down to 20, then up to the first large enough
      {10, 40, 20, 80},    // 400 grows once to 1600
      {200, 1, 4000, 20},  // both grow until the thin side reaches 15
  };
  for (const auto& c : cases) {
    GridGeometry grid = Grid(kGridPolar, c.xUnit, c.yUnit);
    Grid_ComputeSpacing(grid, kDecimalX, kDecimalY, 35, 500, 15);
    EXPECT_NEAR(grid.stepX, c.stepX, 1e-9) << c.xUnit << " " << c.yUnit;
    EXPECT_NEAR(grid.stepY, c.stepY, 1e-9) << c.xUnit << " " << c.yUnit;
  }
}

TEST(GridSpacing, UnitLengthsThatAreNoFiniteNumberEndTheWalksAtOnce) {
  for (double unit : {std::numeric_limits<double>::infinity(), std::nan(""), 0.0, -3.0}) {
    for (int32_t form : {kGridPolar, kGridSquare}) {
      GridGeometry grid = Grid(form, unit, unit);
      Grid_ComputeSpacing(grid, kDecimalX, kDecimalY, 35, 500, 15);  // returns at all
      EXPECT_FALSE(grid.stepX >= 35 && grid.stepX <= 87.5) << unit;
    }
  }
}

TEST(GridHitTest, LineGridsAreHitOnlyNearTheirNodes) {
  GridGeometry grid = Grid(kGridSquare, 50, 50, {100, 100});
  grid.stepX = grid.stepY = 50;
  const struct {
    int16_t x, y;
    bool hit;
  } cases[] = {
      {100, 100, true},  {152, 98, true}, {148, 100, true},  {147, 100, false}, {153, 100, false},
      {125, 100, false}, {50, 150, true}, {152, 125, false}, {0, 0, true},      {-2, 2, true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Grid_HitTestGeometry(grid, {c.x, c.y}), c.hit) << c.x << ", " << c.y;
  }
}

TEST(GridHitTest, PolarGridsAreHitNearRingPointsAtMultiplesOfFifteenDegrees) {
  GridGeometry grid = Grid(kGridPolar, 50, 50, {100, 100});
  grid.stepX = grid.stepY = 50;
  const struct {
    int16_t x, y;
    bool hit;
  } cases[] = {
      {150, 100, true},   // ring 1 at 0 degrees
      {143, 75, true},    // ring 1 at 30 degrees
      {147, 83, false},   // ring 1 at 20 degrees
      {100, 0, true},     // ring 2 at 90 degrees
      {171, 29, true},    // ring 2 at 45 degrees
      {160, 100, false},  // between rings
      {100, 100, false},  // the origin lies on no ring
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Grid_HitTestGeometry(grid, {c.x, c.y}), c.hit) << c.x << ", " << c.y;
  }
  // Without steps there is nothing to hit (and no endless stepping).
  grid.stepX = grid.stepY = 0;
  EXPECT_FALSE(Grid_HitTestGeometry(grid, {150, 100}));
}

TEST(GridSnap, LineGridsSnapToWholeUnitsAndPolarGridsToWholeRadiiAtFifteenDegrees) {
  const double r = 22;  // 2.2 units of 10 pixels
  const double a50 = 50 * std::numbers::pi / 180;
  const struct {
    int32_t form;
    PointD in, out;
  } cases[] = {
      {kGridSquare, {23, -17}, {20, -20}},
      {kGridRectangular, {-26, 29}, {-30, 20}},
      {kGridPolar,
       {r * std::cos(a50), -r * std::sin(a50)},
       {20 * std::cos(std::numbers::pi / 4), -20 * std::sin(std::numbers::pi / 4)}},
      {kGridPolar, {3, -2}, {0, 0}},  // the radius rounds to 0: the origin itself
      {kGridPolar, {-31, 1}, {-30, -0.0}},
  };
  for (const auto& c : cases) {
    GridGeometry grid = Grid(c.form, 10, c.form == kGridRectangular ? 20 : 10);
    const PointD got = Grid_SnapGeometry(grid, c.in);
    EXPECT_NEAR(got.x, c.out.x, 1e-9) << c.in.x << ", " << c.in.y;
    EXPECT_NEAR(got.y, c.out.y, 1e-9) << c.in.x << ", " << c.in.y;
  }
}

TEST(GridSnap, APointOnTheOriginIsLeftAloneEvenWithoutUnits) {
  for (int32_t form : {kGridPolar, kGridSquare}) {
    GridGeometry grid = Grid(form, 10, 10, {5.25, 7.5});
    const PointD same = Grid_SnapGeometry(grid, {5.25, 7.5});
    EXPECT_EQ(same.x, 5.25);
    EXPECT_EQ(same.y, 7.5);
  }
  GridGeometry none = Grid(kGridSquare, 0, 0);
  const PointD kept = Grid_SnapGeometry(none, {3, 4});
  EXPECT_EQ(kept.x, 3);
  EXPECT_EQ(kept.y, 4);
}

size_t CountCalls(const RecordingPort& port, const std::string& prefix) {
  size_t n = 0;
  for (const std::string& call : port.calls) n += call.rfind(prefix, 0) == 0 ? 1 : 0;
  return n;
}

TEST(GridDrawing, ALineGridDrawsOneLinePerVisibleIndexWithTheThinnestSolidPen) {
  GridGeometry grid = Grid(kGridSquare, 25, 25, {50, 50});
  grid.stepX = grid.stepY = 25;
  RecordingPort port;
  CurrentPenState pen;
  pen.width = 3;
  pen.dash = kPenDotted;
  port.SetPenState(pen);
  // Indices -2..2 across and down: five vertical and five horizontal lines.
  const GridRange range{-2, 2, 2, -2};
  Grid_DrawRectangular(grid, range, {0, 0, 100, 100}, 2, port);
  EXPECT_EQ(CountCalls(port, "line"), 10u);
  EXPECT_EQ(port.GetPenState().width, 3);  // the caller's pen comes back
  grid.appearance = kGridPoints;
  RecordingPort points;
  Grid_DrawRectangular(grid, range, {0, 0, 100, 100}, 2, points);
  EXPECT_EQ(CountCalls(points, "line"), 0u);
  EXPECT_EQ(points.calls.size(), 25u);
}

TEST(GridDrawing, APolarGridDrawsTheRingsThatReachTheRectangleAndTheLinesThatCrossIt) {
  GridGeometry grid = Grid(kGridPolar, 20, 20, {0, 0});
  grid.stepX = grid.stepY = 20;
  RecordingPort port;
  // The rectangle lies between 5.7 and 84.3 degrees from the origin: rings 1
  // to 8 (8 x 20 covers the far corner at 141 pixels), and the lines of 15 to
  // 75 degrees.
  Grid_DrawPolar(grid, {10, -100, 100, -10}, 2, port);
  EXPECT_EQ(CountCalls(port, "ellipse"), 8u);
  EXPECT_EQ(CountCalls(port, "line"), 5u);
  EXPECT_EQ(CountCalls(port, "fill-ellipse"), 0u);
  // A point grid adds the 24 ring points of every ring.
  grid.appearance = kGridPoints;
  RecordingPort points;
  Grid_DrawPolar(grid, {10, -100, 100, -10}, 2, points);
  EXPECT_EQ(CountCalls(points, "fill-ellipse"), 8u * 24u);
}

}  // namespace
}  // namespace vgp::testing
