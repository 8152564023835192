// The shape primitives: arcs, pies, chords, arrows, clipped and offset lines, rounded rectangles.

#include <gtest/gtest.h>

#include <numbers>

#include "platform/drawing/shape_primitives.h"
#include "support/recording_port.h"

namespace vgp {
namespace {

using testing::RecordingPort;
using Calls = std::vector<std::string>;
constexpr double kPi = std::numbers::pi;

// The recording port writes pen and brush into each call's text, so these values reappear at the
// end of the expected strings.
const ShapePen kPen{0xFF000000, 1.0f, ShapeDash::kSolid};
const ShapeBrush kBrush{0x80FF0000};

TEST(ShapeAnglesTest, TheSweepAlwaysGoesForward) {
  // A negative difference gains a full turn: from 270 to 90 degrees is -180, which becomes 180,
  // and from 90 to 0 becomes 270. Equal angles give 0, not a whole circle.
  struct Case {
    double start, end;
    float sweep;
  } cases[] = {{0, kPi / 2, 90}, {3 * kPi / 2, kPi / 2, 180}, {kPi / 2, 3 * kPi / 2, 180},
               {kPi, kPi, 0},    {kPi / 2, 0, 270},           {-kPi / 2, kPi / 2, 180}};
  for (const Case& c : cases) EXPECT_NEAR(SweepDegrees(c.start, c.end), c.sweep, 1e-4) << c.start << " " << c.end;
  EXPECT_NEAR(RadiansToDegrees(kPi / 3), 60.0f, 1e-5);
}

// The callers pass a start and an end in radians, while the port receives a start and a sweep in
// degrees. The last pie runs from 180 to 90 degrees, so its sweep is 270.
TEST(ShapePrimitivesTest, ArcsAndPiesTakeTheStartInDegreesAndTheForwardSweep) {
  RecordingPort port;
  DrawArcInRect(port, kPen, 0, 0, 20, 10, 3 * kPi / 2, kPi / 2);
  DrawPieInRect(port, kPen, 0, 0, 20, 10, 0, kPi);
  FillPieInRect(port, kBrush, 0, 0, 20, 10, kPi, kPi / 2);
  EXPECT_EQ(port.calls, (Calls{"shape-arc 0,0,20,10 270 180 pen FF000000 w1 solid",
                               "shape-pie 0,0,20,10 0 180 pen FF000000 w1 solid",
                               "shape-fill-pie 0,0,20,10 180 270 brush 80FF0000"}));
}

// The straight side is not an element of the path. When drawing, it comes from the closed mark.
TEST(ShapePrimitivesTest, ChordsAreOneArcClosedForDrawingAndLeftOpenForFilling) {
  RecordingPort port;
  DrawChordInRect(port, kPen, {0, 0, 10, 10}, 0, kPi / 2);
  FillChordInRect(port, kBrush, {0, 0, 10, 10}, 0, kPi / 2);
  EXPECT_EQ(port.calls, (Calls{"shape-path [ arc 0,0,10,10 0 90 closed ] pen FF000000 w1 solid",
                               "shape-fill-path [ arc 0,0,10,10 0 90 ] brush 80FF0000"}));
}

TEST(ShapePrimitivesTest, ArrowBarbsLieThirtyDegreesEitherSideOfTheSegment) {
  // The result holds one figure for the shaft, then one for the barbs at the second point and one
  // for those at the first.
  const ShapePath path = ArrowPath({0, 0}, {100, 0}, true, true, 10);
  ASSERT_EQ(path.size(), 3u);
  EXPECT_EQ(path[0].elements[0].points, (std::vector<PointF>{{0, 0}, {100, 0}}));
  const auto& head = path[1].elements[0].points;
  ASSERT_EQ(head.size(), 3u);
  // The barbs are 10 long at 30 degrees, so their ends lie 8.66 back along the segment and 5 to
  // each side.
  const float back = static_cast<float>(10 * std::cos(kPi / 6));
  EXPECT_NEAR(head[0].x, 100 - back, 1e-4);
  EXPECT_NEAR(head[0].y, -5, 1e-4);
  EXPECT_EQ(head[1], (PointF{100, 0}));
  EXPECT_NEAR(head[2].x, 100 - back, 1e-4);
  EXPECT_NEAR(head[2].y, 5, 1e-4);
  const auto& tail = path[2].elements[0].points;
  EXPECT_EQ(tail[1], (PointF{0, 0}));
  EXPECT_NEAR(tail[0].x, back, 1e-4);
  // The two barbs meet at the tip but are not joined behind it.
  EXPECT_FALSE(path[1].closed);

  EXPECT_EQ(ArrowPath({0, 0}, {100, 0}, false, true, 10).size(), 2u);
  // A segment without length has no direction to turn the barbs from, so only the shaft figure is
  // left even with both ends asked for.
  EXPECT_EQ(ArrowPath({5, 5}, {5, 5}, true, true, 10).size(), 1u);
}

TEST(ShapePrimitivesTest, ClippedAndOffsetLinesDrawOnlyWhatTheClipShows) {
  RecordingPort port;
  port.clipRect = {0, 0, 100, 100};
  DrawClippedLine(port, {-50, 50}, {50, 50}, kPen);
  // This line lies wholly to the right of the clip and records nothing.
  DrawClippedLine(port, {200, 0}, {300, 100}, kPen);
  // The offset of 2 goes to both sides, giving x 8 and 12, and each line is then cut at y 100.
  DrawOffsetLinePair(port, {10, 10}, {10, 200}, 2, kPen);
  // With equal ends there is no direction to offset in, so nothing is drawn.
  DrawOffsetLinePair(port, {10, 10}, {10, 10}, 2, kPen);
  EXPECT_EQ(port.calls,
            (Calls{"shape-line 0,50 50,50 pen FF000000 w1 solid", "shape-line 8,10 8,100 pen FF000000 w1 solid",
                   "shape-line 12,10 12,100 pen FF000000 w1 solid"}));
}

TEST(ShapePrimitivesTest, RoundedRectanglesFallBackToPlainOnesWhenTheCornersWouldMeet) {
  RecordingPort port;
  DrawRoundedRect(port, 0, 0, 20, 40, 10, kPen, &kBrush);  // 2 x 10 reaches the width
  FillRoundedRect(port, 0, 0, 30, 40, 0, kBrush, nullptr);
  // The fill comes before the outline, so the pen is not covered by the brush. A corner size of 0
  // also gives a plain rectangle, and a null pen leaves the outline out.
  EXPECT_EQ(port.calls, (Calls{"shape-fill-rect 0,0,20,40 brush 80FF0000", "shape-rect 0,0,20,40 pen FF000000 w1 solid",
                               "shape-fill-rect 0,0,30,40 brush 80FF0000"}));
  port.calls.clear();
  DrawRoundedRect(port, 0, 0, 30, 40, 10, kPen, nullptr);
  // The corner size is the full width of each arc's box, not its radius: the second box starts at
  // 30 - 10 = 20. The quarter arcs run clockwise from the top left.
  EXPECT_EQ(port.calls, (Calls{"shape-path [ arc 0,0,10,10 180 90 arc 20,0,30,10 270 90 arc 20,30,30,40 0 90 arc "
                               "0,30,10,40 90 90 closed ] pen FF000000 w1 solid"}));
  port.calls.clear();
  FillRoundedRect(port, 0, 0, 30, 40, 10, kBrush, &kPen);
  // Stops the test here if a call is absent, because both entries are indexed next.
  ASSERT_EQ(port.calls.size(), 2u);
  EXPECT_EQ(port.calls[0].substr(0, 16), "shape-fill-path ");
  EXPECT_EQ(port.calls[1].substr(0, 11), "shape-path ");
}

TEST(ShapePrimitivesTest, PolygonsFromDoubleAndSixteenBitPointsGoThroughAsFloats) {
  RecordingPort port;
  const PointD quad[4] = {{0, 0}, {10.5, 0}, {10, 10}, {0, 10}};
  const SketchPoint triangle[3] = {{1, 2}, {3, 4}, {5, -6}};
  FillQuadF(port, kBrush, quad);
  DrawPolygon16(port, kPen, triangle);
  FillPolygon16(port, kBrush, triangle);
  // The span covers only the first two corners, and a polyline gets no closing edge.
  DrawPolylineF(port, kPen, std::span<const PointD>(quad, 2));
  EXPECT_EQ(port.calls,
            (Calls{"shape-fill-polygon 0,0 10.5,0 10,10 0,10 brush 80FF0000",
                   "shape-polygon 1,2 3,4 5,-6 pen FF000000 w1 solid", "shape-fill-polygon 1,2 3,4 5,-6 brush 80FF0000",
                   "shape-polyline 0,0 10.5,0 pen FF000000 w1 solid"}));
}

}  // namespace
}  // namespace vgp
