// The tool flyout of a held toolbox group button.

#include "app/frame/toolbox/tool_flyout.h"

#include <QApplication>
#include <QEventLoop>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionToolButton>

#include "VGPCore/interaction/toolbox.h"
#include "app/frame/toolbox_bar.h"

namespace vgp {

namespace {

// Division that rounds down, so that points left of or above the window
// count as outside it.
int FloorDiv(int a, int b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

}  // namespace

// The strip holds n + 1 buttons, the group's own and its n entries. With n = 3 and no frame it is
// 47 * 4 + 6 = 194 long and 47 + 6 = 53 across, and it is shifted by (53 - 47) / 2 = 3 across its
// length to centre it on the held button.
QRect FlyoutGeometry(int n, QPoint anchor, int orientation, QSize frame, const QRect& workArea) {
  const int along = kFlyoutButton * (n + 1);
  const bool down = orientation == kFlyoutDown;
  const int width = (down ? kFlyoutButton : along) + 2 * frame.width() + 2 * kFlyoutMargin;
  const int height = (down ? along : kFlyoutButton) + 2 * frame.height() + 2 * kFlyoutMargin;
  int x = anchor.x();
  int y = anchor.y();
  if (down) {
    const int bottom = workArea.y() + workArea.height();
    // Moves the column up until it ends at the work area's bottom: 194 high at y = 900 with the
    // bottom at 1040 starts at 846.
    if (y + height > bottom) y = bottom - height;
    return QRect(x - (width - kFlyoutButton) / 2, y, width, height);
  }
  // A leftward row keeps the group's own tool at its right end, over the held button, so the
  // window starts n buttons further left: 141 for n = 3.
  if (orientation == kFlyoutLeft) x -= kFlyoutButton * n;
  return QRect(x, y - (height - kFlyoutButton) / 2, width, height);
}

int FlyoutHotItem(QPoint point, int n, int orientation) {
  int item = -1;
  switch (orientation) {
    case kFlyoutRight:
      // At x = -1 this gives -1, where plain division would give 0 and pick the group's own tool.
      item = FloorDiv(point.x(), kFlyoutButton);
      if (point.y() < 0 || point.y() > kFlyoutButton - 1) return -1;
      break;
    case kFlyoutLeft:
      // Items count from the right here: with n = 3, x = 100 falls in the third cell from the
      // left, which is 3 - 2 = item 1.
      item = n - FloorDiv(point.x(), kFlyoutButton);
      if (point.x() < 0 || point.y() < 0 || point.y() > kFlyoutButton - 1) return -1;
      break;
    default:
      item = FloorDiv(point.y(), kFlyoutButton);
      if (point.x() < 0 || point.x() > 50) return -1;
      break;
  }
  // Item n is the last valid one because item 0 is the group's own tool; points past the end of
  // the strip give -1.
  return item < 0 || item > n ? -1 : item;
}

QPoint FlyoutButtonOrigin(int item, int n, int orientation, QSize client) {
  switch (orientation) {
    case kFlyoutRight:
      return {kFlyoutMargin + kFlyoutButton * item, (client.height() - kFlyoutButton) / 2};
    case kFlyoutLeft:
      // Mirrors the hit test: with n = 3, item 0 is drawn at x = 3 + 141 = 144 and item 3 at x =
      // 3.
      return {kFlyoutMargin + kFlyoutButton * (n - item), (client.height() - kFlyoutButton) / 2};
    default:
      return {(client.width() - kFlyoutButton) / 2, kFlyoutMargin + kFlyoutButton * item};
  }
}

void DrawToolButton(const VGPToolBar* bar, int top, QPainter& painter, int32_t tool, int left, bool pressed) {
  QStyleOptionToolButton option;
  option.rect = QRect(left, top, kFlyoutButton, kFlyoutButton);
  option.state = QStyle::State_Enabled | (pressed ? QStyle::State_Sunken | QStyle::State_On : QStyle::State_Raised);
  const QWidget* widget = bar;
  QStyle* style = bar ? bar->style() : nullptr;
  if (style) {
    style->drawPrimitive(QStyle::PE_PanelButtonTool, &option, &painter, widget);
  } else {
    // Without a bar there is no style to draw with, so a plain fill shows whether the button is
    // pressed.
    painter.fillRect(option.rect, pressed ? Qt::lightGray : Qt::white);
  }
  // The bar's image list holds two images per tool, the plain one first: tool 5 uses image 8. Tool
  // 0 has no image and leaves the button blank.
  if (bar && tool >= 1) painter.drawPixmap(left + 3, top + 3, bar->Image(2 * tool - 2));
}

CToolMenuWnd::CToolMenuWnd(VGPToolBar* bar, QPoint anchor, int group, int orientation, QWidget* owner)
    : QWidget(owner, Qt::Popup | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      bar_(bar),
      group_(group),
      orientation_(orientation) {
  setObjectName(QStringLiteral("toolFlyout"));
  // Closing must not destroy the window, since ShowToolGroupFlyout still reads the chosen item
  // after it has gone from the screen.
  setAttribute(Qt::WA_DeleteOnClose, false);
  // Needed for the highlight to follow the pointer while no mouse button is down.
  setMouseTracking(true);
  // Without a group the flyout offers the bar's own buttons instead.
  count_ = group > 0 ? CountToolboxGroupEntries(group) : (bar ? bar->ButtonCount() : 0);
  QScreen* screen = bar && bar->screen() ? bar->screen() : nullptr;
  const QRect work = screen ? screen->availableGeometry() : QRect(0, 0, 1 << 15, 1 << 15);
  // A pop-up window has no frame of its own here; its 3-D border is drawn in it.
  setGeometry(FlyoutGeometry(count_, anchor, orientation, QSize(0, 0), work));
}

// Item 0 is the tool the held button shows now, and group_ counts from 1, so that button is at
// group_ - 1. Without a group, items 1 and up are the bar's buttons in order and item 0 repeats
// the first. An item out of range gives 0.
int32_t CToolMenuWnd::ToolAt(int item) const {
  if (item < 0 || item > count_) return 0;
  if (group_ <= 0) return bar_ ? bar_->ButtonTool(item == 0 ? 0 : item - 1) : 0;
  if (item == 0) return bar_ ? bar_->ButtonTool(group_ - 1) : 0;
  int32_t tool = 0;
  bool isGroup = false;
  GetToolboxEntry(tool, group_, item, isGroup);
  return tool;
}

void CToolMenuWnd::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const QPalette& p = palette();
  const QRect r = rect();
  painter.fillRect(r, p.color(QPalette::Button));
  // A double 3-D frame: the outer edge light and dark, the inner one
  // mid-light and shadow.
  const auto edge = [&](const QRect& box, const QColor& light, const QColor& dark) {
    painter.setPen(light);
    painter.drawLine(box.topLeft(), box.topRight());
    painter.drawLine(box.topLeft(), box.bottomLeft());
    painter.setPen(dark);
    painter.drawLine(box.bottomLeft(), box.bottomRight());
    painter.drawLine(box.topRight(), box.bottomRight());
  };
  edge(r, p.color(QPalette::Light), p.color(QPalette::ButtonText));
  edge(r.adjusted(1, 1, -1, -1), p.color(QPalette::Midlight), p.color(QPalette::Shadow));
  for (int i = 0; i <= count_; ++i) {
    const QPoint at = FlyoutButtonOrigin(i, count_, orientation_, size());
    DrawToolButton(bar_, at.y(), painter, ToolAt(i), at.x(), i == hot_);
  }
}

void CToolMenuWnd::mouseMoveEvent(QMouseEvent* event) {
  const int hot = FlyoutHotItem(event->position().toPoint(), count_, orientation_);
  // Repaints just when the item changes. Leaving the strip counts as a change, to -1, after which
  // no button is drawn pressed.
  if (hot == hot_) return;
  hot_ = hot;
  update();
}

// Any button, pressed or released, ends the flyout with the item under the pointer.
void CToolMenuWnd::mousePressEvent(QMouseEvent* event) {
  // Updates hot_ from this event's own position first, so the choice does not depend on an earlier
  // move having arrived.
  mouseMoveEvent(event);
  Finish();
}

void CToolMenuWnd::mouseReleaseEvent(QMouseEvent* event) {
  mouseMoveEvent(event);
  Finish();
}

// A key leaves hot_ as it is, so ending the flyout with Escape still answers the highlighted item.
void CToolMenuWnd::keyPressEvent(QKeyEvent*) { Finish(); }

// Ended is sent from here rather than from Finish, so the waiting loop also stops when the window
// is hidden in some other way.
void CToolMenuWnd::hideEvent(QHideEvent* event) {
  QWidget::hideEvent(event);
  emit Ended();
}

void CToolMenuWnd::Finish() { hide(); }

int ShowToolGroupFlyout(VGPToolBar* bar, QPoint anchor, int group, int orientation,
                        const std::function<void(CToolMenuWnd*)>& whileOpen) {
  QWidget* owner = bar ? bar->window() : nullptr;
  // Guarded because the owner may be destroyed while the loop runs, and the flyout with it; the
  // answer is then -1.
  QPointer<CToolMenuWnd> flyout = new CToolMenuWnd(bar, anchor, group, orientation, owner);
  QEventLoop loop;
  QObject::connect(flyout, &CToolMenuWnd::Ended, &loop, &QEventLoop::quit);
  flyout->show();
  flyout->raise();
  flyout->setFocus();
  if (whileOpen) {
    // Queued so that it runs inside the loop below, when the flyout is already waiting for input.
    QMetaObject::invokeMethod(
        flyout,
        [flyout, whileOpen] {
          if (flyout) whileOpen(flyout);
        },
        Qt::QueuedConnection);
  }
  // The loop ends when the window hides; a quit of the application ends it too.
  QObject::connect(qApp, &QCoreApplication::aboutToQuit, &loop, &QEventLoop::quit);
  // If the window was hidden already, Ended has come and gone; a quit sent before exec has no
  // effect, and the loop would wait for a signal that does not come again.
  if (flyout->isVisible()) loop.exec();
  const int chosen = flyout ? flyout->HotItem() : -1;
  delete flyout.data();
  return chosen;
}

}  // namespace vgp
