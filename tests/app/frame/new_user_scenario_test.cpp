// A new user's first sketch, driven as a user drives it: the segment tool
// from the toolbox, two clicks in the view, the arrow from the toolbox, a
// point dragged, the drag undone from the Edit menu, the sketch saved, its
// window closed, and the file opened again holding the same sketch.

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include "VGPCore/construction/tables/named_rows.h"
#include "VGPCore/interaction/command_table.h"
#include "VGPCore/interaction/menu_bindings.h"
#include "VGPCore/kinds/points/point_object.h"
#include "app/frame/frame_menus.h"
#include "app/frame/menu_builder.h"
#include "app/frame/toolbox_bar.h"
#include "app/shell_fixture.h"

namespace vgp::testing {
namespace {

constexpr int kArrowButton = 0;
constexpr int kStraightToolsButton = 3;

// What a reopened sketch must hold again: each object's kind and construction
// and, for points, where they are.
struct ObjectTrace {
  int32_t kind;
  int32_t construction;
  double x;
  double y;
  bool operator==(const ObjectTrace&) const = default;
};

std::vector<ObjectTrace> TraceOf(const std::vector<GObj*>& objects) {
  std::vector<ObjectTrace> out;
  for (GObj* o : objects) {
    const bool point = o->kind == kPointKind;
    out.push_back({o->kind, o->constraint, point ? PointPosition(o).x : 0, point ? PointPosition(o).y : 0});
  }
  return out;
}

using NewUserScenarioTest = ShellTest;

TEST_F(NewUserScenarioTest, ASegmentDrawnDraggedUndoneAndSavedOpensAgainTheSame) {
  auto* toolbox = frame_->findChild<VGPToolBar*>();
  ASSERT_NE(toolbox, nullptr);
  QTest::mouseClick(toolbox->Button(kStraightToolsButton), Qt::LeftButton);
  Settle();
  ASSERT_EQ(CurrentTool(), kSegmentTool);

  Click({100, 100});
  Click({300, 150});
  ASSERT_EQ(Objects(kPointKind).size(), 2u);
  ASSERT_EQ(Objects(kStraightKind).size(), 1u);
  const std::vector<ObjectTrace> drawn = TraceOf(Objects());

  QTest::mouseClick(toolbox->Button(kArrowButton), Qt::LeftButton);
  Settle();
  ASSERT_EQ(CurrentTool(), kMoveArrowTool);
  Drag({100, 100}, {160, 260});
  EXPECT_NE(TraceOf(Objects()), drawn);
  EXPECT_NEAR(PointPosition(Objects(kPointKind)[0]).x, 160, 0.5);

  // Edit > Undo, as the menu shows it when it opens.
  uint16_t undoSlot = 0;
  ASSERT_TRUE(FindBoundMenuItem(kUndoCommandRow, undoSlot));
  QAction* undo = frame_->Menus()->Builder()->BoundAction(undoSlot);
  ASSERT_NE(undo, nullptr);
  frame_->Menus()->OnInitMenu();
  ASSERT_TRUE(undo->isEnabled());
  undo->trigger();
  Settle();
  EXPECT_EQ(TraceOf(Objects()), drawn);

  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString path = dir.filePath(QStringLiteral("first.vgp"));
  ASSERT_TRUE(frame_->DoSave(Document(), path, true));
  EXPECT_FALSE(Document()->IsModified());

  QMdiSubWindow* window = frame_->Workspace()->activeSubWindow();
  ASSERT_NE(window, nullptr);
  window->close();  // saved: no question is asked
  Settle();
  ASSERT_TRUE(frame_->Workspace()->subWindowList().isEmpty());

  frame_->OpenFiles({path});
  Settle();
  child_ = frame_->ActiveChildFrame();
  ASSERT_NE(child_, nullptr);
  view_ = child_->View();
  EXPECT_EQ(TraceOf(Objects()), drawn);
  EXPECT_EQ(Objects(kStraightKind)[0]->constraint, kSegmentRow);
  EXPECT_FALSE(Document()->IsModified());
}

}  // namespace
}  // namespace vgp::testing
