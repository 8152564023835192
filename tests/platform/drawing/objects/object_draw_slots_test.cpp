// The draw slots of points, straight objects, circles and arcs, as shape calls
// on a recording port: sizes by style row, colours by opacity and draw flags,
// and the ends of lines and rays at the view's border.

#include <gtest/gtest.h>

#include <numbers>
#include <string>
#include <vector>

#include "VGPCore/construction/sketch/draw_flags.h"
#include "VGPCore/construction/sketch/preferences_record.h"
#include "VGPCore/construction/tables/named_rows.h"
#include "VGPCore/kinds/circles/arc_kinds.h"
#include "VGPCore/kinds/circles/circle_kinds.h"
#include "VGPCore/kinds/lines/straight_kinds.h"
#include "VGPCore/kinds/points/point_object.h"
#include "platform/drawing/objects/object_draw_slots.h"
#include "platform/drawing/objects/object_style_metrics.h"
#include "platform/drawing/objects/printed_arrows.h"
#include "platform/drawing/objects/straight_ends.h"
#include "platform/drawing/shape_primitives.h"
#include "support/recording_port.h"
#include "support/recording_render_context.h"
#include "test_color_scheme.h"

namespace vgp {
namespace {

using testing::RecordingPort;
using Calls = std::vector<std::string>;
constexpr double kPi = std::numbers::pi;
constexpr int32_t kLineGenus = 12;

// Holds one object of each kind, with a port that records shape calls as text. The helpers below
// fill these objects in place and return their headers, which is what the draw slots take. A
// second call of the same helper therefore overwrites the first object and returns the same
// pointer.
class ObjectDrawSlotsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The tables are shared by the tests, and the last test of this fixture leaves them at scale
    // 2; without this line the sizes would depend on the test order.
    ScaleObjectStyleMetrics(1.0);
    port.SetColorScheme(testing::TestColorScheme());
    // The view's border, to which lines and rays are extended; the expected ends at 0 and 100 come
    // from here.
    port.clipRect = {0, 0, 100, 100};
  }

  // Sets the fields that choose row, pattern, colour and opacity but not the draw flags. A test
  // that reuses an object after highlighting it has to clear the flags itself.
  static void Style(GObj& header, int32_t kind, int32_t genus, int32_t weight, int32_t pointStyle, uint32_t color) {
    header.kind = static_cast<int16_t>(kind);
    header.genus = genus;
    header.style[0] = weight;
    header.style[1] = kPenSolid;
    header.style[2] = pointStyle;
    header.color = color;
    header.opacity = 1.0f;
  }

  // The default place (10, 20) is the centre of the expected boxes: radius 2 gives 8,18,12,22. The
  // colour 0x0000FF has red in its low byte and is drawn as FF0000.
  GObj* Point(int32_t pointStyle, double x = 10, double y = 20) {
    Style(point.header, kPointKind, kPointGenus, 1, pointStyle, 0x0000FF);
    point.x = x;
    point.y = y;
    return &point.header;
  }
  // The order of the points matters: a ray starts at the first and runs through the second, and
  // the drawn ends of a line follow the same direction.
  GObj* Straight(int32_t genus, PointD first, PointD second, int32_t weight = 1) {
    Style(straight.header, kStraightKind, genus, weight, 0, 0xFF0000);
    straight.line = MakeLineRecord(first, second);
    return &straight.header;
  }
  GObj* Circle(double radius, int32_t weight = 1) {
    Style(circle.header, kCircleKind, 0, weight, 0, 0x00FF00);
    circle.centre = {50, 50};
    circle.radius = radius;
    return &circle.header;
  }
  // Angles are in radians, while the recorded calls show degrees. Orientation 1 makes this a true
  // arc; with 0 the slots read the same fields as the two ends of a segment.
  GObj* Arc(double start, double end, int32_t weight = 1) {
    Style(arc.header, kArcKind, 0, weight, 0, 0x00FF00);
    arc.arc.centre = {50, 50};
    arc.arc.radius = 10;
    arc.arc.startAngle = start;
    arc.arc.endAngle = end;
    arc.arc.orientation = 1;
    return &arc.header;
  }

  RecordingPort port;
  PointObject point{};
  StraightObject straight{};
  CircleObject circle{};
  ArcObject arc{};
};

// The boxes give radii of 1.5, 2, 4 and 6 for styles 0 to 3. The rim comes after the fill and on
// the same box, so half of its width lies outside the disc.
TEST_F(ObjectDrawSlotsTest, PointsAreDiscsOfTheirStyleWithAContrastRimFromStyleOne) {
  struct Case {
    int32_t style;
    Calls calls;
  } cases[] = {
      {0, {"shape-fill-ellipse 8.5,18.5,11.5,21.5 brush FFFF0000"}},
      {1, {"shape-fill-ellipse 8,18,12,22 brush FFFF0000", "shape-ellipse 8,18,12,22 pen FF000000 w1 solid"}},
      {2, {"shape-fill-ellipse 6,16,14,24 brush FFFF0000", "shape-ellipse 6,16,14,24 pen FF000000 w1.25 solid"}},
      {3, {"shape-fill-ellipse 4,14,16,26 brush FFFF0000", "shape-ellipse 4,14,16,26 pen FF000000 w1.5 solid"}},
  };
  for (const Case& c : cases) {
    port.calls.clear();
    PointObject_Draw(Point(c.style), &port);
    EXPECT_EQ(port.calls, c.calls) << "style " << c.style;
  }
}

TEST_F(ObjectDrawSlotsTest, APointsOpacityAndFlagsSetItsColour) {
  struct Case {
    const char* what;
    float opacity;
    uint8_t flags;
    Calls calls;
  } cases[] = {
      // 0.5 x 255 = 127.5, truncated.
      {"half opacity",
       0.5f,
       0,
       {"shape-fill-ellipse 8,18,12,22 brush 7FFF0000", "shape-ellipse 8,18,12,22 pen 7F000000 w1 solid"}},
      {"ghost",
       1.0f,
       kDrawFlagGhost,
       {"shape-fill-ellipse 8,18,12,22 brush 7FFF0000", "shape-ellipse 8,18,12,22 pen 7F000000 w1 solid"}},
      {"dimmed: no rim, no smoothing",
       1.0f,
       kDrawFlagDimmed,
       {"smoothing off", "shape-fill-ellipse 8,18,12,22 brush 7FFF0000"}},
      // Style 1 highlighted is drawn in the selection colour with the size of style 2.
      {"highlighted",
       0.25f,
       kDrawFlagHighlighted,
       {"shape-fill-ellipse 6,16,14,24 brush FFFA0505", "shape-ellipse 6,16,14,24 pen FF000000 w1.25 solid"}},
  };
  for (const Case& c : cases) {
    port.calls.clear();
    // Point resets the opacity to 1 but leaves the flags of the row before, so both are set anew
    // for each row. The highlighted row has opacity 0.25 to show that highlighting ignores it.
    GObj* object = Point(1);
    object->opacity = c.opacity;
    SetDrawFlags(object, c.flags);
    PointObject_Draw(object, &port);
    EXPECT_EQ(port.calls, c.calls) << c.what;
  }
}

TEST_F(ObjectDrawSlotsTest, APointsSelectionRingLiesOutsideItsRimInTheHighlightColour) {
  // Half the pen's width is added because a stroke is centred on its path: the ring's inner edge
  // then stands 1.5 outside the disc's radius, clear of the rim, which reaches only 0.5 beyond it.
  PointObject_DrawSelected(Point(1), &port);
  // Radius 2 + 1.5 + 1.5 / 2.
  EXPECT_EQ(port.calls, (Calls{"shape-ellipse 5.75,15.75,14.25,24.25 pen FF808080 w1.5 solid"}));

  port.calls.clear();
  GObj* highlighted = Point(3);
  SetDrawFlags(highlighted, kDrawFlagHighlighted);
  PointObject_DrawSelected(highlighted, &port);
  // A highlighted style 3 point rings with style 2: 4 + 1.5 + 2 / 2.
  EXPECT_EQ(port.calls, (Calls{"shape-ellipse 3.5,13.5,16.5,26.5 pen FF808080 w2 solid"}));
}

TEST_F(ObjectDrawSlotsTest, ThinningDrawsOneSampleInEachPeriod) {
  // The period is written straight into the port because BeginDashThinning gives a lone point
  // none. A period of 2 skips two samples after each drawn one, hence 0, 3 and 6; the slot itself
  // asks the port whether to draw.
  port.dashPeriod = 2;
  port.dashCountdown = 0;
  std::vector<size_t> drawnAt;
  for (size_t i = 0; i < 7; ++i) {
    // Style 0 has no rim, so a drawn point adds exactly one call and a skipped one adds none; the
    // growth of the list tells them apart.
    const size_t before = port.calls.size();
    PointObject_Draw(Point(0), &port);
    if (port.calls.size() > before) drawnAt.push_back(i);
  }
  EXPECT_EQ(drawnAt, (std::vector<size_t>{0, 3, 6}));
}

// A line starts at the border behind its first point and ends at the border beyond its second, so
// the vertical one, pointing up, runs from y 100 to y 0. The sloped one has slope 3: from (50, 50)
// it meets y 0 at x = 50 - 50 / 3 = 33.3333. A ray is extended at its far end only, and a segment
// at neither.
TEST_F(ObjectDrawSlotsTest, StraightObjectsRunToTheViewsBorderByTheirType) {
  struct Case {
    const char* what;
    int32_t genus;
    PointD first, second;
    const char* line;
  } cases[] = {
      {"segment", kSegmentGenus, {10, 10}, {50, 30}, "shape-line 10,10 50,30"},
      {"horizontal line", kLineGenus, {10, 10}, {20, 10}, "shape-line 0,10 100,10"},
      {"vertical line", kLineGenus, {30, 40}, {30, 20}, "shape-line 30,100 30,0"},
      {"sloped line leaving by top and bottom", kLineGenus, {50, 50}, {60, 80}, "shape-line 33.3333,0 66.6667,100"},
      {"ray: never behind its origin", kRayGenus, {10, 10}, {20, 20}, "shape-line 10,10 100,100"},
      {"ray pointing left", kRayGenus, {40, 10}, {30, 10}, "shape-line 40,10 0,10"},
  };
  for (const Case& c : cases) {
    port.calls.clear();
    StraightObject_Draw(Straight(c.genus, c.first, c.second), &port);
    EXPECT_EQ(port.calls, Calls{std::string(c.line) + " pen FF0000FF w1 solid"}) << c.what;
  }
}

TEST_F(ObjectDrawSlotsTest, ALineBesideTheViewKeepsItsDefiningPointsAndDrawsNothing) {
  // At y 150 a horizontal line never enters a view that ends at y 100. With no border point to be
  // found, the ends stay at x 10 and 20, and the slot must not draw the piece between them.
  StraightObject_Draw(Straight(kLineGenus, {10, 150}, {20, 150}), &port);
  EXPECT_EQ(StraightDrawEnds(straight.header, port.clipRect).nearEnd.x, 10);
  EXPECT_EQ(StraightDrawEnds(straight.header, port.clipRect).farEnd.x, 20);
  EXPECT_TRUE(port.calls.empty());
}

TEST_F(ObjectDrawSlotsTest, PrintedLinesAndRaysCarryArrowheadsWhenTheSettingIsOn) {
  struct Case {
    const char* what;
    int32_t genus;
    PointD first, second;
    PointD from, to;
    bool headAtTo, headAtFrom;
  } cases[] = {
      {"line: both ends", kLineGenus, {10, 10}, {20, 10}, {0, 10}, {100, 10}, true, true},
      {"ray: the far end", kRayGenus, {10, 10}, {20, 10}, {10, 10}, {100, 10}, true, false},
      {"segment: neither", kSegmentGenus, {10, 10}, {20, 10}, {10, 10}, {20, 10}, false, false},
  };
  testing::RecordingRenderContext context(&port);
  // An active scaled output is what the slot takes for printing; the setting alone is not enough,
  // as the last part of this test shows.
  context.scaledOutput.active = true;
  port.SetCurrentRenderContext(&context);
  GlobalPreferences().exportArrowheads = 1;
  const ShapePen pen{0xFF0000FF, 1.0f, ShapeDash::kSolid};
  for (const Case& c : cases) {
    port.calls.clear();
    StraightObject_Draw(Straight(c.genus, c.first, c.second), &port);
    // The expected calls come from DrawArrowLine itself on a second port. The test thus pins down
    // the ends, which of them carry heads, the head length and the pen, but not the shape of a
    // head.
    RecordingPort expected;
    // Weight 1: arrowheads 6.5 long.
    DrawArrowLine(c.from, c.to, expected, c.headAtTo, c.headAtFrom, 6.5, pen);
    EXPECT_EQ(port.calls, expected.calls) << c.what;
  }

  // Off, printing draws plain lines; on the screen the setting does nothing.
  GlobalPreferences().exportArrowheads = 0;
  port.calls.clear();
  StraightObject_Draw(Straight(kLineGenus, {10, 10}, {20, 10}), &port);
  EXPECT_EQ(port.calls, (Calls{"shape-line 0,10 100,10 pen FF0000FF w1 solid"}));
  GlobalPreferences().exportArrowheads = 1;
  // The port is a member and outlives the local context, so the pointer has to be taken back
  // before the test ends; here it also stands for drawing on the screen.
  port.SetCurrentRenderContext(nullptr);
  port.calls.clear();
  StraightObject_Draw(Straight(kLineGenus, {10, 10}, {20, 10}), &port);
  EXPECT_EQ(port.calls, (Calls{"shape-line 0,10 100,10 pen FF0000FF w1 solid"}));
  // The preferences are shared by the whole program, so the setting is switched off again for the
  // tests that follow.
  GlobalPreferences().exportArrowheads = 0;
}

TEST_F(ObjectDrawSlotsTest, AHairlineIsLighterAndAHighlightedLineWiderInTheSelectionColour) {
  StraightObject_Draw(Straight(kSegmentGenus, {10, 10}, {50, 10}, 0), &port);
  // Width 0.5: opacity 1 x (1 - 0.5), truncated to 127.
  EXPECT_EQ(port.calls, (Calls{"shape-line 10,10 50,10 pen 7F0000FF w0.5 solid"}));

  port.calls.clear();
  GObj* highlighted = Straight(kSegmentGenus, {10, 10}, {50, 10}, 1);
  highlighted->style[1] = kPenDotted;
  // Highlighting overrides the dotted pattern as well as the colour: the pen is solid and 1 + 2 =
  // 3 wide.
  SetDrawFlags(highlighted, kDrawFlagHighlighted);
  StraightObject_Draw(highlighted, &port);
  EXPECT_EQ(port.calls, (Calls{"shape-line 10,10 50,10 pen FFFA0505 w3 solid"}));

  port.calls.clear();
  // Both pointers name the fixture's one straight object, and Straight leaves the flags alone;
  // without this the dotted line would still be drawn as highlighted.
  SetDrawFlags(highlighted, 0);
  GObj* dotted = Straight(kSegmentGenus, {10, 10}, {50, 10}, 1);
  dotted->style[1] = kPenDotted;
  StraightObject_Draw(dotted, &port);
  EXPECT_EQ(port.calls, (Calls{"shape-line 10,10 50,10 pen FF0000FF w1 dotted"}));
}

TEST_F(ObjectDrawSlotsTest, AStraightObjectsSelectionIsTwoParallelLinesInsideTheView) {
  // Weight 1 keeps the outlines 2 pixels off, so a segment at y 10 gets lines at 12 and 8. They
  // are 1 wide and solid whatever the object's own pen.
  StraightObject_DrawSelected(Straight(kSegmentGenus, {10, 10}, {50, 10}, 1), &port);
  EXPECT_EQ(port.calls,
            (Calls{"shape-line 10,12 50,12 pen FF808080 w1 solid", "shape-line 10,8 50,8 pen FF808080 w1 solid"}));

  port.calls.clear();
  // The outlines follow the extended line, from border to border, not the two defining points.
  // Their distance is 4 + 1 = 5, giving y 55 and 45.
  GObj* line = Straight(kLineGenus, {10, 50}, {20, 50}, 3);
  SetDrawFlags(line, kDrawFlagHighlighted);
  StraightObject_DrawSelected(line, &port);
  // Weight 3 keeps 4 pixels off, one more when highlighted.
  EXPECT_EQ(port.calls,
            (Calls{"shape-line 0,55 100,55 pen FF808080 w1 solid", "shape-line 0,45 100,45 pen FF808080 w1 solid"}));
}

TEST_F(ObjectDrawSlotsTest, CirclesAndTheirSelectionOutlines) {
  CircleObject_Draw(Circle(20, 2), &port);
  EXPECT_EQ(port.calls, (Calls{"shape-ellipse 30,30,70,70 pen FF00FF00 w3 solid"}));

  port.calls.clear();
  // Weight 2 puts the outlines 3 off the circle: radius 20 - 3 = 17 inside, drawn first, and 20 +
  // 3 = 23 outside.
  CircleObject_DrawSelected(Circle(20, 2), &port);
  EXPECT_EQ(port.calls, (Calls{"shape-ellipse 33,33,67,67 pen FF808080 w1 solid",
                               "shape-ellipse 27,27,73,73 pen FF808080 w1 solid"}));

  port.calls.clear();
  // A radius not above the outline distance has no inner outline.
  CircleObject_DrawSelected(Circle(2, 1), &port);
  EXPECT_EQ(port.calls, (Calls{"shape-ellipse 46,46,54,54 pen FF808080 w1 solid"}));
}

// The call holds the start and the sweep, not the end. From 90 degrees to 0 the difference is -90,
// and a full turn is added to keep the sweep forward: 270.
TEST_F(ObjectDrawSlotsTest, ArcsSweepForwardFromTheirStart) {
  struct Case {
    double start, end;
    const char* call;
  } cases[] = {
      {0, kPi / 2, "shape-arc 40,40,60,60 0 90 pen FF00FF00 w1 solid"},
      {kPi / 2, 0, "shape-arc 40,40,60,60 90 270 pen FF00FF00 w1 solid"},
  };
  for (const Case& c : cases) {
    port.calls.clear();
    ArcObject_Draw(Arc(c.start, c.end), &port);
    EXPECT_EQ(port.calls, Calls{c.call});
  }

  port.calls.clear();
  // The outlines keep the arc's start and sweep and change only the radius, by 2 each way: 8 gives
  // the box 42 to 58, and 12 gives 38 to 62.
  ArcObject_DrawSelected(Arc(0, kPi / 2), &port);
  EXPECT_EQ(port.calls, (Calls{"shape-arc 42,42,58,58 0 90 pen FF808080 w1 solid",
                               "shape-arc 38,38,62,62 0 90 pen FF808080 w1 solid"}));
}

TEST_F(ObjectDrawSlotsTest, AStraightArcDrawsAsASegmentAndIsSelectedByOffsetLines) {
  GObj* object = Arc(0, 0);
  ArcObject* record = ArcOf(object);
  // Orientation 0 marks the record as straight and changes what its fields mean: the centre is the
  // first end, and radius and start angle are the second end's x and y. It must be set after Arc,
  // which writes 1.
  record->arc.orientation = 0;
  record->arc.centre = {10, 10};
  record->arc.radius = 50;      // second end x
  record->arc.startAngle = 10;  // second end y
  ArcObject_Draw(object, &port);
  EXPECT_EQ(port.calls, (Calls{"shape-line 10,10 50,10 pen FF00FF00 w1 solid"}));

  port.calls.clear();
  // The four calls are two lines, each drawn twice: y 8 and 12, then 12 and 8. The lists are
  // compared in order, so a change in the order of drawing fails here too.
  ArcObject_DrawSelected(object, &port);
  EXPECT_EQ(port.calls,
            (Calls{"shape-line 10,8 50,8 pen FF808080 w1 solid", "shape-line 10,12 50,12 pen FF808080 w1 solid",
                   "shape-line 10,12 50,12 pen FF808080 w1 solid", "shape-line 10,8 50,8 pen FF808080 w1 solid"}));
}

TEST_F(ObjectDrawSlotsTest, AScaledPointIsDrawnAtTheOutputsPlaceAndKeepsItsOwn) {
  testing::RecordingRenderContext context(&port);
  // The fields are used as x offset, y offset, scale and the active switch. The offset is added
  // before scaling, and the disc keeps its radius of 1.5: the centre (30, 20) gives 28.5 to 31.5
  // across.
  context.scaledOutput = {5, -10, 2.0, true};
  port.SetCurrentRenderContext(&context);
  GObj* object = Point(0);
  PointObject_DrawScaled(object, &port);
  port.SetCurrentRenderContext(nullptr);
  // (10 + 5) x 2, (20 - 10) x 2.
  EXPECT_EQ(port.calls, (Calls{"shape-fill-ellipse 28.5,18.5,31.5,21.5 brush FFFF0000"}));
  // Scaled drawing must leave the object as it was: if the output's coordinates stayed in the
  // point, the next draw would start from the wrong place.
  EXPECT_EQ(PointPosition(object).x, 10);
  EXPECT_EQ(PointPosition(object).y, 20);
}

TEST_F(ObjectDrawSlotsTest, TheStyleTablesFollowTheScale) {
  // Radius and rim width both double, 2 to 4 and 1 to 2, while the centre stays at (10, 20): the
  // scale applies to the style tables, not to positions.
  ScaleObjectStyleMetrics(2.0);
  PointObject_Draw(Point(1), &port);
  EXPECT_EQ(port.calls,
            (Calls{"shape-fill-ellipse 6,16,14,24 brush FFFF0000", "shape-ellipse 6,16,14,24 pen FF000000 w2 solid"}));
}

}  // namespace
}  // namespace vgp

namespace vgp {
namespace {

TEST(ExtendToClipRectTest, MeetsTheBorderTowardTheSecondPointOrFails) {
  const PortRect clip{0, 0, 100, 100};
  struct Case {
    PointD from, through;
    bool met;
    PointD at;
  } cases[] = {
      {{50, 50}, {50, 50}, false, {}},        // equal points have no direction
      {{50, 50}, {50, 60}, true, {50, 100}},  // down to the bottom edge
      {{50, 50}, {40, 50}, true, {0, 50}},    // left to the left edge
      {{50, 50}, {60, 55}, true, {100, 75}},  // through the right edge
      {{10, 150}, {20, 150}, false, {}},      // below the view: the border point lies outside
      {{50, 50}, {40, 20}, true, {100.0 / 3, 0}},
  };
  for (const Case& c : cases) {
    PointD out;
    // A vertical pair divides by zero and passes an infinite slope, and equal points pass 0 / 0,
    // which is not a number; the function has to cope with both.
    const double slope = (c.through.y - c.from.y) / (c.through.x - c.from.x);
    EXPECT_EQ(ExtendToClipRect(c.from, c.through, slope, clip, out), c.met) << c.from.x << "," << c.from.y;
    // The point is checked only on success, so callers should not read it after a false result.
    // The tolerance allows for the rounding of values such as 100 / 3.
    if (c.met) {
      EXPECT_NEAR(out.x, c.at.x, 1e-9);
      EXPECT_NEAR(out.y, c.at.y, 1e-9);
    }
  }
}

}  // namespace
}  // namespace vgp
