// The draw slots of angle marks as shape calls on a recording port: the
// filled innermost wedge and the arcs, the arrowhead on the outermost arc,
// the nested squares of a right angle, the highlight and the selected pen.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "VGPCore/construction/sketch/draw_flags.h"
#include "VGPCore/construction/tables/named_rows.h"
#include "VGPCore/kinds/marks/angle_mark.h"
#include "platform/drawing/angle_mark_shapes.h"
#include "platform/drawing/objects/object_draw_slots.h"
#include "platform/drawing/objects/object_style_metrics.h"
#include "support/recording_port.h"

namespace vgp {
namespace {

using testing::RecordingPort;
using Calls = std::vector<std::string>;
constexpr int32_t kAngleMarkGenus = 74;
constexpr double kPi = std::numbers::pi;

class AngleMarkDrawingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ScaleObjectStyleMetrics(1.0);
    SketchColorScheme scheme;
    scheme.background = 0xFFFFFF;
    scheme.contrast = 0x000000;
    scheme.accent = 0x0505FA;
    scheme.second = 0x808080;
    port.SetColorScheme(scheme);
    port.clipRect = {0, 0, 100, 100};
  }

  // A mark at (50, 50) of the row from the arm pointing right to the second
  // point, with first radius 20 and arcs 3.5 apart.
  GObj* Mark(int32_t row, PointD second, int32_t count, int32_t flags = 0) {
    mark.header.kind = kAngleMarkKind;
    mark.header.genus = kAngleMarkGenus;
    mark.header.style[0] = 1;
    mark.header.color = 0xFF0000;
    mark.header.opacity = 0.25f;
    mark.header.defined = 1;
    mark.strokeCount = count;
    mark.flags = flags;
    mark.sweep = AngleMark_ComputeSweep(row, {70, 50}, {50, 50}, second);
    mark.firstRadius = 20;
    mark.radiusStep = 3.5;
    return &mark.header;
  }

  Calls Draw(GObj* object, bool selected = false) {
    port.calls.clear();
    if (selected) {
      AngleMarkObject_DrawSelected(object, &port);
    } else {
      AngleMarkObject_Draw(object, &port);
    }
    return port.calls;
  }

  RecordingPort port;
  AngleMarkObject mark{};
};

TEST_F(AngleMarkDrawingTest, ArcsFromTheStartWithOnlyTheInnermostFilled) {
  // 60 degrees downwards: an arc, not a square.
  const PointD down60{50 + 20 * std::cos(kPi / 3), 50 + 20 * std::sin(kPi / 3)};
  EXPECT_EQ(Draw(Mark(kAngleMarkPositiveRow, down60, 2)),
            (Calls{"shape-fill-pie 30,30,70,70 0 60 brush 3F0000FF", "shape-arc 30,30,70,70 0 60 pen FF0000FF w1 solid",
                   "shape-arc 26.5,26.5,73.5,73.5 0 60 pen FF0000FF w1 solid"}));
  // The same angle swept the other way starts from the second arm.
  EXPECT_EQ(Draw(Mark(kAngleMarkNegativeRow, down60, 1)),
            (Calls{"shape-fill-pie 30,30,70,70 60 300 brush 3F0000FF",
                   "shape-arc 30,30,70,70 60 300 pen FF0000FF w1 solid"}));
}

TEST_F(AngleMarkDrawingTest, TheArrowSitsOnTheOutermostArcAtTheSecondArm) {
  const PointD down60{50 + 20 * std::cos(kPi / 3), 50 + 20 * std::sin(kPi / 3)};
  const Calls calls = Draw(Mark(kAngleMarkPositiveRow, down60, 2, kAngleMarkArrowFlag));
  ASSERT_EQ(calls.size(), 4u);
  EXPECT_EQ(calls[1], "shape-arc 30,30,70,70 0 60 pen FF0000FF w1 solid");
  // The outer arc stops half the head's span short of the end ...
  const double k = 10 / 23.5 * 180 / kPi;
  char expected[96];
  std::snprintf(expected, sizeof expected, "shape-arc 26.5,26.5,73.5,73.5 0 %g pen FF0000FF w1 solid",
                static_cast<double>(static_cast<float>(60 - k / 2)));
  EXPECT_EQ(calls[2], expected);
  // ... and the head is an opaque wedge of radius 10 round the arc's end.
  const double tipX = 50 + 23.5 * std::cos(kPi / 3), tipY = 50 + 23.5 * std::sin(kPi / 3);
  std::snprintf(expected, sizeof expected, "shape-fill-pie %g,%g,%g,%g",
                static_cast<double>(static_cast<float>(tipX - 10)), static_cast<double>(static_cast<float>(tipY - 10)),
                static_cast<double>(static_cast<float>(tipX + 10)), static_cast<double>(static_cast<float>(tipY + 10)));
  EXPECT_EQ(calls[3].rfind(expected, 0), 0u) << calls[3];
  EXPECT_NE(calls[3].find("brush FF0000FF"), std::string::npos) << calls[3];
}

TEST_F(AngleMarkDrawingTest, AnArcTooShortForItsHeadDrawsNone) {
  // Two degrees: far less than the head's span of 10 / 23.5 radians.
  const PointD narrow{50 + 20 * std::cos(kPi / 90), 50 + 20 * std::sin(kPi / 90)};
  const Calls calls = Draw(Mark(kAngleMarkPositiveRow, narrow, 2, kAngleMarkArrowFlag));
  ASSERT_EQ(calls.size(), 3u);
  EXPECT_EQ(calls[2], "shape-arc 26.5,26.5,73.5,73.5 0 2 pen FF0000FF w1 solid");
}

TEST_F(AngleMarkDrawingTest, ARightAngleDrawsNestedSquares) {
  const Calls calls = Draw(Mark(kAngleMarkSmallerRow, {50, 70}, 2));
  EXPECT_EQ(calls, (Calls{"shape-fill-polygon 50,50 64.1421,50 64.1421,64.1421 50,64.1421 brush 3F0000FF",
                          "shape-polyline 64.1421,50 64.1421,64.1421 50,64.1421 pen FF0000FF w1 solid",
                          "shape-polyline 67.6421,50 67.6421,67.6421 50,67.6421 pen FF0000FF w1 solid"}));
}

TEST_F(AngleMarkDrawingTest, ARightAngleArrowShortensTheLastSide) {
  const Calls calls = Draw(Mark(kAngleMarkSmallerRow, {50, 70}, 1, kAngleMarkArrowFlag));
  ASSERT_EQ(calls.size(), 3u);
  // Three quarters of the side from the corner (64.14, 64.14) to (50, 64.14).
  EXPECT_EQ(calls[1], "shape-polyline 64.1421,50 64.1421,64.1421 53.5355,64.1421 pen FF0000FF w1 solid");
  EXPECT_EQ(calls[2].rfind("shape-fill-pie 40,54.1421,60,74.1421", 0), 0u) << calls[2];
}

TEST_F(AngleMarkDrawingTest, NothingForAZeroSweepOrNoStrokes) {
  EXPECT_TRUE(Draw(Mark(kAngleMarkSmallerRow, {90, 50}, 2)).empty());
  EXPECT_TRUE(Draw(Mark(kAngleMarkPositiveRow, {50, 70}, 0)).empty());
}

TEST_F(AngleMarkDrawingTest, SelectedDrawOutlinesTheWedgesInTheHighlightColour) {
  const PointD down60{50 + 20 * std::cos(kPi / 3), 50 + 20 * std::sin(kPi / 3)};
  EXPECT_EQ(
      Draw(Mark(kAngleMarkPositiveRow, down60, 1), true),
      (Calls{"shape-fill-pie 30,30,70,70 0 60 brush 06000000", "shape-pie 30,30,70,70 0 60 pen FF808080 w1 solid"}));
  // A highlighted mark is drawn a pixel wider in the selection colour.
  GObj* object = Mark(kAngleMarkPositiveRow, down60, 1);
  SetDrawFlags(object, kDrawFlagHighlighted);
  EXPECT_EQ(Draw(object)[1], "shape-arc 30,30,70,70 0 60 pen FFFA0505 w2 solid");
}

TEST(AngleMarkShapesTest, TheHeadNeedsRoomOnTheArc) {
  EXPECT_NEAR(AngleArrowSpan(20, 1), 0.5, 1e-12);
  EXPECT_NEAR(AngleArrowSpan(20, 2), 1.0, 1e-12);
  EXPECT_TRUE(AngleArrowFits(20, 1, 0, 0.5));
  EXPECT_FALSE(AngleArrowFits(20, 1, 0, 0.49));
  // An arc running through angle 0 counts its sweep forwards.
  EXPECT_TRUE(AngleArrowFits(20, 1, 6, 0.3));
}

}  // namespace
}  // namespace vgp
