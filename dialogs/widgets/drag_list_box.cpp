// Reordering a list's items by dragging, with the insertion band.

#include "dialogs/widgets/drag_list_box.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

namespace vgp {

namespace {
// Lets the user drag a list item to a new row and leaves the actual move to MoveItem in the
// derived class. A press remembers the row, enough movement calls BeginDrag, each further move
// goes through Dragging, and Dropped or CancelDrag ends it. The mark insertAt_ links these steps
// to paintEvent, which draws the band over the finished list.
constexpr int kBandHeight = 4;
}  // namespace

// A row whose top is at 40 gets a band from 38 to 41. At the top of the viewport half of it is
// clipped away. An empty list or a row of -1 gives an empty rectangle.
QRect InsertionBand(const QListWidget& list, int row) {
  const int count = list.count();
  if (row < 0 || row > count || count == 0) return {};
  const QRect item = list.visualItemRect(list.item(row < count ? row : count - 1));
  const int y = row < count ? item.top() : item.bottom() + 1;
  return QRect(0, y - kBandHeight / 2, list.viewport()->width(), kBandHeight).intersected(list.viewport()->rect());
}

DragListBox::DragListBox(QWidget* parent) : QListWidget(parent) {
  setSelectionMode(QAbstractItemView::SingleSelection);
  // Qt's own drag and drop stays off, since the mouse handlers here do the work.
  setDragDropMode(QAbstractItemView::NoDragDrop);
  viewport()->setMouseTracking(true);
}

int DragListBox::DropIndex(const QPoint& point) const {
  if (QListWidgetItem* item = itemAt(point)) return row(item);
  if (count() == 0) return -1;
  const QRect last = visualItemRect(this->item(count() - 1));
  // With a last item 20 high whose bottom is 59, y from 60 to 79 means insertion after it.
  if (point.y() > last.bottom() && point.y() <= last.bottom() + last.height() && point.x() >= 0 &&
      point.x() < viewport()->width())
    return count();
  return -1;
}

void DragListBox::DrawInsert(int row) {
  if (row == insertAt_) return;
  const QRect old = InsertionBand(*this, insertAt_);
  insertAt_ = row;
  // Both the old and the new band need repainting, so the old one is worked out before insertAt_
  // changes.
  viewport()->update(old.united(InsertionBand(*this, insertAt_)));
}

bool DragListBox::BeginDrag(int row) {
  if (!CanReorder() || row < 0 || row >= count()) return false;
  dragging_ = true;
  viewport()->setCursor(Qt::SizeVerCursor);
  return true;
}

void DragListBox::Dragging(const QPoint& point) {
  if (!dragging_) return;
  // Near the edges the list scrolls, so that any place can be reached.
  const int margin = viewport()->height() / 10 + 1;
  if (point.y() < margin)
    verticalScrollBar()->setValue(verticalScrollBar()->value() - 1);
  else if (point.y() > viewport()->height() - margin)
    verticalScrollBar()->setValue(verticalScrollBar()->value() + 1);
  // Looked up after the scroll, so the target matches the rows as they now stand.
  const int target = DropIndex(point);
  DrawInsert(target);
  viewport()->setCursor(target < 0 ? Qt::ForbiddenCursor : Qt::SizeVerCursor);
}

void DragListBox::Dropped(const QPoint& point) {
  if (!dragging_) return;
  dragging_ = false;
  DrawInsert(-1);
  // A drag begun by calling BeginDrag directly has no pressed row, so the current row is moved.
  const int source = pressedRow_ >= 0 ? pressedRow_ : currentRow();
  pressedRow_ = -1;
  const int target = DropIndex(point);
  UpdateCursor(point);
  // Inserting before the item itself or just after it would leave it where it is.
  if (source < 0 || target < 0 || target == source || target == source + 1) return;
  // Taking the item out shifts the rows below it up: from row 1 to insertion point 4 it lands on
  // row 3, while from 3 to 1 it lands on 1.
  MoveItem(source, source < target ? target - 1 : target);
}

void DragListBox::CancelDrag() {
  dragging_ = false;
  // With the press forgotten, moving on with the button still held does not start another drag.
  pressedRow_ = -1;
  DrawInsert(-1);
  viewport()->unsetCursor();
}

void DragListBox::mousePressEvent(QMouseEvent* event) {
  QListWidget::mousePressEvent(event);
  pressedRow_ = -1;
  if (event->button() != Qt::LeftButton) return;
  if (QListWidgetItem* item = itemAt(event->position().toPoint())) {
    pressedRow_ = row(item);
    pressedAt_ = event->position().toPoint();
  }
}

void DragListBox::mouseMoveEvent(QMouseEvent* event) {
  const QPoint at = event->position().toPoint();
  if (!dragging_ && pressedRow_ >= 0 && (event->buttons() & Qt::LeftButton) &&
      (at - pressedAt_).manhattanLength() >= QApplication::startDragDistance()) {
    // A refused drag is not tried again until the next press.
    if (!BeginDrag(pressedRow_)) pressedRow_ = -1;
  }
  if (dragging_) {
    Dragging(at);
    return;
  }
  QListWidget::mouseMoveEvent(event);
}

void DragListBox::mouseReleaseEvent(QMouseEvent* event) {
  if (dragging_ && event->button() == Qt::LeftButton) {
    Dropped(event->position().toPoint());
    return;
  }
  pressedRow_ = -1;
  QListWidget::mouseReleaseEvent(event);
}

void DragListBox::keyPressEvent(QKeyEvent* event) {
  if (dragging_ && event->key() == Qt::Key_Escape) {
    CancelDrag();
    return;
  }
  QListWidget::keyPressEvent(event);
}

void DragListBox::paintEvent(QPaintEvent* event) {
  QListWidget::paintEvent(event);
  const QRect band = InsertionBand(*this, insertAt_);
  if (band.isEmpty()) return;
  QPainter painter(viewport());
  painter.fillRect(band, QBrush(palette().color(QPalette::Text), Qt::Dense4Pattern));
}

bool DragListBox::viewportEvent(QEvent* event) {
  if (event->type() == QEvent::MouseMove && !dragging_) {
    UpdateCursor(static_cast<QMouseEvent*>(event)->position().toPoint());
  }
  return QListWidget::viewportEvent(event);
}

void DragListBox::UpdateCursor(const QPoint& point) {
  if (!CanReorder()) {
    viewport()->unsetCursor();
    return;
  }
  viewport()->setCursor(itemAt(point) ? Qt::OpenHandCursor : Qt::ArrowCursor);
}

}  // namespace vgp
