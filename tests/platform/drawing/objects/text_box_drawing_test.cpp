// The selected look of texts, measurements and values on a recording port:
// the outline and wash around the box, the width handle of a selected plain
// text only, and the box's own drawing on top with the drawn-selected flag.

#include "platform/drawing/objects/text_box_drawing.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "VGPCore/construction/sketch/draw_flags.h"
#include "VGPCore/construction/sketch/kind_table.h"
#include "VGPCore/construction/tables/named_rows.h"
#include "support/recording_port.h"
#include "test_color_scheme.h"

namespace vgp::testing {
namespace {

std::vector<uint8_t> g_flagsWhenDrawn;
void RecordBoxDraw(GObj* object, GraphicsPort*) { g_flagsWhenDrawn.push_back(object->drawFlags); }

class TextBoxDrawingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetKindTable();
    g_flagsWhenDrawn.clear();
    KindOperations own;
    own.draw = &RecordBoxDraw;
    for (const int32_t kind : {kTextKind, kMeasurementKind, kValueKind}) RegisterKindOperations(KindId{kind}, own);
    RegisterTextBoxDrawing();
    SketchColorScheme scheme = TestColorScheme();
    scheme.mean = 0xC0C0C0;  // the light highlight
    port_.SetColorScheme(scheme);
  }
  void TearDown() override { ResetKindTable(); }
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
  RecordingPort port_;
};

TEST_F(TextBoxDrawingTest, EachTextLikeKindTakesTheSlotAndDrawsItselfOnTop) {
  for (const int32_t kind : {kTextKind, kMeasurementKind, kValueKind}) {
    SCOPED_TRACE(kind);
    const ClassDescriptor* row = KindDescriptor(KindId{kind});
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->drawSelected, &TextBox_DrawSelected);
    EXPECT_EQ(row->draw, &RecordBoxDraw);
  }
  GObj measurement = Box(kMeasurementKind, 0, true);
  measurement.drawFlags = kDrawFlagHighlighted;
  TextBox_DrawSelected(&measurement, &port_);
  const std::vector<std::string> shapes = Shapes();
  ASSERT_EQ(shapes.size(), 2u);
  // An outline one pixel outside the box in the contrast colour, then the
  // box washed in the light highlight colour.
  EXPECT_TRUE(shapes[0].starts_with("shape-rect ")) << shapes[0];
  EXPECT_NE(shapes[0].find("FF000000"), std::string::npos) << shapes[0];
  EXPECT_TRUE(shapes[1].starts_with("shape-fill-rect ")) << shapes[1];
  EXPECT_NE(shapes[1].find("FFC0C0C0"), std::string::npos) << shapes[1];
  ASSERT_EQ(g_flagsWhenDrawn.size(), 1u);
  EXPECT_EQ(g_flagsWhenDrawn[0], kDrawFlagHighlighted | kDrawFlagDrawnSelected);
  EXPECT_EQ(measurement.drawFlags, kDrawFlagHighlighted);
}

TEST_F(TextBoxDrawingTest, OnlyASelectedPlainTextWithHandlesGetsTheWidthHandle) {
  const struct {
    int32_t kind, row;
    bool selected;
    int32_t handles;
    size_t shapes;
  } cases[] = {
      {kTextKind, 0, true, 1, 3},        {kTextKind, 87, true, 1, 3},  {kTextKind, 0, false, 1, 2},
      {kTextKind, 0, true, 0, 2},        {kTextKind, 104, true, 1, 2}, {kValueKind, 0, true, 1, 2},
      {kMeasurementKind, 0, true, 1, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.kind) + " row " + std::to_string(c.row));
    port_.calls.clear();
    GObj box = Box(c.kind, c.row, c.selected);
    box.handlesFlag = c.handles;
    TextBox_DrawSelected(&box, &port_);
    const std::vector<std::string> shapes = Shapes();
    ASSERT_EQ(shapes.size(), c.shapes);
    if (c.shapes == 3) {
      EXPECT_TRUE(shapes[2].starts_with("shape-fill-rect ")) << shapes[2];
      EXPECT_NE(shapes[2].find("FF000000"), std::string::npos) << shapes[2];
    }
  }
}

}  // namespace
}  // namespace vgp::testing
