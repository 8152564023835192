// The ink's state through reset, begin, erase and end, and what the platform's layer is told.

#include "VGPCore/interaction/ink/ink_layer_control.h"

#include <gtest/gtest.h>

#include <vector>

#include "VGPCore/construction/sketch/preferences_record.h"
#include "VGPCore/interaction/ink/ink_samples.h"
#include "VGPCore/interaction/pointer_fixture.h"
#include "platform/services/whiteboard_state.h"

namespace vgp::testing {
namespace {

// Drives InkLayerControl through its operations and checks two results: the shared ink state and
// the operations passed on to the platform's layer. The fixture puts RecordOperation in the
// layer's place, and it appends each code to a global list, since a plain function carries no
// context of its own. Preferences, whiteboard state, ink state and dirty bounds all outlive a
// test, so TearDown puts each of them back.
std::vector<int32_t> g_operations;
void RecordOperation(int32_t operation) { g_operations.push_back(operation); }

class InkLayerControlTest : public PointerTest {
 protected:
  void SetUp() override {
    PointerTest::SetUp();
    // Copied whole before a test changes the marker preferences; TearDown writes the copy back
    // before the base fixture is taken down.
    saved_ = GlobalPreferences();
    g_operations.clear();
    SetInkLayerCommand(&RecordOperation);
  }
  void TearDown() override {
    SetInkLayerCommand(nullptr);
    SetWhiteboardStateForTesting({});
    TheInkState() = InkState{};
    TheInkDirtyBounds() = InkDirtyBounds{};
    GlobalPreferences() = saved_;
    PointerTest::TearDown();
  }
  PreferencesRecord saved_;
};

TEST_F(InkLayerControlTest, TheDefaultModeFollowsTheMarkerInkPreferenceAndTheBoard) {
  struct Case {
    int32_t preference;
    bool board;
    int32_t mode;
  };
  // Preference 0 draws and 1 draws in the alternative way; 2 leaves the choice to the board,
  // giving the alternative only while one is connected. The last row shows that a board does not
  // change preference 0.
  const Case cases[] = {{0, false, kInkDraw},
                        {1, false, kInkDrawAlternative},
                        {2, false, kInkDraw},
                        {2, true, kInkDrawAlternative},
                        {0, true, kInkDraw}};
  for (const Case& c : cases) {
    // Preference and board are packed into one number for the failure message: 21 means preference
    // 2 with a board connected.
    SCOPED_TRACE(c.preference * 10 + c.board);
    GlobalPreferences().markerInk = c.preference;
    WhiteboardState board;
    board.boardConnected = c.board;
    SetWhiteboardStateForTesting(board);
    InkLayerControl(0, kInkReset);
    InkLayerControl(0, kInkBeginDrawing);
    EXPECT_EQ(TheInkState().mode, c.mode);
    InkLayerControl(0, kInkEnd);
  }
}

TEST_F(InkLayerControlTest, ErasingLastsOneStrokeAndEveryStepReachesTheLayer) {
  GlobalPreferences().markerThick = 1;
  GlobalPreferences().markerInk = 1;
  // Filled with a rectangle that is not empty, so that the check after the reset can tell that the
  // reset cleared it.
  TheInkDirtyBounds().dirty = Rect16{1, 2, 3, 4};
  InkLayerControl(0, kInkReset);
  EXPECT_TRUE(RectIsEmpty(TheInkDirtyBounds().dirty));
  InkLayerControl(0, kInkBeginErasing);
  EXPECT_TRUE(TheInkState().active);
  EXPECT_EQ(TheInkState().mode, kInkErase);
  EXPECT_FLOAT_EQ(TheInkState().width, kInkWidths[1]);
  InkLayerControl(0, kInkEnd);
  EXPECT_FALSE(TheInkState().active);
  // Ending the stroke leaves erasing and returns to the default mode, which is the alternative one
  // here because markerInk is 1.
  EXPECT_EQ(TheInkState().mode, kInkDrawAlternative);
  InkLayerControl(0, kInkCommit);
  EXPECT_EQ(g_operations, (std::vector<int32_t>{kInkReset, kInkBeginErasing, kInkEnd, kInkCommit}));
}

TEST_F(InkLayerControlTest, TheColourIsTheBoardPensWhileOneIsPickedUpElseTheSketchs) {
  sketch_->preferences.colorScheme[0] = 0x123456;
  InkLayerControl(0, kInkBeginDrawing);
  EXPECT_EQ(TheInkState().color, 0x123456u);
  WhiteboardState board;
  board.boardConnected = true;
  board.penToolActive = true;
  board.toolColor = 0x00ff00;
  SetWhiteboardStateForTesting(board);
  // Begun a second time without an end between: the colour is chosen anew at each begin, so the
  // pen's colour replaces the one taken from the sketch.
  InkLayerControl(0, kInkBeginDrawing);
  EXPECT_EQ(TheInkState().color, 0x00ff00u);
}

}  // namespace
}  // namespace vgp::testing
