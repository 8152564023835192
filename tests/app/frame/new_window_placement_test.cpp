// New document windows cascade inside the workspace: each new window, in
// main windows of several sizes, lies wholly inside the workspace, and a
// window that still fits goes a step below and right of the one before.

#include <QMdiArea>
#include <QMdiSubWindow>

#include "app/shell_fixture.h"

namespace vgp::testing {
namespace {

using NewWindowPlacementTest = ShellTest;

TEST_F(NewWindowPlacementTest, EveryNewWindowLiesInsideTheWorkspace) {
  for (const QSize frameSize : {QSize(1024, 720), QSize(900, 700), QSize(1400, 900), QSize(700, 520)}) {
    frame_->resize(frameSize);
    Settle();
    QMdiArea* workspace = frame_->Workspace();
    const QRect room(QPoint(0, 0), workspace->viewport()->size());
    QMdiSubWindow* previous = workspace->activeSubWindow();
    ASSERT_NE(previous, nullptr);
    if (previous->isMaximized()) previous->showNormal();
    for (int i = 0; i < 8; ++i) {
      CChildFrame* child = frame_->OnFileNew();
      ASSERT_NE(child, nullptr);
      Settle();
      QMdiSubWindow* window = workspace->activeSubWindow();
      ASSERT_NE(window, nullptr);
      const QRect at = window->geometry();
      EXPECT_TRUE(room.contains(at)) << frameSize.width() << "x" << frameSize.height() << ", window " << i << " at "
                                     << at.x() << "," << at.y() << " " << at.width() << "x" << at.height() << " in "
                                     << room.width() << "x" << room.height();
      const QRect previousAt = previous->geometry();
      // Cascaded when a step on still fits, else back at the corner.
      EXPECT_TRUE(at.topLeft() == QPoint(0, 0) || at.topLeft().x() > previousAt.x())
          << "window " << i << " at " << at.x() << "," << at.y();
      previous = window;
    }
    // Only the first document stays for the next size.
    const QList<QMdiSubWindow*> all = workspace->subWindowList(QMdiArea::CreationOrder);
    for (int k = 1; k < all.size(); ++k) {
      CChildFrame* other = qobject_cast<CChildFrame*>(all[k]->widget());
      if (other) other->Document()->SetModifiedFlag(false);
      all[k]->close();
    }
    Settle();
  }
}

}  // namespace
}  // namespace vgp::testing
