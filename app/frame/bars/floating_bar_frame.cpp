// A floating bar's own window: caption, close box, thick frame and the
// folding of the bar's groups into rows as its edges are dragged.

#include "app/frame/bars/floating_bar_frame.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QStyle>
#include <QStyleOption>
#include <QToolBar>
#include <QToolButton>
#include <QWidgetAction>
#include <algorithm>
#include <climits>

namespace vgp {

namespace {

// The space a row of the bar keeps around its buttons.
constexpr int kBarMargin = 2;
// Arrange starts row n at 2 + n * (button height + 6), so with 30-pixel buttons the second row
// begins at 38. The bar's height comes from WrapBarItems instead, so both must count the same gap
// or the last row will not fit the bar.
constexpr int kRowGap = 6;

// The maximum is applied last and wins over the minimum. A widget of fixed size thus reports that
// size, whatever its own hint says.
QSize HintOf(const QWidget* widget) {
  return widget->sizeHint().expandedTo(widget->minimumSize()).boundedTo(widget->maximumSize());
}

// The button the bar's own layout shows when its buttons do not fit; the
// folded bar never needs it.
QWidget* OverflowButton(QToolBar* bar) {
  // Searching direct children keeps a tool button nested inside a control on the bar from being
  // taken for it. The result is null when the bar has no such button.
  return bar->findChild<QToolButton*>(QStringLiteral("qt_toolbar_ext_button"), Qt::FindDirectChildrenOnly);
}

}  // namespace

// The bar must not be null, as its title is read at once. The window becomes a child of owner, and
// dockAt may be empty, in which case a drop just moves the window.
FloatingBarFrame::FloatingBarFrame(QWidget* owner, QToolBar* bar, DockRoutine dock, DockFinder dockAt)
    : QWidget(owner, Qt::Tool | Qt::FramelessWindowHint),
      bar_(bar),
      dock_(std::move(dock)),
      dockAt_(std::move(dockAt)) {
  setObjectName(QStringLiteral("floatingBarFrame"));
  setWindowTitle(bar->windowTitle());
  setMouseTracking(true);
  // The bar is now a child and would be deleted with this window unless Dock hands it over first.
  // Reparenting also hides it; the filter is installed afterwards, so the events of that move do
  // not reach it.
  bar->setParent(this, Qt::Widget);
  // The bar's own layout keeps everything in one row; here the frame places the buttons.
  if (bar->layout()) bar->layout()->setEnabled(false);
  bar->installEventFilter(this);
  // No limit on the width yet, so nothing is folded for lack of room until an edge is dragged.
  WrapAt(INT_MAX);
}

FloatingBarFrame::~FloatingBarFrame() { Release(); }

// Gives one entry per action in the bar's order, hidden ones included, because Arrange pairs entry
// i with action i. Leaving an item out would shift the places of those after it.
std::vector<BarItem> FloatingBarFrame::Items() const {
  std::vector<BarItem> items;
  if (!bar_) return items;
  for (QAction* action : bar_->actions()) {
    const QWidget* widget = bar_->widgetForAction(action);
    BarItem item;
    item.hidden = widget == nullptr || !action->isVisible();
    if (action->isSeparator()) {
      item.separator = true;
      item.hasCommand = false;
    } else if (qobject_cast<QWidgetAction*>(action) != nullptr) {
      // A control on the bar: it has its own width and stays in its group.
      item.separator = true;
    }
    // Plain buttons keep no width here, since they share the one from ButtonSize.
    if (item.separator && widget != nullptr) item.width = HintOf(widget).width();
    items.push_back(item);
  }
  return items;
}

// The height is the tallest visible item, controls and separators included, but the width counts
// plain buttons alone, so a 186-pixel box beside 31-pixel buttons still gives 31. Starting from 1
// by 1 keeps both sides above zero for an empty bar.
QSize FloatingBarFrame::ButtonSize() const {
  QSize size(1, 1);
  if (!bar_) return size;
  for (QAction* action : bar_->actions()) {
    const QWidget* widget = bar_->widgetForAction(action);
    if (widget == nullptr || !action->isVisible()) continue;
    const QSize hint = HintOf(widget);
    size.setHeight(std::max(size.height(), hint.height()));
    if (!action->isSeparator() && qobject_cast<QWidgetAction*>(action) == nullptr)
      size.setWidth(std::max(size.width(), hint.width()));
  }
  return size;
}

// The width is remembered so that a later refold, after a button changes, keeps the shape the user
// chose.
void FloatingBarFrame::WrapAt(int width) {
  wrapWidth_ = width;
  Arrange();
}

// Places and total size are computed from the same items, button size and width, so they describe
// one folding. The children are placed first, then the bar and the window are sized around them.
void FloatingBarFrame::Arrange() {
  if (!bar_) return;
  const std::vector<BarItem> items = Items();
  const QSize button = ButtonSize();
  const std::vector<BarPlace> places = PlaceBarItems(items, button.width(), wrapWidth_);
  const BarWrap wrap = WrapBarItems(items, button.width(), button.height(), wrapWidth_);
  const QList<QAction*> actions = bar_->actions();
  rows_ = 1;
  for (size_t i = 0; i < places.size() && i < static_cast<size_t>(actions.size()); ++i) {
    QWidget* widget = bar_->widgetForAction(actions[static_cast<qsizetype>(i)]);
    if (widget == nullptr) continue;
    const BarPlace& place = places[i];
    widget->setVisible(place.shown);
    if (!place.shown) continue;
    rows_ = std::max(rows_, place.row + 1);
    const int width = items[i].separator ? items[i].width : button.width();
    const int height = std::min(HintOf(widget).height(), button.height());
    // Centres a lower widget in its row, the odd pixel going above: 23 high in a 30-pixel row
    // gives (30 - 23 + 1) / 2 = 4 above and 3 below.
    const int top = kBarMargin + place.row * (button.height() + kRowGap) + (button.height() - height + 1) / 2;
    widget->setGeometry(kBarMargin + place.x, top, width, height);
  }
  if (QWidget* overflow = OverflowButton(bar_)) overflow->hide();
  barSize_ = QSize(wrap.width + 2 * kBarMargin, wrap.height + 2 * kBarMargin);
  bar_->setGeometry(kBorder, kBorder + kCaption, barSize_.width(), barSize_.height());
  // A bar of 100 by 34 makes a window of 108 by 60: 4 pixels of border on both sides, plus 18 of
  // caption in the height.
  resize(barSize_.width() + 2 * kBorder, barSize_.height() + 2 * kBorder + kCaption);
  update();
}

// The bits combine, so a corner yields two edges. In a window 100 wide, x from 0 to 3 is the left
// edge and 96 to 99 the right.
unsigned FloatingBarFrame::EdgeAt(QPoint point) const {
  unsigned edges = kNoEdge;
  if (!rect().contains(point)) return edges;
  if (point.x() < kBorder) edges |= kLeft;
  if (point.x() >= width() - kBorder) edges |= kRight;
  if (point.y() < kBorder) edges |= kTop;
  if (point.y() >= height() - kBorder) edges |= kBottom;
  return edges;
}

// The box is 14 pixels square with 2 pixels of caption above and below it. Painting and hit
// testing both use this rectangle, so they cannot drift apart.
QRect FloatingBarFrame::CloseBox() const {
  const int side = kCaption - 4;
  return {width() - kBorder - side - 2, kBorder + 2, side, side};
}

// Works from the rectangle at the start of the drag and the whole distance since then, not from
// the last step, so the jumps between foldings do not add up.
void FloatingBarFrame::Stretch(QPoint global) {
  const QPoint delta = global - start_;
  QRect requested = startRect_;
  if (edges_ & kLeft) requested.setLeft(requested.left() + delta.x());
  if (edges_ & kRight) requested.setRight(requested.right() + delta.x());
  if (edges_ & kTop) requested.setTop(requested.top() + delta.y());
  if (edges_ & kBottom) requested.setBottom(requested.bottom() + delta.y());
  const int frameWidth = 2 * kBorder + 2 * kBarMargin;
  const int frameHeight = 2 * kBorder + kCaption + 2 * kBarMargin;
  const std::vector<BarItem> items = Items();
  const QSize button = ButtonSize();
  // A sideways move asks for a width; any other for a height.
  const BarWrap size =
      (edges_ & (kLeft | kRight)) != 0 && delta.x() != 0
          ? WrapBarToWidth(items, button.width(), button.height(), std::max(requested.width() - frameWidth, 0))
          : WrapBarToHeight(items, button.width(), button.height(), requested.height() - frameHeight);
  QRect placed = startRect_;
  const int newWidth = size.width + frameWidth;
  const int newHeight = size.height + frameHeight;
  // The edge opposite the dragged one stays put. QRect's right is the last pixel inside, hence the
  // + 1: with right at 299 and a new width of 120, left becomes 180.
  if (edges_ & kLeft)
    placed.setLeft(placed.right() - newWidth + 1);
  else
    placed.setWidth(newWidth);
  if (edges_ & kTop)
    placed.setTop(placed.bottom() - newHeight + 1);
  else
    placed.setHeight(newHeight);
  // A shape that would leave the desktop is not taken.
  const QScreen* screen = this->screen() ? this->screen() : QApplication::primaryScreen();
  if (screen != nullptr && !screen->virtualGeometry().intersects(placed)) return;
  move(placed.topLeft());
  // Folds at the width the wrapping rule answered, not the one the pointer asked for, so the
  // window gets the size just used to place it.
  WrapAt(size.width);
}

void FloatingBarFrame::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const QPalette& colours = palette();
  painter.fillRect(rect(), colours.window());
  QStyleOptionFrame frame;
  frame.initFrom(this);
  frame.lineWidth = 2;
  frame.state |= QStyle::State_Raised;
  style()->drawPrimitive(QStyle::PE_Frame, &frame, &painter, this);
  const QRect caption(kBorder, kBorder, width() - 2 * kBorder, kCaption);
  painter.fillRect(caption, colours.highlight());
  painter.setPen(colours.highlightedText().color());
  QFont font = painter.font();
  font.setBold(true);
  painter.setFont(font);
  painter.drawText(caption.adjusted(4, 0, -kCaption, 0), Qt::AlignVCenter | Qt::AlignLeft,
                   painter.fontMetrics().elidedText(windowTitle(), Qt::ElideRight, caption.width() - kCaption - 4));
  const QRect box = CloseBox();
  painter.fillRect(box, colours.button());
  painter.setPen(QPen(colours.buttonText().color(), 1.5));
  painter.drawLine(box.topLeft() + QPoint(3, 3), box.bottomRight() - QPoint(3, 3));
  painter.drawLine(box.topRight() + QPoint(-3, 3), box.bottomLeft() + QPoint(3, -3));
}

void FloatingBarFrame::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::RightButton && dragging_) return CancelDrag();
  if (event->button() != Qt::LeftButton) return QWidget::mousePressEvent(event);
  const QPoint point = event->position().toPoint();
  // Only the bar is hidden here; its HideToParent event then hides the window through eventFilter.
  if (CloseBox().contains(point)) {
    if (bar_) bar_->hide();
    return;
  }
  dragging_ = true;
  moved_ = false;
  edges_ = EdgeAt(point);
  start_ = event->globalPosition().toPoint();
  startRect_ = geometry();
  startWrap_ = wrapWidth_;
  // Escape must reach the drag wherever the keyboard was.
  grabKeyboard();
}

// Leaves edges_ and moved_ as they are, because mouseReleaseEvent reads them afterwards to decide
// on docking.
void FloatingBarFrame::EndDrag() {
  dragging_ = false;
  releaseKeyboard();
}

void FloatingBarFrame::CancelDrag() {
  EndDrag();
  move(startRect_.topLeft());
  WrapAt(startWrap_);
}

void FloatingBarFrame::keyPressEvent(QKeyEvent* event) {
  if (dragging_ && event->key() == Qt::Key_Escape) return CancelDrag();
  QWidget::keyPressEvent(event);
}

void FloatingBarFrame::mouseMoveEvent(QMouseEvent* event) {
  const QPoint global = event->globalPosition().toPoint();
  if (!dragging_) {
    const unsigned edges = EdgeAt(event->position().toPoint());
    const bool horizontal = (edges & (kLeft | kRight)) != 0;
    const bool vertical = (edges & (kTop | kBottom)) != 0;
    if (horizontal && vertical)
      setCursor((edges == (kLeft | kTop) || edges == (kRight | kBottom)) ? Qt::SizeFDiagCursor : Qt::SizeBDiagCursor);
    else if (horizontal)
      setCursor(Qt::SizeHorCursor);
    else if (vertical)
      setCursor(Qt::SizeVerCursor);
    else
      unsetCursor();
    return;
  }
  if (edges_ == kNoEdge) {
    move(startRect_.topLeft() + global - start_);
    // Once set, this stays set for the drag, even if the pointer returns to where it began.
    moved_ = moved_ || global != start_;
  } else {
    Stretch(global);
  }
}

void FloatingBarFrame::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || !dragging_) return QWidget::mouseReleaseEvent(event);
  EndDrag();
  // Dropped on a dock's edge: the bar docks there.
  if (edges_ == kNoEdge && moved_ && dockAt_) {
    const Qt::ToolBarArea area = dockAt_(geometry());
    if (area != Qt::NoToolBarArea) Dock(area);
  }
}

void FloatingBarFrame::mouseDoubleClickEvent(QMouseEvent* event) {
  const QPoint point = event->position().toPoint();
  // Ends a drag still under way before going on: QWidget's default handler passes a double click
  // to mousePressEvent, which may start a new one and grab the keyboard again.
  if (dragging_) EndDrag();
  if (event->button() == Qt::LeftButton && EdgeAt(point) == kNoEdge && point.y() < kBorder + kCaption &&
      !CloseBox().contains(point)) {
    Dock();
    return;
  }
  QWidget::mouseDoubleClickEvent(event);
}

// The window follows the bar's own visibility. The ToParent events are used because they arrive
// even while the parent window is hidden, when the bar would get no plain show event.
bool FloatingBarFrame::eventFilter(QObject* watched, QEvent* event) {
  if (watched == bar_) {
    switch (event->type()) {
      case QEvent::ShowToParent:
        show();
        if (firstPlacement_) {
          // Placed once shown, when the window has the size it shows at.
          const FirstPlacement place = std::move(firstPlacement_);
          firstPlacement_ = {};
          move(place(size()));
        }
        break;
      case QEvent::HideToParent:
        hide();
        break;
      case QEvent::LayoutRequest:
        // A button shown, hidden, added or resized: fold again at the same width.
        QMetaObject::invokeMethod(this, &FloatingBarFrame::Arrange, Qt::QueuedConnection);
        break;
      default:
        break;
    }
  }
  return QWidget::eventFilter(watched, event);
}

// Runs once, from Dock or the destructor. With the filter gone, hiding or moving the bar no longer
// affects this window, and the bar's layout places its buttons again.
void FloatingBarFrame::Release() {
  if (released_ || !bar_) return;
  released_ = true;
  bar_->removeEventFilter(this);
  if (bar_->layout()) bar_->layout()->setEnabled(true);
}

// Visibility is read first, since reparenting hides the bar, and restored last. The routine must
// take the bar out of this window, or it is deleted with it. Deletion is deferred because the call
// can come from this window's own mouse handlers.
void FloatingBarFrame::Dock(Qt::ToolBarArea area) {
  if (!bar_) return;
  QToolBar* bar = bar_;
  const bool shown = !bar->isHidden();
  Release();
  bar_ = nullptr;
  hide();
  if (dock_) dock_(bar, area);
  bar->setVisible(shown);
  deleteLater();
}

}  // namespace vgp
