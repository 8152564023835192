// Tables drawn on a recording port: the background, every caption centred in
// its cell, the frame with its shadow, the separators, and the rows a clip
// rectangle leaves out.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "VGPCore/construction/sketch/draw_flags.h"
#include "VGPCore/kinds/tables/table_fixture.h"
#include "VGPCore/kinds/tables/table_rows.h"
#include "platform/drawing/fade_level.h"
#include "platform/drawing/objects/table_drawing.h"
#include "support/recording_port.h"
#include "test_color_scheme.h"

namespace vgp::testing {
namespace {

using Calls = std::vector<std::string>;

// Lays out a small table from two values, draws it on a port that logs its calls as text, and
// compares the logged lines with exact coordinates. Drawn() supplies the laid-out object, and
// Drawing() reduces the log to the calls that put ink on the port. The later fixture builds on
// this one to go through the registered drawing functions, with a port that also logs the pen of
// each line.
class TableDrawingTest : public TableTest {
 protected:
  // A table at (100, 50) of the values 1.5 and -2: columns 42 and 32 wide,
  // rows 14 high, lines 1 wide.
  GObj* Drawn() {
    GObj* object = Make(kTableRow, {Value(1.5), Value(-2)});
    // An ASSERT cannot be used in a function that returns a value, so a failure is recorded here
    // and null returned; each test then stops at its own ASSERT_NE.
    EXPECT_NE(object, nullptr);
    if (!object) return nullptr;
    object->bounds.left = 100;
    object->bounds.top = 50;
    // Layout derives right and bottom from left and top, so the corner has to be set first.
    Table_Layout(TableObjectOf(object));
    return object;
  }
  // Font and other state calls are dropped and the rest keep their order, so the expected lists
  // also fix what is painted over what.
  static Calls Drawing(const RecordingPort& port) {
    Calls kept;
    for (const std::string& call : port.calls) {
      if (call.starts_with("text ") || call.starts_with("line ") || call.starts_with("fill-rect ")) {
        kept.push_back(call);
      }
    }
    return kept;
  }
};

TEST_F(TableDrawingTest, CellsAreCentredInsideTheFrameAndItsSeparators) {
  GObj* object = Drawn();
  ASSERT_NE(object, nullptr);
  EXPECT_EQ(object->bounds.right, 179);
  EXPECT_EQ(object->bounds.bottom, 83);
  RecordingPort port;
  DrawTable(&port, object, nullptr, 1.0f);
  // Background first, then the texts row by row, the frame clockwise from its top left corner, the
  // shadow and the separators. The bounds include the shadow: the frame's right line is at 178 and
  // the shadow's at 179, the bounds' right edge.
  const Calls expected = {
      "fill-rect 100,50,179,83", "text 113,62 c1",     "text 151,62 c2",     "text 108,77 1.5",    "text 151,77 -2",
      "line 100,50 178,50",      "line 178,50 178,82", "line 178,82 100,82", "line 100,82 100,50", "line 179,51 179,83",
      "line 179,83 101,83",      "line 145,51 145,81", "line 101,67 177,67",
  };
  EXPECT_EQ(Drawing(port), expected);
  EXPECT_EQ(port.stateDepth, 0);
}

TEST_F(TableDrawingTest, RowsBelowTheClipAreLeftOut) {
  GObj* object = Drawn();
  ASSERT_NE(object, nullptr);
  RecordingPort port;
  // The clip ends at y 60, inside the first row, which runs from the frame at 50 to the separator
  // at 67. That row is drawn whole, even though its texts are placed at 62; the separator and the
  // second row lie wholly below the clip.
  const Rect16 clip{0, 0, 400, 60};
  DrawTable(&port, object, &clip, 1.0f);
  Calls texts, rowLines;
  for (const std::string& call : Drawing(port)) {
    if (call.starts_with("text ")) texts.push_back(call);
    if (call == "line 101,67 177,67") rowLines.push_back(call);
  }
  EXPECT_EQ(texts, (Calls{"text 113,62 c1", "text 151,62 c2"}));
  EXPECT_TRUE(rowLines.empty());
}

// The colour each text was drawn in: the font selected last before it.
Calls TextColours(const RecordingPort& port) {
  Calls colours;
  std::string font;
  for (const std::string& call : port.calls) {
    // Only the part from the colour on is kept, so differences earlier in the font call do not
    // count. Every font call must contain " color ", since substr throws when find comes back
    // empty-handed.
    if (call.starts_with("font ")) font = call.substr(call.find(" color "));
    if (call.starts_with("text ")) colours.push_back(font);
  }
  return colours;
}

TEST_F(TableDrawingTest, TheLiveRowBelowFrozenEntriesIsDrawnAtHalfOpacity) {
  GObj* object = Drawn();
  ASSERT_NE(object, nullptr);
  TableObject* table = TableObjectOf(object);
  ASSERT_EQ(Table_AddRow(table), 1);
  ASSERT_EQ(table->rows, 4);
  RecordingPort live;
  DrawTable(&live, object, nullptr, 1.0f);
  const Calls colours = TextColours(live);
  // Two columns give two captions at 0 and 1, the frozen entry at 2 and 3 and the live row at 4
  // and 5.
  ASSERT_EQ(colours.size(), 6u);
  EXPECT_EQ(colours[2], colours[0]);  // the frozen entry
  EXPECT_NE(colours[4], colours[0]);  // the live row
  EXPECT_EQ(colours[5], colours[4]);
  // Frozen, the last row is an entry like the others.
  Table_SetLive(table, 0);
  // A fresh port, because calls pile up and the earlier six texts would be counted again.
  RecordingPort frozen;
  DrawTable(&frozen, object, nullptr, 1.0f);
  const Calls still = TextColours(frozen);
  ASSERT_EQ(still.size(), 6u);
  EXPECT_EQ(still[4], still[0]);
}

// Each line with the colour and alpha of the pen it was drawn with.
class PenPort : public RecordingPort {
 public:
  PenPort() { SetColorScheme(TestColorScheme()); }
  void PortDrawLine(PointF a, PointF b) override {
    // The base class has to log the line first, as the pen is appended to the last entry in calls.
    RecordingPort::PortDrawLine(a, b);
    char pen[32];
    std::snprintf(pen, sizeof pen, " %06X a%.3f", static_cast<unsigned>(GetPenState().color), GetPenState().alpha);
    calls.back() += pen;
  }
  Calls Lines() const {
    Calls kept;
    for (const std::string& call : calls)
      if (call.starts_with("line ")) kept.push_back(call);
    return kept;
  }
};

// The fade level is shared state that outlives a test, so it is saved on entry and put back on
// exit. Registration comes before the test body because the first test looks the drawing functions
// up in the table's class descriptor.
class TableSlotTest : public TableDrawingTest {
 protected:
  void SetUp() override {
    TableDrawingTest::SetUp();
    fadeLevel_ = GetFadeLevel();
    RegisterTableDrawing();
  }
  void TearDown() override {
    SetFadeLevel(fadeLevel_);
    TableDrawingTest::TearDown();
  }
  int32_t fadeLevel_ = 0;
};

TEST_F(TableSlotTest, TheSlotsAreRegisteredForTables) {
  GObj* object = Drawn();
  ASSERT_NE(object, nullptr);
  const ClassDescriptor* row = KindDescriptorOf(object);
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->draw, &Table_Draw);
  EXPECT_EQ(row->drawSelected, &Table_DrawSelected);
  RecordingPort port;
  row->draw(object, &port);
  const Calls drawn = Drawing(port);
  ASSERT_FALSE(drawn.empty());
  EXPECT_EQ(drawn.front(), "fill-rect 100,50,179,83");
}

TEST_F(TableSlotTest, SelectedTheTableGetsTwoHighlightFramesAroundAndInsideIt) {
  GObj* object = Drawn();
  ASSERT_NE(object, nullptr);
  object->color = 0x123456;
  PenPort port;
  // None of these values is one the table draws with, so a pen left changed shows up in the checks
  // at the end.
  const CurrentPenState before{0x010203, 0.5f, 7.0f, kPenSolid};
  port.SetPenState(before);
  Table_DrawSelected(object, &port);
  const Calls lines = port.Lines();
  // The iterator lines.end() - 8 below is valid only with at least eight lines.
  ASSERT_GE(lines.size(), 8u);
  // The table's own lines first, in its colour; the two frames last: around
  // (98, 48)..(182, 86) past the shadow, inside (102, 52)..(177, 81).
  EXPECT_EQ(lines.front(), "line 100,50 178,50 123456 a1.000");
  // Four lines a frame, each 2 pixels off: the outer from 98 = 100 - 2 to 181 = 179 + 2, counted
  // from the shadow, the inner from 102 = 100 + 2 to 176 = 178 - 2, counted from the table's own
  // frame.
  const Calls frames(lines.end() - 8, lines.end());
  const Calls expected = {
      "line 98,48 181,48 808080 a1.000",  "line 181,48 181,85 808080 a1.000", "line 181,85 98,85 808080 a1.000",
      "line 98,85 98,48 808080 a1.000",   "line 102,52 176,52 808080 a1.000", "line 176,52 176,80 808080 a1.000",
      "line 176,80 102,80 808080 a1.000", "line 102,80 102,52 808080 a1.000",
  };
  EXPECT_EQ(frames, expected);
  EXPECT_EQ(port.GetPenState().color, before.color);
  EXPECT_EQ(port.GetPenState().width, before.width);
  EXPECT_EQ(port.stateDepth, 0);
}

TEST_F(TableSlotTest, AHighlightedTableIsFramedInTheSelectionColourAndKeepsItsOwn) {
  GObj* object = Drawn();
  ASSERT_NE(object, nullptr);
  object->color = 0x123456;
  object->drawFlags = kDrawFlagHighlighted;
  PenPort port;
  Table_Draw(object, &port);
  const Calls lines = port.Lines();
  ASSERT_FALSE(lines.empty());
  // The pen colour is logged as stored, with red in the lowest byte, so 0505FA is the selection
  // colour that other ports log as FFFA0505.
  for (const std::string& line : lines) EXPECT_NE(line.find(" 0505FA "), std::string::npos) << line;
  EXPECT_EQ(object->color, 0x123456u);
}

TEST_F(TableSlotTest, TheDrawingOpacityScalesTheObjectsAndAGhostFadesToAQuarter) {
  GObj* object = Drawn();
  ASSERT_NE(object, nullptr);
  object->opacity = 0.8f;
  // Each alpha is the object's 0.8 times the drawing opacity, which for fading is (20 - level) /
  // 20. Level 10 gives 0.5 and so 0.4; the fading ghost takes 15 in place of the 4 set, so 0.25
  // and 0.2, where level 4 would have given 0.64.
  const struct {
    uint8_t flags;
    int32_t fadeLevel;
    const char* frameAlpha;
  } cases[] = {
      {0, 0, "a0.800"},                                 // the object's own opacity
      {kDrawFlagFading, 10, "a0.400"},                  // fading: half at level 10
      {kDrawFlagGhost | kDrawFlagFading, 4, "a0.200"},  // a fading ghost at level 15
      {kDrawFlagDimmed, 0, "a0.400"},                   // dimmed strokes: half
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.frameAlpha);
    object->drawFlags = c.flags;
    SetFadeLevel(c.fadeLevel);
    PenPort port;
    Table_Draw(object, &port);
    const Calls lines = port.Lines();
    ASSERT_FALSE(lines.empty());
    EXPECT_TRUE(lines.front().ends_with(c.frameAlpha)) << lines.front();
    // The ghost's level 15 holds only for its own drawing: the level set before, 4, must still be
    // there afterwards.
    EXPECT_EQ(GetFadeLevel(), c.fadeLevel);
  }
}

}  // namespace
}  // namespace vgp::testing
