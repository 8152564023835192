#pragma once
// Cascading the document windows over the workspace, and fitting a window
// that asks for more room than the workspace has.

#include <QRect>
#include <QSize>

class QMdiArea;

namespace vgp {

// The place of the n-th window (0 first, the back one) of a cascade in a
// workspace of the given size, each a title bar's step below and right of
// the one before: as many steps as a third of the height holds, and every
// window as large as the workspace less that many steps, so that the last
// still fits; past the last step the cascade starts again at the corner.
QRect CascadeWindowRect(QSize workspace, int step, int index);

// Cascades the workspace's document windows in the order they were last
// active, the active one in front; maximised ones are restored first and
// minimised ones stay where they are.
void CascadeDocumentWindows(QMdiArea* workspace);

// A window at the given place that wants the given size, moved towards the
// workspace's corner and then cut down so that it lies inside the workspace.
QRect FitWindowInWorkspace(QRect wanted, QSize workspace);

}  // namespace vgp
