// The sketch view's conversions between client pixels and sketch coordinates,
// and the scroll distance of a wheel turn.

#include "app/view/view_coordinates.h"

#include <gtest/gtest.h>

namespace vgp {
namespace {

// Checks the arithmetic between client pixels and sketch units: a table of cases run through one
// loop, then the round trip, rectangles, packing and wheel distance. A case feeds one client value
// to both axes, so its mapping needs equal origins and equal zooms for the single expected value
// to fit x and y.
struct ConversionCase {
  const char* what;
  ViewMapping mapping;
  int32_t client;
  int16_t sketch;
};

const ConversionCase kConversions[] = {
    {"identity", {0, 0, 1.0, 1.0}, 10, 10},
    {"negative identity", {0, 0, 1.0, 1.0}, -3, -3},
    {"held to the upper limit", {0, 0, 1.0, 1.0}, 40000, 30000},
    {"held to the lower limit", {0, 0, 1.0, 1.0}, -40000, -30000},
    {"a half goes up", {0, 0, 2.0, 2.0}, 5, 3},
    {"a negative half goes up too", {0, 0, 2.0, 2.0}, -5, -2},
    {"scrolled", {100, 100, 1.0, 1.0}, 10, 110},
    {"scrolled and zoomed", {100, 100, 2.0, 2.0}, 10, 55},
};

TEST(ViewCoordinates, ClientPointsBecomeRoundedHeldSketchPoints) {
  for (const ConversionCase& c : kConversions) {
    const SketchPoint p = ClientToSketchPoint(c.mapping, c.client, c.client);
    EXPECT_EQ(p.x, c.sketch) << c.what;
    EXPECT_EQ(p.y, c.sketch) << c.what;
  }
}

TEST(ViewCoordinates, SketchPointsGoBackToTheClientPixelsTheyCameFrom) {
  // Unequal origins expose swapped axes; at zoom 1 no rounding loses a pixel.
  const ViewMapping scrolled{-40, 25, 1.0, 1.0};
  for (int client : {0, 1, 17, 300, -12}) {
    int32_t x = 0, y = 0;
    SketchToClientPoint(scrolled, ClientToSketchPoint(scrolled, client, client), x, y);
    EXPECT_EQ(x, client);
    EXPECT_EQ(y, client);
  }
}

TEST(ViewCoordinates, AClientRectangleConvertsEdgeByEdge) {
  const Rect16 r = ClientToSketchRect({10, 20, 1.0, 1.0}, 0, 0, 640, 480);
  EXPECT_EQ(r, (Rect16{10, 20, 650, 500}));
}

TEST(ViewCoordinates, APackedPointCarriesXLowAndYHighWithTheirSigns) {
  EXPECT_EQ(PackSketchPoint({10, 20}), 0x0014000Au);
  // The sign of -1 fills the low half as FFFF and must not spill into y's half.
  EXPECT_EQ(PackSketchPoint({-1, 2}), 0x0002FFFFu);
  EXPECT_EQ(PackSketchPoint({3, -2}), 0xFFFE0003u);
}

TEST(ViewCoordinates, AWheelNotchOfThreeLinesScrollsTwentyFourUnits) {
  EXPECT_EQ(WheelScrollAmount(120, 3), 24);
  EXPECT_EQ(WheelScrollAmount(-120, 3), -24);
  EXPECT_EQ(WheelScrollAmount(60, 3), 12);  // half a notch of a precise wheel
  // 1 x 8 x 3 / 120 = 0.2, which comes out as 0.
  EXPECT_EQ(WheelScrollAmount(1, 3), 0);
  EXPECT_EQ(WheelScrollAmount(15, 1), 1);  // 1 x 8 x 15 / 120 = 1
}

}  // namespace
}  // namespace vgp
