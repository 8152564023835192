// The Iterate dialog over the core's mapping model: the OK button follows the
// preview, the keys reach the core's commands, the menus grey and check their
// items by the options, the table grows the dialog and is drawn with the
// current cell highlighted.

#include <QAction>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <set>

#include "VGPCore/construction/sketch/selection.h"
#include "VGPCore/interaction/iterate/iterate_model.h"
#include "VGPCore/interaction/iterate/iterate_table.h"
#include "VGPCore/kinds/iteration/iteration_rule.h"
#include "dialogs/framework/control_ids.h"
#include "dialogs/framework/dialog_placement.h"
#include "dialogs/iterate/iterate_dialog.h"
#include "dialogs/plot/plot_dialog_fixture.h"
#include "platform/bridge/sketch_view_lookup.h"

namespace vgp::testing {
namespace {

constexpr int32_t kMidpointOfSegmentRow = 1;

class IterateDialogTest : public PlotDialogTest {
 protected:
  void SetUp() override {
    PlotDialogTest::SetUp();
    a_ = Point(0, 0);
    GObj* b = Point(160, 0);
    GObj* c = Point(0, 160);
    mb_ = Make(kMidpointOfSegmentRow, {Make(kSegmentRow, {a_, b})});
    mc_ = Make(kMidpointOfSegmentRow, {Make(kSegmentRow, {a_, c})});
    Selection_Clear();
    Selection_Add(a_);
    ASSERT_EQ(IterateModel_Init(state_.model), 0);
    IterateDialog_InitState(state_);
    IterateDialog_SyncOptions(state_);
  }
  void TearDown() override {
    IterateModel_Release(state_.model);
    PlotDialogTest::TearDown();
  }
  static QAction* Item(QMenu& menu, int id) {
    for (QAction* action : menu.actions()) {
      if (action->data().toInt() == id) return action;
    }
    return nullptr;
  }
  bool RunIterate(std::function<void(CIterateDlg&)> act) {
    return Run<CIterateDlg>(kDialogIterate, &state_, nullptr, std::move(act));
  }

  IterateDialogState state_;
  GObj *a_ = nullptr, *mb_ = nullptr, *mc_ = nullptr;
};

TEST_F(IterateDialogTest, OkFollowsThePreviewAndTheKeysReachTheCore) {
  const bool ok = RunIterate([&](CIterateDlg& dialog) {
    auto* okButton = qobject_cast<QPushButton*>(dialog.control(kIdOk));
    ASSERT_NE(okButton, nullptr);
    EXPECT_FALSE(okButton->isEnabled()) << "no image picked yet";
    IterateDialog_AssignImage(state_, mb_);
    dialog.ExchangeAndNotify(false);
    EXPECT_TRUE(okButton->isEnabled());
    EXPECT_TRUE(okButton->isDefault());
    auto* text = qobject_cast<QLabel*>(dialog.control(CIterateDlg::kDepthText));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text().toStdU16String(), IterateCaption(kCaptionDepth, 3));
    QTest::keyClick(&dialog, Qt::Key_Plus);
    EXPECT_EQ(state_.depth, 4);
    QTest::keyClick(&dialog, Qt::Key_Minus, Qt::KeypadModifier);
    EXPECT_EQ(state_.depth, 3);
    EXPECT_EQ(text->text().toStdU16String(), IterateCaption(kCaptionDepth, 3));
    QTest::keyClick(&dialog, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(state_.model.m, 2) << "Ctrl+A adds a map";
    QTest::keyClick(&dialog, Qt::Key_Delete);
    EXPECT_EQ(state_.model.maps[1][0], nullptr);
    okButton->click();
  });
  EXPECT_TRUE(ok);
}

TEST_F(IterateDialogTest, MenusGreyAndCheckTheirItemsByTheOptions) {
  RunIterate([&](CIterateDlg& dialog) {
    std::unique_ptr<QMenu> structure = dialog.BuildStructureMenu();
    ASSERT_NE(Item(*structure, 1000), nullptr);
    EXPECT_FALSE(Item(*structure, 1000)->isEnabled()) << "nothing to add before an image";
    EXPECT_FALSE(Item(*structure, 1001)->isEnabled());
    EXPECT_TRUE(Item(*structure, 1002)->isChecked());
    IterateDialog_AssignImage(state_, mb_);
    structure = dialog.BuildStructureMenu();
    EXPECT_TRUE(Item(*structure, 1000)->isEnabled());
    // At the highest depth "increase" is greyed; the key still reaches the
    // core, which keeps the depth within its limits.
    state_.depth = state_.depthMaximum;
    std::unique_ptr<QMenu> display = dialog.BuildDisplayMenu();
    EXPECT_FALSE(Item(*display, 1007)->isEnabled());
    EXPECT_TRUE(Item(*display, 1008)->isEnabled());
    EXPECT_TRUE(Item(*display, 1009)->isChecked());
    QTest::keyClick(&dialog, Qt::Key_Plus, Qt::KeypadModifier);
    EXPECT_EQ(state_.depth, state_.depthMaximum);
    dialog.RunCommand(kIterateShallower);
    dialog.RunCommand(kIterateFinalDisplay);
    display = dialog.BuildDisplayMenu();
    EXPECT_TRUE(Item(*display, 1010)->isChecked());
    EXPECT_FALSE(Item(*display, 1009)->isChecked());
  });
}

// The dialog waits for clicks on the images of its points: it opens clear
// of the objects the sketch shows, and once closed it reopens where it was
// left unless that place covers them.
TEST_F(IterateDialogTest, ItOpensBesideTheObjectsToClickAndThenWhereItWasLeft) {
  ForgetIteratePlacement();
  QWidget* main = ProgramMainWindow();
  ASSERT_NE(main, nullptr);
  // The objects fill the middle of the main window, where a dialog opens.
  static QRect area;
  const QRect frame = main->frameGeometry();
  area = QRect(frame.center() - QPoint(frame.width() / 4, frame.height() / 4), frame.size() / 2);
  SetSketchObjectsAreaLookup([](int* left, int* top, int* right, int* bottom) {
    *left = area.left();
    *top = area.top();
    *right = area.left() + area.width();
    *bottom = area.top() + area.height();
    return true;
  });
  QRect first;
  RunIterate([&](CIterateDlg& dialog) {
    first = dialog.frameGeometry();
    const QRect centred(DefaultDialogPlacement(QRect(QPoint(), dialog.size()), frame), dialog.size());
    ASSERT_TRUE(centred.intersects(area)) << "the middle of the window would cover them";
    EXPECT_FALSE(QRect(dialog.pos(), dialog.size()).intersects(area));
  });
  RunIterate([&](CIterateDlg& dialog) {
    EXPECT_EQ(dialog.frameGeometry().topLeft(), first.topLeft());
    // Left over the objects, as a user drags it there.
    dialog.move(area.topLeft());
  });
  RunIterate([&](CIterateDlg& dialog) {
    EXPECT_FALSE(QRect(dialog.pos(), dialog.size()).intersects(area)) << "it reopened over the objects to click";
  });
  SetSketchObjectsAreaLookup(nullptr);
  ForgetIteratePlacement();
}

TEST_F(IterateDialogTest, TheTableGrowsTheDialogAndShowsTheCurrentCell) {
  // Six maps: seven rows, more than the template's control holds.
  IterateDialog_AssignImage(state_, mb_);
  for (int i = 0; i < 5; ++i) {
    IterateDialog_HandleCommand(state_, kIterateAddMap);
    IterateDialog_AssignImage(state_, i % 2 ? mb_ : mc_);
  }
  ASSERT_EQ(state_.model.m, 6);
  RunIterate([&](CIterateDlg& dialog) {
    IterateTableWidget* table = dialog.Table();
    ASSERT_NE(table, nullptr);
    const QSize needed = table->TableSize();
    EXPECT_GE(table->width(), needed.width());
    EXPECT_GE(table->height(), needed.height());
    QApplication::processEvents();
    // What stood below the template's control moved down with the table, and
    // nothing else shows over it (the template's placeholder least of all).
    for (int id : {int(CIterateDlg::kGroup), int(CIterateDlg::kStructureMenu), kIdOk, kIdCancel}) {
      QWidget* below = dialog.control(id);
      ASSERT_NE(below, nullptr) << id;
      EXPECT_GE(below->y(), table->geometry().bottom()) << "control " << id << " overlaps the table";
    }
    for (QWidget* child : dialog.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
      if (child == table || !child->isVisibleTo(&dialog)) continue;
      EXPECT_FALSE(child->geometry().intersects(table->geometry())) << child->metaObject()->className();
    }
    EXPECT_EQ(dialog.minimumSize(), dialog.maximumSize()) << "the user cannot resize the dialog";
    const QImage image = table->grab().toImage();
    bool highlighted = false;
    for (int y = 0; y < image.height() && !highlighted; ++y) {
      for (int x = 0; x < image.width() && !highlighted; ++x) {
        highlighted = (image.pixel(x, y) & 0xFFFFFFu) == 0xFFD0D0u;
      }
    }
    EXPECT_TRUE(highlighted) << "the current cell is filled in its highlight";
    // A click on a cell of another map makes it current.
    const uint16_t before = state_.model.currentMap;
    const Rect16 cell = IterateTable_CellRect(state_.model, 3, 2);
    QTest::mouseClick(table, Qt::LeftButton, {}, QPoint(cell.left + 2, cell.top + 2));
    EXPECT_EQ(state_.model.currentMap, 6);
    EXPECT_NE(before, 6);
  });
}

TEST_F(IterateDialogTest, TabReachesTheMenuButtonsAndTheButtonsBelow) {
  IterateDialog_AssignImage(state_, mb_);
  RunIterate([&](CIterateDlg& dialog) {
    std::set<int> reached;
    dialog.control(CIterateDlg::kStructureMenu)->setFocus();
    for (int i = 0; i < 12; ++i) {
      QWidget* focus = dialog.focusWidget();
      if (!focus) break;
      reached.insert(ControlIdOf(focus));
      QTest::keyClick(focus, Qt::Key_Tab);
    }
    for (int id :
         {int(CIterateDlg::kStructureMenu), int(CIterateDlg::kDisplayMenu), int(CIterateDlg::kHelp), kIdCancel, kIdOk})
      EXPECT_TRUE(reached.count(id)) << id;
    EXPECT_EQ(state_.model.m, 1) << "Tab is no command of the table";
  });
}

}  // namespace
}  // namespace vgp::testing
