// Cascading document windows and keeping a window inside the workspace.

#include "app/frame/window_arrangement.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStyle>
#include <algorithm>

namespace vgp {

// The arithmetic behind CascadeDocumentWindows, which passes a running index; FitWindowInWorkspace
// works on its own. For 1000 x 600 and step 20 there are 600 / 60 = 10 steps, so windows are 800 x
// 400; index 10 sits at (200, 200) and reaches the far corner, and index 11 wraps to (0, 0).
QRect CascadeWindowRect(QSize workspace, int step, int index) {
  step = std::max(step, 1);
  const int steps = std::max(workspace.height() / (3 * step), 0);
  const QSize size(std::max(workspace.width() - steps * step, 1), std::max(workspace.height() - steps * step, 1));
  const int at = step * (std::max(index, 0) % (steps + 1));
  return {QPoint(at, at), size};
}

void CascadeDocumentWindows(QMdiArea* workspace) {
  if (workspace == nullptr) return;
  QMdiSubWindow* active = workspace->activeSubWindow();
  // The most recently activated window comes last here, so raising each in turn leaves it on top.
  const QList<QMdiSubWindow*> windows = workspace->subWindowList(QMdiArea::ActivationHistoryOrder);
  const QSize room = workspace->viewport()->size();
  int index = 0;
  for (QMdiSubWindow* window : windows) {
    // Skipped windows use up no index, so the cascade has no gaps.
    if (window->isMinimized() || window->isHidden()) continue;
    if (window->isMaximized()) window->showNormal();
    const int step = std::max(16, window->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, window));
    window->setGeometry(CascadeWindowRect(room, step, index++));
    window->raise();
  }
  if (active != nullptr) workspace->setActiveSubWindow(active);
}

QRect FitWindowInWorkspace(QRect wanted, QSize workspace) {
  QRect fitted = wanted;
  // QRect::right() is left + width - 1, hence >=. A 300-wide window at 900 in a 1000-wide
  // workspace moves to 700; one wider than the workspace moves to 0 and is cut below.
  if (fitted.right() >= workspace.width()) fitted.moveLeft(std::max(0, workspace.width() - fitted.width()));
  if (fitted.bottom() >= workspace.height()) fitted.moveTop(std::max(0, workspace.height() - fitted.height()));
  fitted.setWidth(std::min(fitted.width(), workspace.width() - fitted.left()));
  fitted.setHeight(std::min(fitted.height(), workspace.height() - fitted.top()));
  return fitted;
}

}  // namespace vgp
