// Coordinate systems: origin and units from the axes, grid forms, unit points, plotted points, snapping and marks.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "VGPCore/construction/graph/mark_defaults.h"
#include "VGPCore/construction/graph/marks.h"
#include "VGPCore/construction/sketch/kind_defaults.h"
#include "VGPCore/construction/sketch/object_kind_services.h"
#include "VGPCore/kinds/coordinate_fixture.h"
#include "VGPCore/kinds/coordinates/plotted_points.h"

namespace vgp::testing {
namespace {

using CoordinateSystemTest = CoordinateTest;

const CoordinateSystemObject& Sys(const GObj* system) { return *CoordinateSystemOf(system); }

TEST_F(CoordinateSystemTest, TheSystemCopiesTheOriginAndTakesTheXUnitFromTheHorizontalAxis) {
  GObj* o = FreePoint(100, 200);
  GObj* x = Axis(66, {o, Build(kUnitPointXRow, {o}, Distance(30))}, true);
  GObj* y = Axis(66, {o, Build(kUnitPointYRow, {o}, Distance(45))}, false);
  for (GObj* system : {System(x, y), System(y, x)}) {
    ASSERT_EQ(system->defined, 1);
    EXPECT_EQ(Sys(system).origin.x, 100);
    EXPECT_EQ(Sys(system).origin.y, 200);
    EXPECT_EQ(Sys(system).xUnit, 30);
    EXPECT_EQ(Sys(system).yUnit, 45);
    // Grid steps of 60 (2 units) and 45 (1 unit); the bounds cover the plane.
    EXPECT_NEAR(Sys(system).gridStepX, 60, 1e-9);
    EXPECT_NEAR(Sys(system).gridStepY, 45, 1e-9);
    EXPECT_EQ(system->bounds, (Rect16{-20000, -20000, 20000, 20000}));
  }
}

TEST_F(CoordinateSystemTest, DraggingTheOriginRecomputesAxesSystemAndPlottedPoints) {
  const Frame f = MakeFrame(100, 200, 30);
  GObj* plotted = Build(77, {f.system}, Numbers(2, 1));
  EXPECT_POINT_AT(plotted, 160, 170);
  Drag(f.origin, 300, 100);
  EXPECT_EQ(AxisOf(f.xAxis)->origin.x, 300);
  EXPECT_EQ(AxisOf(f.yAxis)->scale, 30);
  EXPECT_EQ(Sys(f.system).origin.x, 300);
  EXPECT_EQ(Sys(f.system).origin.y, 100);
  EXPECT_POINT_AT(plotted, 360, 70);
  EXPECT_EQ(f.system->bounds, (Rect16{-20000, -20000, 20000, 20000}));
  // Zooming by the unit point: the steps change, the bounds stay.
  Drag(f.unit, 301, 100);
  EXPECT_EQ(Sys(f.system).xUnit, 1);
  EXPECT_NEAR(Sys(f.system).gridStepX, 50, 1e-9);
  EXPECT_NEAR(Sys(f.system).gridStepY, 50, 1e-9);
  EXPECT_EQ(f.system->bounds, (Rect16{-20000, -20000, 20000, 20000}));
  EXPECT_POINT_AT(plotted, 302, 99);
}

TEST_F(CoordinateSystemTest, AnUndefinedAxisMakesTheSystemUndefinedAndTheCurrentOneTellsTheCommands) {
  const Frame f = MakeFrame(100, 200, 30);
  ASSERT_TRUE(Marks_Set(kMarkCoordinateSystem, f.system, nullptr, false));
  GObj* plotted = Build(77, {f.system}, Numbers(1, 1));
  recorder_.groups.clear();
  // The tied unit point goes below its origin: the y axis has no scale.
  Point_SetPosition(f.tied, 100, 200, 1, nullptr, false);
  f.tied->defined = 1;
  AxisOf(f.yAxis)->straight.header.defined = 1;
  GObj* const parents[] = {f.origin, f.unit};
  Axis_SolveByUnitPoint(f.yAxis, parents, 2);  // the unit point lies right of, not above, the origin
  ASSERT_EQ(f.yAxis->defined, 0);
  RecomputeDependents(f.yAxis);
  EXPECT_EQ(f.system->defined, 0);
  EXPECT_EQ(plotted->defined, 0);
  EXPECT_EQ(recorder_.groups, (std::vector<int32_t>{11, 1, 12}));
  // Recomputed again undefined: no change to report.
  recorder_.groups.clear();
  RecomputeDependents(f.system);
  EXPECT_TRUE(recorder_.groups.empty());
  // A system that is not the current one reports nothing.
  const Frame other = MakeFrame(0, 0, 20);
  recorder_.groups.clear();
  GObj* const none[] = {other.xAxis};
  CoordSystem_Recompute(other.system, none, 1);
  EXPECT_EQ(other.system->defined, 0);
  EXPECT_TRUE(recorder_.groups.empty());
}

TEST_F(CoordinateSystemTest, InitTakesTheFormAndTurnsADottedLineGridIntoAPointGrid) {
  const Frame f = MakeFrame(0, 0, 30);
  CoordinateSystemObject& system = *CoordinateSystemOf(f.system);
  CoordinateSystemParameters polarPoints{kGridPolar, kGridPoints};
  f.system->style[1] = 1;
  EXPECT_EQ(CoordSystem_Init(f.system, &polarPoints), 1);
  EXPECT_EQ(system.gridForm, kGridPolar);
  EXPECT_EQ(system.gridAppearance, kGridPoints);
  EXPECT_EQ(f.system->style[1], 1);  // a point grid keeps its line style
  CoordinateSystemParameters lines{kGridRectangular, kGridLines};
  EXPECT_EQ(CoordSystem_Init(f.system, &lines), 1);
  EXPECT_EQ(system.gridAppearance, kGridPoints);
  EXPECT_EQ(f.system->style[1], 2);
  EXPECT_EQ(system.lastDefined, 0);
  EXPECT_EQ(f.system->bounds, kEmptyRect16);
  // Parameters outside the known values give the square line grid.
  CoordinateSystemParameters bad{7, 5};
  f.system->style[1] = 2;
  CoordSystem_Init(f.system, &bad);
  EXPECT_EQ(system.gridForm, kGridSquare);
  EXPECT_EQ(system.gridAppearance, kGridLines);
  EXPECT_EQ(CoordSystem_Init(nullptr, &bad), 1);
}

TEST_F(CoordinateSystemTest, StyleTraitsAndColourClassFollowTheGridAppearance) {
  const Frame f = MakeFrame(0, 0, 30);
  // Made with the fixed thin solid style, a line grid stays a line grid.
  EXPECT_EQ(CoordinateSystemOf(f.system)->gridAppearance, kGridLines);
  EXPECT_EQ(f.system->style[1], 2);
  CoordinateSystemOf(f.system)->gridAppearance = kGridLines;
  EXPECT_EQ(ObjectStyleTraits(f.system), 0x2u);
  CoordinateSystemOf(f.system)->gridAppearance = kGridPoints;
  EXPECT_EQ(ObjectStyleTraits(f.system), 0x12u);
  EXPECT_EQ(ObjectColorClass(f.system), 8);
  EXPECT_EQ(ObjectColorClass(f.xAxis), 12);
}

TEST_F(CoordinateSystemTest, TheSystemOfAnObjectIsFoundThroughAxesAndOnlyWhenItIsTheOnlyOne) {
  const Frame f = MakeFrame(0, 0, 30);
  EXPECT_EQ(CoordSystem_OfObject(f.system), f.system);
  EXPECT_EQ(CoordSystem_OfObject(f.xAxis), f.system);
  // The origin reaches the one system through both axes.
  EXPECT_EQ(CoordSystem_OfObject(f.origin), f.system);
  EXPECT_EQ(CoordSystem_OfObject(FreePoint(5, 5)), nullptr);
  GObj* second = System(f.xAxis, Axis(66, {f.origin, f.tied}, false));
  ASSERT_NE(second, f.system);
  EXPECT_EQ(CoordSystem_OfObject(f.xAxis), nullptr);
  EXPECT_EQ(CoordSystem_OfObject(f.yAxis), f.system);
}

TEST_F(CoordinateSystemTest, TrigonometricUnitsAnswerForBothAxesOfAPolarGridAndForXOtherwise) {
  const Frame square = MakeFrame(0, 0, 30);
  const Frame polar = MakeFrame(0, 0, 30, kGridPolar);
  int32_t x = -1, y = -1;
  Axis_SetTrigUnits(square.xAxis, 1);
  EXPECT_EQ(CoordSystem_AxisTrigUnits(square.system, &x, &y), 1);
  EXPECT_EQ(x, 1);
  EXPECT_EQ(y, 0);
  Axis_SetTrigUnits(polar.xAxis, 1);
  EXPECT_EQ(CoordSystem_AxisTrigUnits(polar.system, nullptr, nullptr), 0);
  Axis_SetTrigUnits(polar.yAxis, 1);
  EXPECT_EQ(CoordSystem_AxisTrigUnits(polar.system, nullptr, &y), 1);
  EXPECT_EQ(y, 1);
  // A trigonometric x axis steps the grid in multiples of pi: pi/2 here.
  Grid_UpdateSpacing(square.system);
  EXPECT_NEAR(Sys(square.system).gridStepX, std::numbers::pi * 30 / 2, 1e-9);
}

TEST_F(CoordinateSystemTest, TheGridIsHitNearItsNodes) {
  const Frame f = MakeFrame(100, 200, 50);
  EXPECT_EQ(KindDescriptorOf(f.system)->hitTest({150, 151}, f.system), 1);
  EXPECT_EQ(KindDescriptorOf(f.system)->hitTest({125, 200}, f.system), 0);
}

TEST_F(CoordinateSystemTest, UnitPointsOnAnAxisStandAcrossFromIt) {
  const Frame f = MakeFrame(100, 200, 30);
  // Row 64: as far above the origin as the x axis's unit length.
  GObj* tied = Build(kUnitPointAxisRow, {f.xAxis});
  EXPECT_POINT_AT(tied, 100, 170);
  Drag(f.unit, 150, 200);
  EXPECT_POINT_AT(tied, 100, 150);
  // Row 65 keeps its own distance; on a vertical axis it lies to the right.
  GObj* own = Build(kUnitPointAxisFreeRow, {f.xAxis}, Distance(40));
  EXPECT_POINT_AT(own, 100, 160);
  GObj* onVertical = Build(kUnitPointAxisFreeRow, {f.yAxis}, Distance(40));
  EXPECT_POINT_AT(onVertical, 140, 200);
  // Moved, it keeps to its direction and recomputes its distance, at least 0.1.
  const struct {
    GObj* point;
    PointD to, at;
    double distance;
  } moves[] = {
      {own, {130, 120}, {100, 120}, 80},
      {own, {100, 260}, {100, 199.9}, 0.1},
      {onVertical, {170, 150}, {170, 200}, 70},
      {onVertical, {20, 200}, {100.1, 200}, 0.1},
  };
  for (const auto& m : moves) {
    Point_SetPosition(m.point, m.to.x, m.to.y, 1, nullptr, false);
    EXPECT_POINT_AT(m.point, m.at.x, m.at.y);
    ParameterBlock block;
    ReadParameterBlock(m.point, block);
    EXPECT_NEAR(ParameterBlock_Double(block, 0), m.distance, 1e-9);
  }
  // An axis defined by a row-65 unit point (a drag on its numbers moves it).
  GObj* axis = Axis(66, {f.origin, own}, false);
  EXPECT_TRUE(Axis_ScalePoint(axis, nullptr));
  EXPECT_NEAR(AxisOf(axis)->scale, 0.1, 1e-9);
}

TEST_F(CoordinateSystemTest, PlottedPointsTakeTheirNumbersFromBlockAndValuesInRowOrder) {
  const Frame f = MakeFrame(100, 200, 20);
  GObj* two = Value(2);
  GObj* three = Value(3);
  EXPECT_POINT_AT(Build(77, {f.system}, Numbers(1.5, -1)), 130, 220);
  EXPECT_POINT_AT(Build(78, {three, f.system}, Distance(1)), 120, 140);  // u from the block
  EXPECT_POINT_AT(Build(79, {three, f.system}, Distance(1)), 160, 180);  // v from the block
  EXPECT_POINT_AT(Build(80, {two, three, f.system}), 140, 140);
  // Polar, with the angle from the block in radians.
  GObj* polar = Build(81, {f.system}, Numbers(2, std::numbers::pi / 2));
  EXPECT_POINT_AT(polar, 100, 160);
  // An undefined or infinite value parent leaves the point undefined.
  GObj* later = Build(80, {two, three, f.system});
  SetValue(three, std::numeric_limits<double>::infinity());
  GObj* const parents[] = {two, three, f.system};
  Point_SolvePlotted(later, parents, 3);
  EXPECT_EQ(later->defined, 0);
}

TEST_F(CoordinateSystemTest, APolarPlottedPointReadsItsAngleValueInTheSketchUnit) {
  const Frame f = MakeFrame(100, 200, 20, kGridPolar);
  sketch_->preferences.angleUnit = kAngleDegrees;
  GObj* point = Build(84, {Value(2), Value(30), f.system});
  // Two units (40 pixels) at 30 degrees.
  EXPECT_POINT_AT(point, 100 + 40 * std::cos(std::numbers::pi / 6), 200 - 40 * std::sin(std::numbers::pi / 6));
  GObj* radians = Build(83, {Value(2), f.system}, Distance(std::numbers::pi / 6));
  EXPECT_POINT_AT(radians, 100 + 40 * std::cos(std::numbers::pi / 6), 200 - 40 * std::sin(std::numbers::pi / 6));
}

TEST_F(CoordinateSystemTest, SnappingMovesAFreePointToTheCurrentGridWithinAHundredPixels) {
  const Frame f = MakeFrame(100, 200, 250);
  GObj* near = FreePoint(340, 215);
  EXPECT_FALSE(Point_SnapToGrid(near));  // no current coordinate system yet
  ASSERT_TRUE(Marks_Set(kMarkCoordinateSystem, f.system, nullptr, false));
  EXPECT_TRUE(Point_SnapToGrid(near));
  EXPECT_POINT_AT(near, 350, 200);
  EXPECT_EQ(near->bounds.left, 350);
  // The nearest node is 120 pixels away across: the point stays.
  GObj* far = FreePoint(220, 190);
  EXPECT_FALSE(Point_SnapToGrid(far));
  EXPECT_POINT_AT(far, 220, 190);
  // Unit points and constructed points are not snapped.
  Point_SetPosition(f.unit, 345, 200, 1, nullptr, false);
  EXPECT_FALSE(Point_SnapToGrid(f.unit));
  EXPECT_FALSE(Point_SnapToGrid(f.tied));
  // Nor is anything while the current system is undefined.
  f.system->defined = 0;
  EXPECT_FALSE(Point_SnapToGrid(FreePoint(340, 215)));
}

}  // namespace
}  // namespace vgp::testing

namespace vgp::testing {
namespace {

TEST_F(CoordinateSystemTest, TheMarksFindAndUseSystemsThroughTheKindsAnswers) {
  const Frame square = MakeFrame(100, 200, 30);
  const Frame polar = MakeFrame(0, 0, 20, kGridPolar);
  Axis_SetTrigUnits(polar.xAxis, 1);
  ObjectKindServices& kinds = ObjectKindServicesInUse();
  int32_t x = -1, y = -1;
  ASSERT_TRUE(kinds.AxisSettings(polar.system, x, y));
  EXPECT_EQ(x, 1);
  EXPECT_EQ(y, 0);
  EXPECT_FALSE(kinds.AxisSettings(square.xAxis, x, y));
  PointD origin;
  double xs = 0, ys = 0;
  ASSERT_TRUE(kinds.CoordinateFrame(square.system, origin, xs, ys));
  EXPECT_EQ(origin.x, 100);
  EXPECT_EQ(origin.y, 200);
  EXPECT_EQ(xs, 30);
  EXPECT_EQ(ys, 30);
  // A search prefers the system whose axis settings match.
  EXPECT_EQ(Marks_FindCoordinateSystem(0, 1, 0, false, nullptr, true, 0, 0), polar.system);
  EXPECT_EQ(Marks_FindCoordinateSystem(0, 0, 0, false, nullptr, true, 0, 0), square.system);
  EXPECT_FALSE(kinds.RemarkFlag(square.system));
  kinds.SetRemarkFlag(square.system, true);
  EXPECT_TRUE(kinds.RemarkFlag(square.system));
  EXPECT_FALSE(kinds.RemarkFlag(polar.system));
}

}  // namespace
}  // namespace vgp::testing
