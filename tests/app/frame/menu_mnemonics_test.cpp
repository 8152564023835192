// Menu items chosen by their access keys on the real main window: the
// Display menu's stop item shares its key with an item that is greyed while
// nothing is hidden, and must still stop the animation it names.

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

#include "VGPCore/construction/graph/object_visibility.h"
#include "app/point_on_circle_fixture.h"

namespace vgp::testing {
namespace {

class MenuMnemonicsTest : public PointOnCircleTest {
 protected:
  void TearDown() override {
    if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
    PointOnCircleTest::TearDown();
  }
  // Alt and the Display menu's key, as a hand opens it.
  QMenu* OpenDisplayMenu() {
    QTest::keyClick(frame_.get(), Qt::Key_D, Qt::AltModifier);
    Settle();
    return qobject_cast<QMenu*>(QApplication::activePopupWidget());
  }
  static void Key(QMenu* menu, Qt::Key key) {
    QTest::keyClick(menu, key);
    Settle();
  }
  static QString Text(const QAction* action) { return action ? action->text() : QStringLiteral("<none>"); }
};

TEST_F(MenuMnemonicsTest, TheStopItemsKeyStopsTheAnimationWhileTheOtherItemOfThatKeyIsGreyed) {
  QMenu* display = OpenDisplayMenu();
  ASSERT_NE(display, nullptr);
  Key(display, Qt::Key_A);
  ASSERT_EQ(Running(), 1);
  EXPECT_EQ(QApplication::activePopupWidget(), nullptr);

  display = OpenDisplayMenu();
  ASSERT_NE(display, nullptr);
  Key(display, Qt::Key_S);
  EXPECT_EQ(Running(), 0);
  EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
}

// With both items of the key available the key goes from one to the other,
// and Enter runs the one it rests on.
TEST_F(MenuMnemonicsTest, TwoAvailableItemsOfOneKeyAreChosenInTurnAndRunByEnter) {
  {
    FrontSketchScope front;
    GObj* centre = Page()->firstObject;
    ASSERT_NE(centre, nullptr);
    SetObjectHidden(centre, kObjectHiddenByUser, false);
  }
  QMenu* display = OpenDisplayMenu();
  ASSERT_NE(display, nullptr);
  Key(display, Qt::Key_A);
  ASSERT_EQ(Running(), 1);

  display = OpenDisplayMenu();
  ASSERT_NE(display, nullptr);
  Key(display, Qt::Key_S);
  const QAction* first = display->activeAction();
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(first->isEnabled());
  EXPECT_EQ(Running(), 1);
  Key(display, Qt::Key_S);
  const QAction* second = display->activeAction();
  ASSERT_NE(second, nullptr);
  EXPECT_NE(second, first) << Text(second).toStdString();
  EXPECT_TRUE(Text(second).startsWith(QStringLiteral("停止动画"))) << Text(second).toStdString();
  // Round again to the first.
  Key(display, Qt::Key_S);
  EXPECT_EQ(display->activeAction(), first);
  Key(display, Qt::Key_S);
  Key(display, Qt::Key_Return);
  EXPECT_EQ(Running(), 0);
}

}  // namespace
}  // namespace vgp::testing
