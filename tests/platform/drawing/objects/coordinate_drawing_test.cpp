// The draw slots of grids and axes as calls on a recording port: the grid's
// lines across the visible rectangle, an axis's line with its ticks as one
// path, on both sides of the origin and at every few fine steps, and its
// numbers beside the ticks they belong to.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "VGPCore/construction/sketch/kind_table.h"
#include "VGPCore/construction/tables/named_rows.h"
#include "VGPCore/kinds/coordinate_fixture.h"
#include "VGPCore/kinds/coordinates/axis_label_layout.h"
#include "VGPCore/kinds/coordinates/axis_object.h"
#include "VGPCore/kinds/coordinates/coordinate_system.h"
#include "VGPCore/kinds/coordinates/grid_form_change.h"
#include "VGPCore/kinds/points/intersection_geometry.h"
#include "platform/drawing/objects/object_draw_slots.h"
#include "platform/drawing/objects/object_style_metrics.h"
#include "platform/drawing/objects/register_object_drawing.h"
#include "support/recording_port.h"

namespace vgp {
namespace {

using testing::RecordingPort;
constexpr int32_t kAxisGenus = 33;
constexpr int32_t kCoordinateSystemGenus = 34;
constexpr double kPiForTest = 3.14159265358979323846;

class CoordinateDrawingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ScaleObjectStyleMetrics(1.0);
    port.clipRect = {0, 0, 100, 100};
  }
  // An axis through (50, 60) with a fine step of 10 and ticks at every
  // second step; its tick data is current.
  GObj* Axis(bool horizontal) {
    axis.straight.header.kind = kAxisKind;
    axis.straight.header.genus = kAxisGenus;
    axis.straight.header.defined = 1;
    axis.straight.header.style[0] = 2;
    axis.straight.header.style[1] = kPenSolid;
    axis.straight.header.opacity = 1.0f;
    axis.horizontal = horizontal ? 1 : 0;
    axis.origin = {50, 60};
    axis.scale = 20;
    axis.unitFactor = 1;
    axis.fineStep = 10;
    axis.fineStepsPerTick = 2;
    axis.fineStepsPerLabel = 4;
    // The interval widens by half a number's extent at each end.
    axis.labelWidth = 40;
    axis.labelHeight = 20;
    axis.numberFormat = AxisNumberFormatFor(0, false);
    axis.labelCacheBase = kAxisLabelCacheBaseAtCreation;
    return &axis.straight.header;
  }
  RecordingPort port;
  AxisObject axis{};
};

TEST_F(CoordinateDrawingTest, TicksFallOnEverySecondFineStepEitherSideOfTheOrigin) {
  struct TickCase {
    bool horizontal;
    std::vector<double> along;  // tick positions along the axis
  };
  const std::vector<TickCase> cases{
      {true, {-10, 10, 30, 50, 70, 90, 110}},
      {false, {0, 20, 40, 60, 80, 100}},
  };
  for (const TickCase& c : cases) {
    const std::vector<std::array<PointD, 2>> ticks = Axis_TickSegments(Axis(c.horizontal), {0, 0, 100, 100});
    ASSERT_EQ(ticks.size(), c.along.size()) << c.horizontal;
    for (size_t i = 0; i < ticks.size(); ++i) {
      const PointD a = ticks[i][0], b = ticks[i][1];
      if (c.horizontal) {
        EXPECT_EQ(a.x, c.along[i]);
        EXPECT_EQ(b.x, c.along[i]);
        EXPECT_EQ(a.y, 55);
        EXPECT_EQ(b.y, 65);
      } else {
        EXPECT_EQ(a.y, c.along[i]);
        EXPECT_EQ(a.x, 45);
        EXPECT_EQ(b.x, 55);
      }
    }
  }
}

TEST_F(CoordinateDrawingTest, AnAxisDrawsItsLineAndItsTicksAsOnePath) {
  AxisObject_Draw(Axis(true), &port);
  ASSERT_GE(port.calls.size(), 2u);
  EXPECT_EQ(port.calls[0].rfind("shape-line 0,60 100,60 pen", 0), 0u) << port.calls[0];
  EXPECT_NE(port.calls[0].find(" w3 "), std::string::npos) << port.calls[0];
  EXPECT_EQ(port.calls[1].rfind("shape-path [ lines -10,55 -10,65 ] [ lines 10,55 10,65 ]", 0), 0u) << port.calls[1];
  // The ticks a width code thinner than the line.
  EXPECT_NE(port.calls[1].find(" w1 "), std::string::npos) << port.calls[1];
  // Everything after the ticks is the numbers' text.
  for (size_t i = 2; i < port.calls.size(); ++i) {
    // The minus sign of -2 is a rule, filled.
    EXPECT_TRUE(port.calls[i].rfind("text ", 0) == 0 || port.calls[i].rfind("font ", 0) == 0 ||
                port.calls[i].rfind("fill-rect ", 0) == 0)
        << port.calls[i];
  }
  port.calls.clear();
  axis.straight.header.defined = 0;
  AxisObject_Draw(&axis.straight.header, &port);
  EXPECT_TRUE(port.calls.empty());
}

TEST_F(CoordinateDrawingTest, AGridDrawsItsLinesAcrossTheVisibleRectangle) {
  CoordinateSystemObject system{};
  system.header.kind = kCoordinateSystemKind;
  system.header.genus = kCoordinateSystemGenus;
  system.header.defined = 1;
  system.header.opacity = 1.0f;
  system.origin = {50, 50};
  system.xUnit = system.yUnit = 25;
  system.gridStepX = system.gridStepY = 25;
  system.gridForm = kGridSquare;
  GridObject_Draw(&system.header, &port);
  std::vector<std::string> lines;
  for (const std::string& call : port.calls) {
    if (call.rfind("line ", 0) == 0) lines.push_back(call);
  }
  // Five vertical and five horizontal lines, 25 pixels apart.
  ASSERT_EQ(lines.size(), 10u);
  EXPECT_EQ(lines[0], "line 0,0 0,100");
  EXPECT_EQ(lines[4], "line 100,0 100,100");
  EXPECT_EQ(lines[5], "line 0,100 100,100");
}

// The texts an axis draws, in order, as "x,y text".
std::vector<std::string> DrawnTexts(const RecordingPort& port) {
  std::vector<std::string> texts;
  for (const std::string& call : port.calls) {
    if (call.rfind("text ", 0) == 0) texts.push_back(call.substr(5));
  }
  return texts;
}

TEST_F(CoordinateDrawingTest, NumbersStandBesideEveryLabelledTickButTheOrigin) {
  // Numbers every 4 fine steps of 10 pixels at 20 pixels per unit: 2 units
  // apart. Characters are 7 wide, 10 above and 3 below the baseline.
  struct NumberCase {
    bool horizontal;
    std::vector<std::string> texts;
  };
  const std::vector<NumberCase> cases{
      // Centred under the tick, the baseline the ascent below the gap:
      // line 60 + 5 + 2 + 10.
      {true, {"10,77 2", "87,77 2"}},
      // Left of the tick and centred on it: right edge at 50 - 5 - 2, the
      // baseline (10 - 3) / 2 below the tick.
      {false, {"36,23 2", "36,103 2"}},
  };
  for (const NumberCase& c : cases) {
    port.calls.clear();
    axis = AxisObject{};
    AxisObject_Draw(Axis(c.horizontal), &port);
    std::vector<std::string> texts = DrawnTexts(port);
    // The minus sign is a symbol of its own; the digits are what we compare.
    std::vector<std::string> digits;
    for (const std::string& t : texts) {
      if (t.find_first_of("0123456789") != std::string::npos) digits.push_back(t);
    }
    EXPECT_EQ(digits, c.texts) << c.horizontal;
  }
}

TEST_F(CoordinateDrawingTest, LabelRectanglesFollowTheCachedLayout) {
  Axis(true);
  TextDrawState state;
  state.port = &port;
  Rect16 r;
  EXPECT_EQ(Axis_LabelRect(axis, state, 0, false, r), 0);
  struct RectCase {
    bool horizontal;
    int32_t labelIndex;
    Rect16 expected;
  };
  const std::vector<RectCase> cases{
      // "2": 7 wide, 13 high; 40 pixels right of the origin at x 50.
      {true, 1, {87, 67, 94, 80}},
      // "-4": the minus symbol and a digit.
      {true, -2, {0, 67, 0, 80}},
      // "2" on a vertical axis, 40 pixels above the origin at y 60.
      {false, 1, {36, 13, 43, 26}},
  };
  for (const RectCase& c : cases) {
    axis = AxisObject{};
    Axis(c.horizontal);
    ASSERT_EQ(Axis_LabelRect(axis, state, c.labelIndex, false, r), 1);
    EXPECT_EQ(r.top, c.expected.top) << c.labelIndex;
    EXPECT_EQ(r.bottom, c.expected.bottom) << c.labelIndex;
    if (c.expected.right != 0) {
      EXPECT_EQ(r.left, c.expected.left) << c.labelIndex;
      EXPECT_EQ(r.right, c.expected.right) << c.labelIndex;
    }
  }
}

TEST_F(CoordinateDrawingTest, ATrigonometricAxisNumbersMultiplesOfPiWithoutTheDigitOne) {
  // pi is 40 pixels; a fine step of pi/4 (10 pixels) with a number every 4
  // fine steps puts -pi, pi, 2 pi and 3 pi at -40, 40, 80 and 120 pixels from
  // the origin at x 50; the view ends at 150, widened by half a number.
  Axis(true);
  axis.trigonometric = 1;
  axis.scale = 40 / kPiForTest;
  axis.unitFactor = kPiForTest;
  axis.numberFormat = AxisNumberFormatFor(0, true);
  port.clipRect = {0, 0, 150, 100};
  AxisObject_Draw(&axis.straight.header, &port);
  std::vector<std::string> texts = DrawnTexts(port);
  std::vector<std::string> digits;
  for (const std::string& t : texts) {
    if (t.find_first_of("0123456789") != std::string::npos && t.find(',') != std::string::npos) {
      const std::string shown = t.substr(t.find(' ') + 1);
      if (shown.find_first_of("0123456789") != std::string::npos) digits.push_back(shown);
    }
  }
  // pi and -pi show the sign of pi alone.
  EXPECT_EQ(digits, (std::vector<std::string>{"2", "3"}));
  for (const std::string& t : texts) EXPECT_EQ(t.find(" 1"), std::string::npos) << t;
  EXPECT_GE(texts.size(), 4u);
}

TEST(GridRangeTest, TheViewInWholeStepsRoundedHalfUpAndHeldWithinTheLimit) {
  GridGeometry grid;
  grid.origin = {0, 0};
  grid.stepX = 25;
  grid.stepY = 10;
  const struct {
    const char* what;
    PortRect view;
    int16_t left, top, right, bottom;
  } cases[] = {
      {"around the origin", {-100, -50, 100, 50}, -4, 5, 4, -5},
      // Halves round up before the sign of the vertical ones changes.
      {"half steps", {-12, -5, 38, 15}, 0, 0, 2, -2},
      {"just past half", {13, 6, 37, 14}, 1, -1, 1, -1},
      {"10 million pixels away", {-10'000'000, -10'000'000, 10'000'000, 10'000'000}, -30000, 30000, 30000, -30000},
      {"far to one side", {10'000'000, 0, 10'000'100, 100}, 30000, 0, 30000, -10},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const GridRange range = ComputeGridRange(grid, c.view);
    EXPECT_EQ(range.left, c.left);
    EXPECT_EQ(range.top, c.top);
    EXPECT_EQ(range.right, c.right);
    EXPECT_EQ(range.bottom, c.bottom);
  }
  // Steps that are not positive, or an origin that is not a number, give an
  // empty range at the origin rather than garbage.
  grid.stepX = 0;
  const GridRange flat = ComputeGridRange(grid, {0, 0, 100, 100});
  EXPECT_EQ(flat.left, 0);
  EXPECT_EQ(flat.right, 0);
  grid.stepX = 25;
  grid.origin = {std::nan(""), 0};
  const GridRange lost = ComputeGridRange(grid, {0, 0, 100, 100});
  EXPECT_EQ(lost.left, 0);
  EXPECT_EQ(lost.right, 0);
  EXPECT_EQ(lost.top, 0);
  EXPECT_EQ(lost.bottom, -10);
}

TEST_F(CoordinateDrawingTest, AGridFarFromTheViewDrawsABoundedNumberOfLines) {
  CoordinateSystemObject system{};
  system.header.kind = kCoordinateSystemKind;
  system.header.genus = kCoordinateSystemGenus;
  system.header.defined = 1;
  system.header.opacity = 1.0f;
  system.origin = {1e7, 1e7};
  system.xUnit = system.yUnit = 25;
  system.gridStepX = system.gridStepY = 25;
  system.gridForm = kGridSquare;
  GridObject_Draw(&system.header, &port);
  size_t lines = 0;
  for (const std::string& call : port.calls) lines += call.rfind("line ", 0) == 0 ? 1 : 0;
  // Both edges of the view held at 30000 steps left of and above the
  // origin: one line each way, not 400,000.
  EXPECT_EQ(lines, 2u);
}

// A port whose drawing goes into one of its layers.
class LayerPort : public RecordingPort {
 public:
  bool IsPortDrawingIntoLayer() const override { return true; }
};

TEST_F(CoordinateDrawingTest, AnAxisDrawnIntoALayerIsAPlainStraightLine) {
  GObj* object = Axis(true);
  axis.straight.line = MakeLineRecord({50, 60}, {70, 60});
  LayerPort layer;
  layer.clipRect = port.clipRect;
  AxisObject_Draw(object, &layer);
  RecordingPort plain;
  plain.clipRect = port.clipRect;
  StraightObject_Draw(object, &plain);
  ASSERT_FALSE(layer.calls.empty());
  EXPECT_EQ(layer.calls, plain.calls);
  for (const std::string& call : layer.calls) {
    EXPECT_EQ(call.find("shape-path"), std::string::npos) << call;  // no ticks
    EXPECT_NE(call.rfind("text ", 0), 0u) << call;                  // no numbers
  }
  // Into the back buffer, the same axis has its ticks.
  AxisObject_Draw(object, &port);
  ASSERT_GE(port.calls.size(), 2u);
  EXPECT_EQ(port.calls[1].rfind("shape-path ", 0), 0u) << port.calls[1];
}

// An axis's numbers drawn in a real sketch, where whether they are written
// without their sign follows the grids the axis belongs to.
class AxisNumbersInASketchTest : public testing::CoordinateTest {
 protected:
  void SetUp() override {
    CoordinateTest::SetUp();
    ScaleObjectStyleMetrics(1.0);
  }
  static std::vector<std::string> Numbers(GObj* axis, const PortRect& view) {
    RecordingPort port;
    port.clipRect = view;
    AxisObject_Draw(axis, &port);
    return DrawnTexts(port);
  }
};

// The numbers' layouts are kept between paints. A grid turned polar writes
// the numbers left of and below the origin without their minus sign, and a
// trigonometric axis writes multiples of pi, so layouts kept from before must
// not place them: they would stand off their ticks until the axis moved. Each
// state the grid menu can reach is compared with a sketch built in it.
TEST_F(AxisNumbersInASketchTest, NumbersStandWhereAFreshPaintPutsThemAfterEveryGridChange) {
  const PortRect view{0, 0, 400, 400};
  struct State {
    int32_t form;
    int32_t xTrig;
    int32_t yTrig;
  };
  const std::vector<State> walk{
      {kGridPolar, 0, 0},       {kGridSquare, 0, 0},      {kGridSquare, 1, 0}, {kGridPolar, 1, 1},
      {kGridRectangular, 1, 1}, {kGridRectangular, 0, 1}, {kGridPolar, 0, 0},  {kGridSquare, 0, 0},
  };
  Frame changed = MakeFrame(200, 200, 50);
  for (GObj* axis : {changed.xAxis, changed.yAxis}) ASSERT_FALSE(Numbers(axis, view).empty());
  for (const State& state : walk) {
    ASSERT_EQ(CoordSystem_SetGridForm(changed.system, false, state.yTrig, state.form, state.xTrig), 1);
    Frame fresh = MakeFrame(200, 200, 50, state.form);
    Axis_SetTrigUnits(fresh.xAxis, state.xTrig);
    Axis_SetTrigUnits(fresh.yAxis, state.yTrig);
    EXPECT_EQ(Numbers(changed.xAxis, view), Numbers(fresh.xAxis, view))
        << state.form << " " << state.xTrig << state.yTrig;
    EXPECT_EQ(Numbers(changed.yAxis, view), Numbers(fresh.yAxis, view))
        << state.form << " " << state.xTrig << state.yTrig;
  }
}

TEST_F(CoordinateDrawingTest, GridsAndAxesHaveTheirSlots) {
  ResetKindTable();
  RegisterObjectDrawing();
  const ClassDescriptor* grid = KindDescriptor(KindId{kCoordinateSystemKind});
  const ClassDescriptor* axisRow = KindDescriptor(KindId{kAxisKind});
  EXPECT_EQ(grid->draw, &GridObject_Draw);
  EXPECT_EQ(grid->drawSelected, &GridObject_DrawSelected);
  EXPECT_EQ(axisRow->draw, &AxisObject_Draw);
  // An axis is selected as the straight object it also is.
  EXPECT_EQ(axisRow->drawSelected, &StraightObject_DrawSelected);
  ResetKindTable();
}

}  // namespace
}  // namespace vgp
