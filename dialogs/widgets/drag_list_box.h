#pragma once
// A list whose items the user reorders by dragging: a press on an item and a
// move of a few pixels start the drag; while it lasts a band 4 pixels high
// marks where the item would go (the top of the item under the pointer, or
// the bottom of the last item when the pointer is within one item height
// below it) and the cursor tells whether a drop is possible there; release
// drops, Escape cancels. The list scrolls by itself near its edges.
//
// The band is drawn over the list rather than inverted into it, and the
// open-hand cursor over an item stands for the program's drag cursor.

#include <QListWidget>

namespace vgp {

class DragListBox : public QListWidget {
  Q_OBJECT
 public:
  explicit DragListBox(QWidget* parent = nullptr);

  // Where a drop at the point (viewport coordinates) would insert: the row
  // under it, the item count just below the last item, -1 elsewhere.
  int DropIndex(const QPoint& point) const;
  // The row whose top edge carries the band (-1: none).
  int InsertionMark() const { return insertAt_; }
  bool IsDragging() const { return dragging_; }

  // The drag steps, also called by tests in place of the mouse.
  bool BeginDrag(int row);
  void Dragging(const QPoint& point);
  void Dropped(const QPoint& point);
  void CancelDrag();

 protected:
  // Whether dragging may start at all.
  virtual bool CanReorder() const { return true; }
  // Moves the item from one row to another; the rows between shift.
  virtual void MoveItem(int from, int to) = 0;
  // The band's row changes: the old band goes and the new one is drawn.
  void DrawInsert(int row);

  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  bool viewportEvent(QEvent* event) override;

 private:
  void UpdateCursor(const QPoint& point);

  int insertAt_ = -1;
  bool dragging_ = false;
  int pressedRow_ = -1;
  QPoint pressedAt_;
};

// The band's rectangle for a row of the list: 4 pixels centred on the top
// edge of the row, or on the bottom edge of the last row for the count.
QRect InsertionBand(const QListWidget& list, int row);

}  // namespace vgp
