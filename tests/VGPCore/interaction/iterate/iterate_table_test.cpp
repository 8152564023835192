// The mapping table: rows and captions by the number of maps, cell sizes
// under the recording port's fixed metrics, the table's size, and the cell
// under a point.

#include <gtest/gtest.h>

#include "VGPCore/interaction/iterate/iterate_fixture.h"
#include "VGPCore/interaction/iterate/iterate_table.h"
#include "support/recording_port.h"

namespace vgp::testing {
namespace {

// Works the mapping table on a dialog state of its own, without running the command or its dialog.
// SetUp makes a model with the point a_ as its one pre-image, so the table has two columns: row
// titles and that pre-image's images. Rows and columns are counted from 1, the cells array from 0.
class IterateTable : public IterateCommandTest {
 protected:
  // The selection has to stand before IterateModel_Init, since the tests count on a_ being the one
  // pre-image.
  void SetUp() override {
    IterateCommandTest::SetUp();
    a_ = Point(0, 0);
    b_ = Point(160, 0);
    mb_ = Mid(a_, b_);
    Select({a_});
    ASSERT_EQ(IterateModel_Init(state_.model), 0);
    IterateDialog_InitState(state_);
  }
  // The model goes first, while the sketch its object pointers lead into still stands.
  void TearDown() override {
    IterateModel_Release(state_.model);
    IterateCommandTest::TearDown();
  }
  // Gives the model m maps with every image unassigned and makes the newest current; maps are
  // numbered from 1, so that is map m. Clearing valid makes the next layout measure the cells
  // again rather than keep sizes from the former rows.
  void UseMaps(uint16_t m) {
    state_.model.maps.assign(m, std::vector<GObj*>(state_.model.n, nullptr));
    state_.model.m = m;
    state_.model.currentMap = m;
    for (IterateCell& cell : state_.model.cells) cell.valid = 0;
  }
  IterateDialogState state_;
  GObj *a_ = nullptr, *b_ = nullptr, *mb_ = nullptr;
};

TEST_F(IterateTable, RowsTitlesAndTheSummaryOfOlderMaps) {
  struct Case {
    uint16_t maps;
    int32_t rows;
    int32_t firstMapItem;  // the title of row 3
    int32_t firstMapNumber;
    int32_t lastRowItem;  // the title of the last row
    int32_t lastRowNumber;
  };
  const Case cases[] = {
      {1, 3, 57, 0, 57, 0},  // the only map
      {3, 5, 58, 3, 58, 1},  // newest first
      {5, 7, 58, 5, 55, 0},  // maps 5 to 2, the summary of map 1
      {6, 7, 58, 6, 56, 2},  // maps 6 to 3, the summary of maps 1 and 2
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.maps);
    UseMaps(c.maps);
    // Two head rows, at most four maps, and a summary row once there are more: 3 maps give 2 + 3 =
    // 5 rows, 6 maps give 2 + 4 + 1 = 7.
    EXPECT_EQ(IterateTable_Rows(state_.model), c.rows);
    // No expected number is -1, so this start value cannot pass for an answer.
    int32_t number = -1;
    EXPECT_EQ(IterateTable_CellItem(state_.model, 1, 1, number), 53);
    EXPECT_EQ(IterateTable_CellItem(state_.model, 2, 1, number), 54);
    EXPECT_EQ(IterateTable_CellItem(state_.model, 2, 2, number), 59);
    EXPECT_EQ(IterateTable_CellItem(state_.model, 3, 1, number), c.firstMapItem);
    EXPECT_EQ(number, c.firstMapNumber);
    EXPECT_EQ(IterateTable_CellItem(state_.model, c.rows, 1, number), c.lastRowItem);
    EXPECT_EQ(number, c.lastRowNumber);
    EXPECT_EQ(IterateTable_CellItem(state_.model, 3, 2, number), 61) << "unassigned";
    // With 1 or 3 maps the last row is still a map and can be selected; from 5 maps on it is the
    // summary.
    EXPECT_EQ(IterateTable_Selectable(state_.model, c.rows, 2), c.maps < 5) << "the summary row takes no click";
    EXPECT_FALSE(IterateTable_Selectable(state_.model, 2, 2));
    EXPECT_FALSE(IterateTable_Selectable(state_.model, 3, 1));
  }
}

TEST_F(IterateTable, CellsMeasureTheirCaptionsAndTheTableAddsGaps) {
  RecordingPort port;
  int32_t width = 0, height = 0;
  IterateDialog_LayoutTable(state_, &port, width, height);
  const IterateModel& model = state_.model;
  ASSERT_EQ(model.rowsShown, 3);
  // Cells lie row by row, two to a row: (3 - 1) * 2 + (2 - 1) = 5.
  const IterateCell& unassigned = model.cells[2 * 2 + 1];  // row 3, column 2
  // "?" at the fake's character width, plus the frame of a selectable cell.
  EXPECT_EQ(unassigned.width, port.charWidth + 5);
  EXPECT_EQ(unassigned.mode, 0);
  int32_t columns = 0, rows = 0;
  // A column is as wide as its widest cell, and below, a row as high as its taller one.
  for (int c = 0; c < 2; ++c) {
    int32_t w = 0;
    for (int r = 0; r < 3; ++r) w = std::max(w, model.cells[r * 2 + c].width);
    columns += w;
  }
  for (int r = 0; r < 3; ++r) rows += std::max(model.cells[r * 2].height, model.cells[r * 2 + 1].height);
  // One gap of 6 between the two columns, and two gaps of 10 between the three rows.
  EXPECT_EQ(width, columns + 6);
  EXPECT_EQ(height, rows + 2 * 10);
  // A caption too wide is laid out at the reduced size, and cut when even
  // that is too wide (the fake's characters do not shrink with the size).
  for (IterateCell& cell : state_.model.cells) cell.valid = 0;
  // One character of 80 is already over the 75 a caption may take, so the width ends at 75 plus
  // the frame's 5.
  port.charWidth = 80;
  IterateDialog_LayoutTable(state_, &port, width, height);
  const IterateCell& wide = state_.model.cells[2 * 2 + 1];
  EXPECT_EQ(wide.mode, 2);
  EXPECT_EQ(wide.width, 75 + 5);
}

TEST_F(IterateTable, APointSelectsTheCellUnderIt) {
  RecordingPort port;
  UseMaps(3);
  int32_t width = 0, height = 0;
  IterateDialog_LayoutTable(state_, &port, width, height);
  // With three maps, rows 3, 4 and 5 hold maps 3, 2 and 1. The rectangle is relative to the table,
  // so the points below add the table's origin (20, 30).
  const Rect16 cell = IterateTable_CellRect(state_.model, 4, 2);  // map 2
  const SketchPoint inside{static_cast<int16_t>(cell.left + 20 + 1), static_cast<int16_t>(cell.top + 30 + 1)};
  EXPECT_TRUE(IterateDialog_CellAtPoint(state_, inside, false, 20, 30));
  EXPECT_EQ(state_.model.currentMap, 3) << "asking without selecting changes nothing";
  EXPECT_TRUE(IterateDialog_CellAtPoint(state_, inside, true, 20, 30));
  EXPECT_EQ(state_.model.currentMap, 2);
  EXPECT_EQ(state_.model.currentPreImage, 0);
  // With select set, the answer tells whether the current cell changed, not just whether one was
  // hit.
  EXPECT_FALSE(IterateDialog_CellAtPoint(state_, inside, true, 20, 30)) << "already current";
  const SketchPoint gap{static_cast<int16_t>(cell.left + 20 + 1), static_cast<int16_t>(cell.bottom + 30 + 3)};
  EXPECT_FALSE(IterateDialog_CellAtPoint(state_, gap, false, 20, 30)) << "between two rows";
  const SketchPoint title{static_cast<int16_t>(20 + 1), static_cast<int16_t>(cell.top + 30 + 1)};
  EXPECT_FALSE(IterateDialog_CellAtPoint(state_, title, true, 20, 30)) << "a row title is no cell to select";
}

TEST_F(IterateTable, DrawingFramesEveryCellAndHighlightsTheCurrentOne) {
  // Static, so that the lambda can reach it without a capture; it outlives the test, hence the
  // clear.
  static std::vector<std::pair<bool, bool>> s_frames;
  s_frames.clear();
  SetIterateCellFrame([](GraphicsPort*, const Rect16& cell, bool framed, bool highlighted) {
    s_frames.emplace_back(framed, highlighted);
    return cell;
  });
  RecordingPort port;
  IterateDialog_DrawMappingGrid(&port, state_, 0, 0);
  // Taken out before the first ASSERT, which could leave the test early with the hook still
  // installed.
  SetIterateCellFrame(nullptr);
  ASSERT_EQ(s_frames.size(), 6u) << "three rows of two cells";
  // Frames arrive row by row, so index 5 is row 3, column 2, and index 3 is row 2, column 2.
  EXPECT_EQ(s_frames[5], std::make_pair(true, true)) << "the only map's cell is current";
  EXPECT_EQ(s_frames[0], std::make_pair(false, false));
  EXPECT_EQ(s_frames[3], std::make_pair(false, false)) << "the arrow row";
}

}  // namespace
}  // namespace vgp::testing
