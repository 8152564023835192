// Texts, measurements and values on a recording port: the caption at the
// drawing opacity with the ghost rule and the frame of a highlighted box; the
// selected look's outline and wash around the box, the width handle of a
// selected plain text only, and the box's own drawing on top with the
// drawn-selected flag.

#include "platform/drawing/objects/text_box_drawing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <span>
#include <string>
#include <vector>

#include "VGPCore/construction/sketch/box_caption_drawer.h"
#include "VGPCore/construction/sketch/draw_flags.h"
#include "VGPCore/construction/sketch/kind_table.h"
#include "VGPCore/construction/tables/named_rows.h"
#include "platform/drawing/fade_level.h"
#include "support/recording_port.h"
#include "test_color_scheme.h"

namespace vgp::testing {
namespace {

// What the caption routine was handed, each time it ran.
struct CaptionCall {
  uint8_t flags;
  float opacity;
  bool clipped;
  Rect16 clip;
  int32_t fadeLevel;
  DrawingMode mode;
};
std::vector<CaptionCall> g_captions;
std::vector<uint8_t> g_flagsWhenDrawn;
void RecordCaption(GObj* object, GraphicsPort* port, const Rect16* clip, float opacity) {
  g_flagsWhenDrawn.push_back(object->drawFlags);
  g_captions.push_back(
      {object->drawFlags, opacity, clip != nullptr, clip ? *clip : Rect16{}, GetFadeLevel(), port->PortDrawingMode()});
  port->PortFillRect({1, 1, 2, 2});  // the caption, so its place among the calls shows
}

// A recording port that also notes the pen colour and the drawing mode of
// each device fill and outline, which the selected look draws in.
class PenNotingPort : public RecordingPort {
 public:
  void PortFillRect(const RectF& rect) override {
    RecordingPort::PortFillRect(rect);
    Note();
  }
  void PortDrawPolygon(std::span<const PointF> points) override {
    RecordingPort::PortDrawPolygon(points);
    Note();
  }

 private:
  void Note() {
    char colour[16];
    std::snprintf(colour, sizeof colour, "%06X", static_cast<unsigned>(GetPenState().color));
    calls.back() += std::string(" in ") + colour + (PortDrawingMode() == DrawingMode::kGdi ? " device" : " shapes");
  }
};

class TextBoxDrawingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetKindTable();
    g_flagsWhenDrawn.clear();
    g_captions.clear();
    savedDrawer_ = SetBoxCaptionDrawer(&RecordCaption);
    savedFadeLevel_ = GetFadeLevel();
    RegisterTextBoxDrawing();
    SketchColorScheme scheme = TestColorScheme();
    scheme.mean = 0xC0C0C0;  // the light highlight
    port_.SetColorScheme(scheme);
  }
  void TearDown() override {
    SetBoxCaptionDrawer(savedDrawer_);
    SetFadeLevel(savedFadeLevel_);
    ResetKindTable();
  }
  GObj Box(int32_t kind, int32_t row, bool selected) {
    GObj box{};
    box.kind = kind;
    box.constraint = row;
    box.bounds = Rect16{100, 50, 160, 70};
    box.nextSelected = selected ? &box : kNoLink;
    box.handlesFlag = 1;
    return box;
  }
  std::vector<std::string> Shapes() const {
    std::vector<std::string> kept;
    for (const std::string& call : port_.calls)
      if (call.starts_with("shape-")) kept.push_back(call);
    return kept;
  }
  PenNotingPort port_;
  BoxCaptionDrawer savedDrawer_ = nullptr;
  int32_t savedFadeLevel_ = 0;
};

TEST_F(TextBoxDrawingTest, EachTextLikeKindTakesTheSlotAndDrawsItselfOnTop) {
  for (const int32_t kind : {kTextKind, kMeasurementKind, kValueKind}) {
    SCOPED_TRACE(kind);
    const ClassDescriptor* row = KindDescriptor(KindId{kind});
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->drawSelected, &TextBox_DrawSelected);
    EXPECT_EQ(row->draw, &TextBox_Draw);
  }
  GObj measurement = Box(kMeasurementKind, 0, true);
  measurement.drawFlags = kDrawFlagHighlighted;
  port_.SetPortDrawingMode(DrawingMode::kGdiPlus);
  TextBox_DrawSelected(&measurement, &port_);
  // All of it whole-pixel device drawing, none of it anti-aliased shapes: an
  // outline one pixel outside the box (60 x 20 at 100, 50) in the contrast
  // colour, the box washed in the light highlight colour within a rim of
  // the background, then the box's own drawing.
  EXPECT_TRUE(Shapes().empty());
  const std::vector<std::string> expected{
      "polygon 99,49 160,49 160,70 99,70 in 000000 device", "fill-rect 100,50,160,70 in C0C0C0 device",
      "polygon 100,50 159,50 159,69 100,69 in FFFFFF device", "fill-rect 1,1,2,2 in 000000 device",
      "polygon 98,48 161,48 161,71 98,71 in 0505FA device"};
  EXPECT_EQ(port_.calls, expected);
  ASSERT_EQ(g_flagsWhenDrawn.size(), 1u);
  EXPECT_EQ(g_flagsWhenDrawn[0], kDrawFlagHighlighted | kDrawFlagDrawnSelected);
  EXPECT_EQ(measurement.drawFlags, kDrawFlagHighlighted);
  EXPECT_EQ(port_.PortDrawingMode(), DrawingMode::kGdiPlus);
}

TEST_F(TextBoxDrawingTest, OnlyASelectedPlainTextWithHandlesGetsTheWidthHandle) {
  const struct {
    int32_t kind, row;
    bool selected;
    int32_t handles;
    bool handle;
  } cases[] = {
      {kTextKind, 0, true, 1, true},         {kTextKind, 87, true, 1, true},   {kTextKind, 0, false, 1, false},
      {kTextKind, 0, true, 0, false},        {kTextKind, 104, true, 1, false}, {kValueKind, 0, true, 1, false},
      {kMeasurementKind, 0, true, 1, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.kind) + " row " + std::to_string(c.row));
    port_.calls.clear();
    GObj box = Box(c.kind, c.row, c.selected);
    box.handlesFlag = c.handles;
    TextBox_DrawSelected(&box, &port_);
    // A 5-pixel square over the box's bottom-right corner, in the contrast colour.
    const bool drawn = std::find(port_.calls.begin(), port_.calls.end(), "fill-rect 156,66,161,71 in 000000 device") !=
                       port_.calls.end();
    EXPECT_EQ(drawn, c.handle);
    EXPECT_EQ(port_.calls.size(), c.handle ? 5u : 4u);
  }
}

TEST_F(TextBoxDrawingTest, TheCaptionDrawsAtTheDrawingOpacityTimesTheObjectsInGdiMode) {
  const struct {
    uint8_t flags;
    int32_t fadeLevel;
    float opacity;  // of the caption, for an object of opacity 0.8
  } cases[] = {
      {0, 0, 0.8f},
      {kDrawFlagFading, 10, 0.4f},
      // A ghost fades to a quarter whatever the fade level was; a ghost that
      // does not fade is at half.
      {kDrawFlagGhost | kDrawFlagFading, 2, 0.2f},
      {kDrawFlagGhost | kDrawFlagFading, 19, 0.2f},
      {kDrawFlagGhost, 19, 0.4f},
      {kDrawFlagDimmed, 0, 0.4f},
  };
  port_.SetPortDrawingMode(DrawingMode::kGdiPlus);
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.flags) + " at level " + std::to_string(c.fadeLevel));
    g_captions.clear();
    SetFadeLevel(c.fadeLevel);
    GObj box = Box(kValueKind, 0, false);
    box.opacity = 0.8f;
    box.drawFlags = c.flags;
    TextBox_Draw(&box, &port_);
    ASSERT_EQ(g_captions.size(), 1u);
    EXPECT_FLOAT_EQ(g_captions[0].opacity, c.opacity);
    EXPECT_EQ(g_captions[0].mode, DrawingMode::kGdi);
    EXPECT_EQ(GetFadeLevel(), c.fadeLevel);
    EXPECT_EQ(port_.PortDrawingMode(), DrawingMode::kGdiPlus);
  }
}

TEST_F(TextBoxDrawingTest, TheCaptionIsClippedToThePassesViewWhenItHasOne) {
  GObj box = Box(kTextKind, 0, false);
  TextBox_Draw(&box, &port_);
  port_.viewRect = {10, 20, 300, 200};
  TextBox_Draw(&box, &port_);
  ASSERT_EQ(g_captions.size(), 2u);
  EXPECT_FALSE(g_captions[0].clipped);
  ASSERT_TRUE(g_captions[1].clipped);
  EXPECT_EQ(g_captions[1].clip.left, 10);
  EXPECT_EQ(g_captions[1].clip.top, 20);
  EXPECT_EQ(g_captions[1].clip.right, 300);
  EXPECT_EQ(g_captions[1].clip.bottom, 200);
}

TEST_F(TextBoxDrawingTest, AHighlightedBoxGetsAThickSelectionFrameAfterItsCaption) {
  GObj box = Box(kTextKind, 0, false);
  TextBox_Draw(&box, &port_);
  ASSERT_EQ(port_.calls.size(), 1u);  // the caption alone
  port_.calls.clear();
  const CurrentPenState before{0x010203, 0.5f, 7.0f, kPenSolid};
  port_.SetPenState(before);
  box.drawFlags = kDrawFlagHighlighted;
  TextBox_Draw(&box, &port_);
  ASSERT_EQ(port_.calls.size(), 2u);
  EXPECT_EQ(port_.calls[0], "fill-rect 1,1,2,2 in 010203 device");
  // The box is (100, 50)..(160, 70): the frame runs 2 pixels around it, in
  // the selection colour.
  EXPECT_EQ(port_.calls[1], "polygon 98,48 161,48 161,71 98,71 in 0505FA device");
  EXPECT_EQ(port_.GetPenState().color, before.color);
  EXPECT_EQ(port_.GetPenState().width, before.width);
}

TEST_F(TextBoxDrawingTest, WithoutACaptionRoutineOnlyTheFrameIsDrawn) {
  SetBoxCaptionDrawer(nullptr);
  GObj box = Box(kMeasurementKind, 0, false);
  box.drawFlags = kDrawFlagHighlighted;
  TextBox_Draw(&box, &port_);
  EXPECT_EQ(port_.calls, (std::vector<std::string>{"polygon 98,48 161,48 161,71 98,71 in 0505FA device"}));
}

}  // namespace
}  // namespace vgp::testing
