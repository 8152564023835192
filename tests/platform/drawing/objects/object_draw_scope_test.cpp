// The opacity rule, the object colours and pens, and the thinning of
// highlighted samples that every draw slot shares.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "VGPCore/construction/sketch/draw_flags.h"
#include "VGPCore/construction/tables/named_rows.h"
#include "platform/drawing/fade_level.h"
#include "platform/drawing/objects/object_draw_scope.h"
#include "platform/drawing/objects/object_style_metrics.h"
#include "support/recording_port.h"

namespace vgp {
namespace {

// Dimming halves the opacity of a point and of genus 80 but leaves an interior at 0.75. The two
// fading rows fit 1 - level / 20: level 5 gives 0.75 and level 20 gives 0. In the last row fading
// at level 0 gives 1, so the ghost's 0.5 is set aside, not multiplied in.
TEST(ObjectDrawOpacityTest, FlagsAndGenusGiveTheOpacity) {
  struct Case {
    const char* what;
    int32_t genus;
    uint8_t flags;
    int32_t fade;
    float opacity;
  } cases[] = {
      {"normal point", kPointGenus, 0, 0, 1.0f},
      {"ghost", kPointGenus, kDrawFlagGhost, 0, 0.5f},
      {"dimmed point", kPointGenus, kDrawFlagDimmed, 0, 0.5f},
      {"dimmed interior", kGenusInterior, kDrawFlagDimmed, 0, 0.75f},
      {"dimmed union genus", 80, kDrawFlagDimmed, 0, 0.5f},
      {"fading at 5", kPointGenus, kDrawFlagFading, 5, 0.75f},
      {"faded out", kPointGenus, kDrawFlagFading, 20, 0.0f},
      {"fading wins over ghost", kPointGenus, kDrawFlagFading | kDrawFlagGhost, 0, 1.0f},
  };
  for (const Case& c : cases) {
    // The level is shared state, not an argument of GetDrawOpacity, so it has to be set before
    // each call; the 0 after the loop keeps a fade out of later tests.
    SetFadeLevel(c.fade);
    EXPECT_FLOAT_EQ(GetDrawOpacity(c.genus, c.flags), c.opacity) << c.what;
  }
  SetFadeLevel(0);
}

class ObjectColoursTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The style tables outlive a test: the lightening test below leaves them at 0.4, so the widths
    // expected here need the scale set again.
    ScaleObjectStyleMetrics(1.0);
    SketchColorScheme scheme;
    scheme.accent = 0x0505FA;
    scheme.second = 0x808080;
    port.SetColorScheme(scheme);
    object.kind = kStraightKind;
    object.genus = kSegmentGenus;
    object.color = 0x112233;
    object.opacity = 0.5f;
    object.style[0] = 1;
    object.style[1] = kPenDotted;
  }
  testing::RecordingPort port;
  GObj object{};
};

TEST_F(ObjectColoursTest, FillAndLineTakeTheObjectOpacityButTheOutlineDoesNot) {
  // Object colours keep red in the low byte, ARGB keeps blue there, so 0x112233 comes out as
  // 332211. The alpha is 0.5 x 255 = 127.5, truncated to 0x7F.
  EXPECT_EQ(ObjectFillArgb(object), 0x7F332211u);
  EXPECT_EQ(ObjectLineArgb(object, port), 0x7F332211u);
  EXPECT_EQ(ObjectOutlineArgb(object), 0xFF332211u);
  EXPECT_EQ(CreateObjectPen(port, object), (ShapePen{0x7F332211u, 1.0f, ShapeDash::kDotted}));
  EXPECT_EQ(CreateObjectOutlinePen(object), (ShapePen{0xFF332211u, 1.0f, ShapeDash::kSolid, ShapeJoin::kBevel}));
  EXPECT_EQ(CreateHighlightPen(port), (ShapePen{0xFFFA0505u, 3.0f, ShapeDash::kSolid, ShapeJoin::kBevel}));

  // Highlighting replaces colour, opacity and pattern together: the accent 0x0505FA becomes an
  // opaque FA0505, and the dotted pen turns solid and 1 + 2 = 3 wide.
  SetDrawFlags(&object, kDrawFlagHighlighted);
  EXPECT_EQ(ObjectLineArgb(object, port), 0xFFFA0505u);
  EXPECT_EQ(CreateObjectPen(port, object), (ShapePen{0xFFFA0505u, 3.0f, ShapeDash::kSolid}));
}

TEST_F(ObjectColoursTest, ALineBelowAPixelIsLightenedByOneMinusItsWidth) {
  // Row 0 is 0.5 wide at scale 1, below the pixel at which the width starts to count; full opacity
  // leaves the width as the one thing that lowers the alpha.
  object.style[0] = 0;
  object.opacity = 1.0f;
  // 1 x (1 - 0.5) x 255 = 127.5, truncated.
  EXPECT_EQ(ObjectLineArgb(object, port), 0x7F332211u);
  ScaleObjectStyleMetrics(0.4);  // width 0.2: 0.8 x 255 = 204
  EXPECT_EQ(ObjectLineArgb(object, port), 0xCC332211u);
  // Highlighted, the line is 2 wider and no longer thinned.
  SetDrawFlags(&object, kDrawFlagHighlighted);
  EXPECT_EQ(ObjectLineArgb(object, port), 0xFFFA0505u);
}

TEST_F(ObjectColoursTest, TheScopeSwitchesToShapesAndBack) {
  // Starting in GDI mode makes the switch visible. The inner block ends the scope, whose
  // destructor has to put the old mode back.
  port.SetPortDrawingMode(DrawingMode::kGdi);
  {
    ObjectDrawScope scope(port, object);
    EXPECT_EQ(port.PortDrawingMode(), DrawingMode::kGdiPlus);
    EXPECT_EQ(scope.LineRow(), 1);
  }
  EXPECT_EQ(port.PortDrawingMode(), DrawingMode::kGdi);

  // A highlighted point takes row 2 in place of its own row 3, so highlighting can also make a
  // point smaller.
  object.style[2] = 3;
  SetDrawFlags(&object, kDrawFlagHighlighted);
  ObjectDrawScope highlighted(port, object);
  EXPECT_EQ(highlighted.PointRow(), 2);
}

TEST(DashThinningTest, APointArrayHighlightsOneSampleInSixteen) {
  testing::RecordingPort port;
  GObj array{};
  array.kind = kPointArrayKind;
  // 100 / 16 truncates to a period of 6, the number of samples skipped after a drawn one: 1 is
  // drawn, 2 to 7 are not, 8 is drawn again.
  BeginDashThinning(port, array, 100);
  EXPECT_EQ(port.dashPeriod, 6);
  std::vector<int> drawn;
  for (int sample = 1; sample <= 22; ++sample) {
    if (NextDashSample(port)) drawn.push_back(sample);
  }
  EXPECT_EQ(drawn, (std::vector<int>{1, 8, 15, 22}));
  // The thinning state lives in the port, so a period left behind would drop samples of the next
  // object.
  EndDashThinning(port);
  EXPECT_EQ(port.dashPeriod, 0);
  EXPECT_EQ(port.dashPhase, 0);

  // 15 / 16 truncates to 0, and a period of 0 lets each sample through. A point gets 0 as well,
  // even with 100 samples, because its kind is not thinned.
  BeginDashThinning(port, array, 15);
  EXPECT_EQ(port.dashPeriod, 0);
  GObj point{};
  point.kind = kPointKind;
  BeginDashThinning(port, point, 100);
  EXPECT_EQ(port.dashPeriod, 0);
  for (int sample = 0; sample < 5; ++sample) EXPECT_TRUE(NextDashSample(port));
}

}  // namespace
}  // namespace vgp

namespace vgp {
namespace {

// Whatever a scope changes in the port's state for its object is given back
// when it ends, so that the next object draws as it would alone.
TEST(ObjectDrawScopeStateTest, DimmedObjectsAndTransformedPicturesDrawUnsmoothedInsideASavedState) {
  struct Case {
    const char* what;
    int32_t genus;
    uint8_t flags;
    std::vector<std::string> calls;
  } cases[] = {
      {"plain point", kPointGenus, 0, {}},
      {"dimmed point", kPointGenus, kDrawFlagDimmed, {"smoothing off"}},
      {"dimmed interior", kGenusInterior, kDrawFlagDimmed, {"compositing copy", "smoothing off"}},
      {"dimmed union genus", 80, kDrawFlagDimmed, {"smoothing off"}},
      {"transformed picture", kGenusTransformedPicture, 0, {"smoothing off"}},
      {"ghost interior", kGenusInterior, kDrawFlagGhost, {}},
  };
  for (const Case& c : cases) {
    // A new port for each row starts with an empty call list, so the comparison sees what this
    // scope's constructor recorded, in order.
    testing::RecordingPort port;
    GObj object{};
    object.genus = c.genus;
    SetDrawFlags(&object, c.flags);
    port.SetPortDrawingMode(DrawingMode::kGdi);
    const int depth = port.stateDepth;
    {
      ObjectDrawScope scope(port, object);
      EXPECT_EQ(port.calls, c.calls) << c.what;
      // The state is saved only where the scope changes something: one level deeper for rows with
      // calls, unchanged for the plain point and the ghost interior. The drawing mode switches in
      // both cases.
      EXPECT_EQ(port.stateDepth, depth + (c.calls.empty() ? 0 : 1)) << c.what;
      EXPECT_EQ(port.PortDrawingMode(), DrawingMode::kGdiPlus) << c.what;
    }
    EXPECT_EQ(port.stateDepth, depth) << c.what;
    EXPECT_EQ(port.PortDrawingMode(), DrawingMode::kGdi) << c.what;
  }
}

}  // namespace
}  // namespace vgp
