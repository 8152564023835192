// The interiors' draw slots as shape calls on a recording port: the fill's
// translucency, the borders of highlighted and bordered polygons, sectors
// against circular segments, and the selection hatch anchored to the object.

#include <gtest/gtest.h>

#include <numbers>
#include <string>
#include <vector>

#include "VGPCore/construction/sketch/draw_flags.h"
#include "VGPCore/construction/tables/named_rows.h"
#include "VGPCore/kinds/circles/arc_kinds.h"
#include "VGPCore/kinds/circles/circle_kinds.h"
#include "VGPCore/kinds/polygons/polygon_kinds.h"
#include "platform/drawing/objects/area_brushes.h"
#include "platform/drawing/objects/object_draw_slots.h"
#include "platform/drawing/objects/object_style_metrics.h"
#include "support/recording_port.h"
#include "test_color_scheme.h"

namespace vgp {
namespace {

using testing::RecordingPort;
using Calls = std::vector<std::string>;
constexpr int32_t kCircleInteriorGenus = 16;

// Asking rfind for a match at position 0 tests the start of the string alone, without searching
// the rest.
bool StartsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

// Keeps the recorded calls that begin with "shape-", in drawing order, so whatever else a slot
// asks of the port does not enter the comparisons.
Calls ShapeCalls(const RecordingPort& port) {
  Calls shapes;
  for (const std::string& call : port.calls) {
    if (StartsWith(call, "shape-")) shapes.push_back(call);
  }
  return shapes;
}

// The builders fill one polygon, one circle and one arc held by the fixture and return the header
// inside. Building again therefore overwrites the earlier object of that type, and the pointers
// last as long as the test. The port collects calls until a test clears them.
class InteriorDrawingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The pen widths expected below, w1 and w3, are those at scale 1.
    ScaleObjectStyleMetrics(1.0);
    port.SetColorScheme(testing::TestColorScheme());
    port.clipRect = {0, 0, 100, 100};
  }

  // Leaves flags and drawFlags as they were. They start at zero with the fixture's
  // value-initialised objects, and a test that sets one keeps it through later builds.
  static void Style(GObj& header, int32_t kind, int32_t genus, float opacity) {
    header.kind = static_cast<int16_t>(kind);
    header.genus = genus;
    header.style[0] = 1;
    header.style[1] = kPenSolid;
    // Red sits in the low byte here, while recorded brushes and pens read alpha, red, green, blue:
    // 0x0000FF at full opacity is recorded as FFFF0000.
    header.color = 0x0000FF;  // red
    header.opacity = opacity;
  }
  // A right-angled triangle running 40 right and 30 down from its first corner: (10, 20), (50,
  // 20), (10, 50) by default. The polygon points at the fixture's vertex array instead of owning
  // its corners.
  GObj* Triangle(float opacity, PointD first = {10, 20}) {
    Style(polygon.header, kPolygonKind, kTriangleGenus, opacity);
    vertices[0] = first;
    vertices[1] = {first.x + 40, first.y};
    vertices[2] = {first.x, first.y + 30};
    polygon.vertexCount = 3;
    polygon.vertices = vertices;
    return &polygon.header;
  }
  // Centre (50, 40) and radius 10 give the recorded box 40,30,60,50.
  GObj* Disc(float opacity) {
    Style(circle.header, kCircleInteriorKind, kCircleInteriorGenus, opacity);
    circle.centre = {50, 40};
    circle.radius = 10;
    return &circle.header;
  }
  // A quarter arc, recorded as "0 90" in degrees within the box 40,40,60,60. The genus decides
  // between pie and circular segment.
  GObj* ArcInterior(int32_t genus) {
    Style(arc.header, kArcInteriorKind, genus, 0.5f);
    arc.arc.centre = {50, 50};
    arc.arc.radius = 10;
    arc.arc.startAngle = 0;
    arc.arc.endAngle = std::numbers::pi / 2;
    arc.arc.orientation = 1;
    return &arc.header;
  }

  RecordingPort port;
  PolygonObject polygon{};
  PointD vertices[3];
  CircleObject circle{};
  ArcObject arc{};
};

// Alpha is the opacity times 255 with the fraction dropped: 0.25 gives 63.75, so 3F, not 40.
// Comparing whole lists also shows that no border follows the fill, and that a fill of alpha 00 is
// still issued.
TEST_F(InteriorDrawingTest, AnInteriorIsFilledInItsColourAtItsOpacityAndNothingElse) {
  struct Case {
    const char* what;
    float opacity;
    uint8_t flags;
    const char* brush;
  } cases[] = {
      {"a quarter", 0.25f, 0, "brush 3FFF0000"},
      {"opaque", 1.0f, 0, "brush FFFF0000"},
      {"invisible", 0.0f, 0, "brush 00FF0000"},
      // The ghost's drawing opacity 0.5 times the object's 0.5.
      {"ghost", 0.5f, kDrawFlagGhost, "brush 3FFF0000"},
  };
  for (const Case& c : cases) {
    port.calls.clear();
    GObj* object = Triangle(c.opacity);
    // Set after building, because the builder would carry over the flags of the previous case.
    object->drawFlags = c.flags;
    PolygonInterior_Draw(object, &port);
    EXPECT_EQ(ShapeCalls(port), Calls{std::string("shape-fill-polygon 10,20 50,20 10,50 ") + c.brush}) << c.what;

    port.calls.clear();
    object = Disc(c.opacity);
    object->drawFlags = c.flags;
    CircleInterior_Draw(object, &port);
    EXPECT_EQ(ShapeCalls(port), Calls{std::string("shape-fill-ellipse 40,30,60,50 ") + c.brush}) << c.what;
  }
}

TEST_F(InteriorDrawingTest, AHighlightedBorderedPolygonGetsItsOwnBorderThenTheSelectionBorderOverIt) {
  GObj* object = Triangle(0.25f);
  object->flags = kPolygonFillBorderFlag;
  PolygonInterior_Draw(object, &port);
  // The border in the object's colour without its opacity, bevelled.
  EXPECT_EQ(ShapeCalls(port), (Calls{"shape-fill-polygon 10,20 50,20 10,50 brush 3FFF0000",
                                     "shape-polygon 10,20 50,20 10,50 pen FFFF0000 w1 solid bevel"}));

  port.calls.clear();
  object->drawFlags = kDrawFlagHighlighted;
  PolygonInterior_Draw(object, &port);
  EXPECT_EQ(ShapeCalls(port), (Calls{"shape-fill-polygon 10,20 50,20 10,50 brush 3FFF0000",
                                     "shape-polygon 10,20 50,20 10,50 pen FFFF0000 w1 solid bevel",
                                     "shape-polygon 10,20 50,20 10,50 pen FFFA0505 w3 solid bevel"}));

  port.calls.clear();
  CircleInterior_Draw(Disc(0.25f), &port);
  // The port is not cleared between these two draws, so the list below holds the plain disc's fill
  // first, then the highlighted disc's fill and outline.
  circle.header.drawFlags = kDrawFlagHighlighted;
  CircleInterior_Draw(&circle.header, &port);
  EXPECT_EQ(ShapeCalls(port),
            (Calls{"shape-fill-ellipse 40,30,60,50 brush 3FFF0000", "shape-fill-ellipse 40,30,60,50 brush 3FFF0000",
                   "shape-ellipse 40,30,60,50 pen FFFA0505 w3 solid bevel"}));
}

TEST_F(InteriorDrawingTest, ASectorFillsThePieAndACircularSegmentOnlyWhatItsChordCutsOff) {
  ArcInterior_Draw(ArcInterior(kSectorGenus), &port);
  EXPECT_EQ(ShapeCalls(port), Calls{"shape-fill-pie 40,40,60,60 0 90 brush 7FFF0000"});

  port.calls.clear();
  ArcInterior_Draw(ArcInterior(kCircularSegmentGenus), &port);
  const Calls chord = ShapeCalls(port);
  ASSERT_EQ(chord.size(), 1u);
  // The arc, closed by the straight line between its ends: no centre point.
  EXPECT_TRUE(StartsWith(chord[0], "shape-fill-path [ arc 40,40,60,60 0 90 ]")) << chord[0];

  port.calls.clear();
  // The arc still has the circular segment's genus from the build above, so this is its
  // highlighted form.
  arc.header.drawFlags = kDrawFlagHighlighted;
  ArcInterior_Draw(&arc.header, &port);
  const Calls highlighted = ShapeCalls(port);
  ASSERT_EQ(highlighted.size(), 2u);
  EXPECT_TRUE(StartsWith(highlighted[1], "shape-path [ arc 40,40,60,60 0 90")) << highlighted[1];
  EXPECT_NE(highlighted[1].find("pen FFFA0505 w3"), std::string::npos) << highlighted[1];
}

// The anchor is the position less the scroll, in whole pixels with the fraction dropped: 30.75 - 7
// gives 23 and 20.5 + 3 gives 23. Disc and sector anchor at their centres, (50, 40) becoming 43,43
// and (50, 50) becoming 43,53.
TEST_F(InteriorDrawingTest, TheSelectionHatchIsAnchoredAtTheObjectLessTheScrollEvenWhenTheFillIsInvisible) {
  port.scrollX = 7;
  port.scrollY = -3;
  PolygonInterior_DrawSelected(Triangle(0.0f, {30.75, 20.5}), &port);
  CircleInterior_DrawSelected(Disc(0.0f), &port);
  ArcInterior_DrawSelected(ArcInterior(kSectorGenus), &port);
  const Calls calls = ShapeCalls(port);
  // One call per object: the selected slot adds the hatch without repeating the fill or drawing a
  // border.
  ASSERT_EQ(calls.size(), 3u);
  EXPECT_EQ(calls[0], "shape-fill-polygon 30.75,20.5 70.75,20.5 30.75,50.5 brush hatch FF808080 at 23,23");
  EXPECT_EQ(calls[1], "shape-fill-ellipse 40,30,60,50 brush hatch FF808080 at 43,43");
  EXPECT_EQ(calls[2], "shape-fill-pie 40,40,60,60 0 90 brush hatch FF808080 at 43,53");
}

// At phase 2 the origin is still taken over; at phase 3 the call leaves the port's stored origin
// alone, so (12, 14) survives the request for (40, 44).
TEST_F(InteriorDrawingTest, ThinnedSamplesPastTheSecondPhaseKeepTheFirstAnchor) {
  port.dashPhase = 2;
  SetHatchOrigin(port, {12, 14});
  EXPECT_EQ(port.hatchOriginX, 12);
  EXPECT_EQ(port.hatchOriginY, 14);
  port.dashPhase = 3;
  SetHatchOrigin(port, {40, 44});
  EXPECT_EQ(port.hatchOriginX, 12);
  EXPECT_EQ(port.hatchOriginY, 14);
}

}  // namespace
}  // namespace vgp
