// A drawing made with the marker and recoloured right after is two steps:
// the first undo takes back the colour (the drawing's pixels as they were
// drawn), the second the drawing.

#include <QTest>

#include "VGPCore/construction/commands/look_undo.h"
#include "VGPCore/construction/graph/undo_record.h"
#include "VGPCore/construction/tables/named_rows.h"
#include "VGPCore/kinds/pictures/picture_object.h"
#include "app/frame/commands/frame_command_router.h"
#include "app/frame/frame_menus.h"
#include "app/frame/menu_builder.h"
#include "app/shell_fixture.h"

namespace vgp::testing {
namespace {

constexpr int32_t kUndoRow = 25;

class PenRecolourTest : public ShellTest {
 protected:
  int UndoDepth() const {
    int n = 0;
    for (UndoRecord* r = Page()->undoHead; r; r = r->older) ++n;
    return n;
  }
};

TEST_F(PenRecolourTest, ARecolourRightAfterDrawingIsAStepOfItsOwn) {
  Use(kMarkerTool);
  Drag({200, 200}, {360, 260}, 10);
  // Opening a menu ends the ink: the stroke becomes a drawing, selected.
  frame_->Menus()->OnInitMenu();
  Settle();
  ASSERT_EQ(Objects(kPictureKind).size(), 1u);
  GObj* drawing = Objects(kPictureKind).front();
  const int32_t drawn = PictureOf(drawing)->pictureHandle;
  ASSERT_EQ(UndoDepth(), 1);

  // Each colour of the menu, the drawing's own among them, recolours it; at
  // least one of them differs from the ink's.
  int recoloured = 0;
  for (uint32_t swatch = 0; swatch < 3; ++swatch) {
    SCOPED_TRACE(swatch);
    const int32_t before = PictureOf(drawing)->pictureHandle;
    frame_->Commands()->Run(kFirstColorCommand + swatch);
    Settle();
    if (PictureOf(drawing)->pictureHandle == before) continue;  // the pixels had that colour
    ++recoloured;
    EXPECT_EQ(UndoDepth(), 2) << "the colour is a step";
    ASSERT_NE(Page()->undoHead, nullptr);
    EXPECT_EQ(Page()->undoHead->nameCode, kColourUndoName);
    Row(kUndoRow);
    EXPECT_EQ(PictureOf(drawing)->pictureHandle, before) << "undo gives back the pixels";
    EXPECT_EQ(UndoDepth(), 1);
  }
  EXPECT_GT(recoloured, 0);
  EXPECT_EQ(PictureOf(drawing)->pictureHandle, drawn);
  Row(kUndoRow);
  EXPECT_TRUE(Objects(kPictureKind).empty()) << "the second undo takes the drawing";
}

}  // namespace
}  // namespace vgp::testing
