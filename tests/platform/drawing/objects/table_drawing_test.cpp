// Tables drawn on a recording port: the background, every caption centred in
// its cell, the frame with its shadow, the separators, and the rows a clip
// rectangle leaves out.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "VGPCore/kinds/tables/table_fixture.h"
#include "VGPCore/kinds/tables/table_rows.h"
#include "platform/drawing/objects/table_drawing.h"
#include "support/recording_port.h"

namespace vgp::testing {
namespace {

using Calls = std::vector<std::string>;

class TableDrawingTest : public TableTest {
 protected:
  // A table at (100, 50) of the values 1.5 and -2: columns 42 and 32 wide,
  // rows 14 high, lines 1 wide.
  GObj* Drawn() {
    GObj* object = Make(kTableRow, {Value(1.5), Value(-2)});
    EXPECT_NE(object, nullptr);
    if (!object) return nullptr;
    object->bounds.left = 100;
    object->bounds.top = 50;
    Table_Layout(TableObjectOf(object));
    return object;
  }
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
  Table_Draw(&port, object, nullptr, 1.0f);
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
  const Rect16 clip{0, 0, 400, 60};
  Table_Draw(&port, object, &clip, 1.0f);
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
  Table_Draw(&live, object, nullptr, 1.0f);
  const Calls colours = TextColours(live);
  ASSERT_EQ(colours.size(), 6u);
  EXPECT_EQ(colours[2], colours[0]);  // the frozen entry
  EXPECT_NE(colours[4], colours[0]);  // the live row
  EXPECT_EQ(colours[5], colours[4]);
  // Frozen, the last row is an entry like the others.
  Table_SetLive(table, 0);
  RecordingPort frozen;
  Table_Draw(&frozen, object, nullptr, 1.0f);
  const Calls still = TextColours(frozen);
  ASSERT_EQ(still.size(), 6u);
  EXPECT_EQ(still[4], still[0]);
}

TEST_F(TableDrawingTest, TheDrawSlotIsRegisteredForTables) {
  RegisterTableDrawing();
  GObj* object = Drawn();
  ASSERT_NE(object, nullptr);
  RecordingPort port;
  KindDescriptorOf(object)->draw(object, &port);
  const Calls drawn = Drawing(port);
  ASSERT_FALSE(drawn.empty());
  EXPECT_EQ(drawn.front(), "fill-rect 100,50,179,83");
}

}  // namespace
}  // namespace vgp::testing
