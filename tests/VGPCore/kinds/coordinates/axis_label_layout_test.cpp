// Axis numbers as laid-out text: the sizes an axis reserves for its numbers,
// the label band they give, and the cache that lays a number out once.

#include <gtest/gtest.h>

#include <vector>

#include "VGPCore/kinds/coordinates/axis_label_layout.h"
#include "VGPCore/kinds/coordinates/axis_object.h"
#include "VGPCore/text/styled/mfs_layout.h"
#include "support/recording_port.h"

namespace vgp {
namespace {

using testing::RecordingPort;

// The width and height of one label laid out alone.
std::pair<int32_t, int32_t> LabelSize(const AxisObject& axis, RecordingPort& port, const AxisLabelText& text) {
  TextDrawState state;
  state.port = &port;
  state.style = Axis_TickLabelStyle(axis);
  MfsNode* tree = Axis_FillLabelTemplate(text);
  EXPECT_NE(tree, nullptr);
  if (!tree) return {0, 0};
  LayoutMfsTree(tree, state);
  return {tree->width, tree->ascent + tree->descent};
}

AxisObject MakeAxis(bool horizontal, bool trigonometric) {
  AxisObject axis{};
  axis.straight.header.kind = kAxisKind;
  axis.horizontal = horizontal ? 1 : 0;
  axis.trigonometric = trigonometric ? 1 : 0;
  axis.numberFormat = AxisNumberFormatFor(0, trigonometric);
  axis.labelCacheBase = kAxisLabelCacheBaseAtCreation;
  return axis;
}

TEST(AxisLabelLayoutTest, TheTenTemplatesParse) {
  ASSERT_EQ(Axis_LabelTemplates(), 1);
  for (int32_t i = 0; i < kAxisLabelTemplateCount; ++i) {
    EXPECT_NE(Axis_FillLabelTemplate({i, "1", "2"}), nullptr) << i;
  }
  EXPECT_EQ(Axis_FillLabelTemplate({kAxisLabelTemplateCount, "1", ""}), nullptr);
}

TEST(AxisLabelLayoutTest, MeasuredSizeIsTheLargestOfTheSampleLabels) {
  RecordingPort port;
  struct MeasureCase {
    const char* what;
    bool trigonometric;
    AxisLabelText widest;  // the sample no other is wider than
  };
  const std::vector<MeasureCase> cases{
      // Seven nines and a third at six decimals.
      {"plain", false, {kAxisLabelNumber + 1, "9999999.333333", ""}},
      // The smallest normal double times pi, at three decimals: its
      // exponent has a sign.
      {"trigonometric", true, {kAxisLabelPiPowerOfTen, "2.225", "-308"}},
  };
  for (const MeasureCase& c : cases) {
    const AxisObject axis = MakeAxis(true, c.trigonometric);
    int16_t size[2] = {};
    ASSERT_EQ(Axis_MeasureLabels(axis, &port, size), 1) << c.what;
    const auto [width, height] = LabelSize(axis, port, c.widest);
    EXPECT_EQ(size[0], width) << c.what;
    // A raised exponent makes the labels taller than one line of digits.
    const auto [digitsWidth, lineHeight] = LabelSize(axis, port, {kAxisLabelNumber, "1", ""});
    EXPECT_EQ(digitsWidth, port.charWidth);
    EXPECT_GT(size[1], lineHeight) << c.what;
    EXPECT_GE(size[1], height) << c.what;
  }
  // Without a port nothing is measured and the sizes stay.
  int16_t untouched[2] = {3, 4};
  EXPECT_EQ(Axis_MeasureLabels(MakeAxis(true, false), nullptr, untouched), 0);
  EXPECT_EQ(untouched[0], 3);
  EXPECT_EQ(untouched[1], 4);
}

RecordingPort* g_measuring = nullptr;

TEST(AxisLabelLayoutTest, TheMeasuredNumbersWidenTheLabelBand) {
  RecordingPort port;
  g_measuring = &port;
  SetAxisLabelMeasurer([](GObj* object) {
    AxisObject* axis = AxisOf(object);
    int16_t size[2] = {};
    if (axis && Axis_MeasureLabels(*axis, g_measuring, size)) {
      axis->labelWidth = size[0];
      axis->labelHeight = size[1];
    }
  });
  for (bool horizontal : {true, false}) {
    AxisObject axis = MakeAxis(horizontal, false);
    Axis_UpdateLabelBand(&axis.straight.header);
    EXPECT_GT(axis.labelWidth, 0);
    EXPECT_GT(axis.labelHeight, 0);
    // The numbers lie below a horizontal axis and left of a vertical one.
    if (horizontal) {
      EXPECT_GE(axis.labelBand[3], axis.labelHeight) << horizontal;
      EXPECT_GT(axis.labelBand[0], -axis.labelWidth);
    } else {
      EXPECT_LE(axis.labelBand[0], -axis.labelWidth) << horizontal;
      EXPECT_LT(axis.labelBand[3], axis.labelHeight);
    }
  }
  SetAxisLabelMeasurer(nullptr);
  g_measuring = nullptr;
}

TEST(AxisLabelLayoutTest, ANumberIsLaidOutOnceUntilItsSlotIsEmptied) {
  RecordingPort port;
  AxisObject axis = MakeAxis(true, false);
  axis.scale = 20;
  axis.unitFactor = 1;
  axis.fineStep = 10;
  axis.fineStepsPerTick = 2;
  axis.fineStepsPerLabel = 4;
  TextDrawState state;
  state.port = &port;
  state.style = Axis_TickLabelStyle(axis);
  MfsNode* tree = nullptr;
  const AxisLabelCacheSlot& first = Axis_EnsureLabel(axis, state, 5, false, &tree);
  ASSERT_NE(tree, nullptr);
  EXPECT_EQ(first.valid, 1);
  // "10": two digits centred under the tick, the baseline an ascent down.
  EXPECT_EQ(first.width, 2 * port.charWidth);
  EXPECT_EQ(first.dx, -port.charWidth);
  EXPECT_EQ(first.dy, port.metrics.ascent);
  Axis_EnsureLabel(axis, state, 5, false, &tree);
  EXPECT_EQ(tree, nullptr);
  // Far away the window moves; coming back, the label is laid out again.
  Axis_EnsureLabel(axis, state, 500, false, &tree);
  EXPECT_NE(tree, nullptr);
  Axis_EnsureLabel(axis, state, 5, false, &tree);
  EXPECT_NE(tree, nullptr);
}

TEST(AxisLabelLayoutTest, AnAxisIsGrabbedBetweenItsLineAndTheFarSideOfANumber) {
  RecordingPort port;
  struct GrabCase {
    bool horizontal;
    PointD at;
    bool grabbed;
  };
  // Numbers every 40 pixels, 2 units apart; the axis through (50, 60). "2" is
  // 7 wide and 13 high, 7 pixels from the line.
  const std::vector<GrabCase> cases{
      {true, {90, 70}, true},    // on the number 2
      {true, {90, 61}, true},    // between the line and the number
      {true, {90, 81}, false},   // below the number
      {true, {96, 70}, false},   // beside it
      {true, {90, 55}, false},   // above the line
      {true, {50, 70}, false},   // the origin has no number
      {false, {40, 20}, true},   // left of the vertical axis, on 2
      {false, {49, 25}, true},   // between the number and the line
      {false, {30, 20}, false},  // beyond the number's left
      {false, {40, 30}, false},  // below the number
  };
  for (const GrabCase& c : cases) {
    AxisObject axis = MakeAxis(c.horizontal, false);
    axis.straight.header.defined = 1;
    axis.origin = {50, 60};
    axis.scale = 20;
    axis.unitFactor = 1;
    axis.fineStep = 10;
    axis.fineStepsPerTick = 2;
    axis.fineStepsPerLabel = 4;
    axis.tickStamp = axis.straight.header.recomputeCount;
    TextDrawState state;
    state.port = &port;
    state.style = Axis_TickLabelStyle(axis);
    double value = 0, offset = 0;
    EXPECT_EQ(Axis_HitTestValue(&axis.straight.header, state, c.at, value, offset), c.grabbed)
        << c.horizontal << " " << c.at.x << "," << c.at.y;
    // The value counts along the screen's own direction, as the drag on the
    // numbers reads it: down a vertical axis.
    if (c.grabbed) {
      EXPECT_EQ(value, c.horizontal ? 2 : -2) << c.at.x << "," << c.at.y;
    }
  }
}

}  // namespace
}  // namespace vgp
