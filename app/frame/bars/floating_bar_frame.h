#pragma once
// The small window a bar lives in while it floats: a caption with the bar's
// title and a close box over a thick frame. Dragging the caption moves it (and
// docks the bar when the window is dropped on a dock's edge of the main
// window), a double click on the caption docks the bar where it came from, and
// dragging an edge or a corner resizes it: the bar then folds its groups of
// buttons into rows, the narrowest shape for the width or height the pointer
// asks for.

#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QSize>
#include <QWidget>
#include <functional>
#include <vector>

#include "app/frame/bars/bar_wrap.h"

class QToolBar;

namespace vgp {

class FloatingBarFrame final : public QWidget {
  Q_OBJECT
 public:
  // Which edges a point of the frame drags; none on the caption and inside.
  enum Edge : unsigned { kNoEdge = 0, kLeft = 1, kTop = 2, kRight = 4, kBottom = 8 };
  static constexpr int kBorder = 4;
  static constexpr int kCaption = 18;

  // dock: puts the bar into a dock, Qt::NoToolBarArea meaning the one it came
  // from (the frame has let it go by then). dockAt: the dock a window dropped
  // at a rectangle of the screen lands in, or Qt::NoToolBarArea.
  using DockRoutine = std::function<void(QToolBar*, Qt::ToolBarArea)>;
  using DockFinder = std::function<Qt::ToolBarArea(const QRect&)>;
  FloatingBarFrame(QWidget* owner, QToolBar* bar, DockRoutine dock, DockFinder dockAt = {});
  ~FloatingBarFrame() override;

  QToolBar* Bar() const { return bar_; }
  // The bar's items as the wrapping rule sees them, and its button size.
  std::vector<BarItem> Items() const;
  QSize ButtonSize() const;
  // The bar folded at a width (its widest row at most that, where the groups allow).
  void WrapAt(int width);
  int WrapWidth() const { return wrapWidth_; }
  int Rows() const { return rows_; }
  // Lets the bar go and hands it to the dock routine.
  void Dock(Qt::ToolBarArea area = Qt::NoToolBarArea);
  // Where the window goes the first time the bar is shown: the routine gets
  // the window's size then and answers its top-left corner on the screen.
  // Later showings leave it where it was, where the user may have moved it.
  using FirstPlacement = std::function<QPoint(QSize)>;
  void PlaceWhenFirstShown(FirstPlacement place) { firstPlacement_ = std::move(place); }
  unsigned EdgeAt(QPoint point) const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QRect CloseBox() const;
  void Stretch(QPoint global);
  void Arrange();
  void Release();
  // Escape or the right button during a drag: the window goes back to where
  // and how it was when the drag began.
  void CancelDrag();
  void EndDrag();

  QPointer<QToolBar> bar_;
  DockRoutine dock_;
  DockFinder dockAt_;
  int wrapWidth_ = 0;
  int rows_ = 1;
  QSize barSize_;
  // The drag under way: the edges it moves (none while moving the window),
  // the pointer where it began and the frame's rectangle then.
  bool dragging_ = false;
  bool moved_ = false;
  unsigned edges_ = kNoEdge;
  QPoint start_;
  QRect startRect_;
  int startWrap_ = 0;
  bool released_ = false;
  FirstPlacement firstPlacement_;
};

}  // namespace vgp
