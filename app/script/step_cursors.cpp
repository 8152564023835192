// The step list's cursor rule and its drawn cursors.

#include "app/script/step_cursors.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace vgp {

namespace {

// Decides which cursor the step list shows and supplies its shape. ChooseStepCursor is a pure rule
// over the list's state, and StepCursorShape turns its answer into a standard cursor or one of two
// painted here. Both painted cursors share this square size, and their hot spots are given in its
// pixels.
constexpr int kCursorSize = 32;

QPixmap BlankCursorImage() {
  QPixmap image(kCursorSize, kCursorSize);
  // A new pixmap has undefined content, so it must be cleared before drawing.
  image.fill(Qt::transparent);
  return image;
}

void DrawArrowShape(QPainter& painter, QPointF tip) {
  QPainterPath arrow;
  arrow.moveTo(tip);
  arrow.lineTo(tip + QPointF(0, 16));
  arrow.lineTo(tip + QPointF(4, 12));
  arrow.lineTo(tip + QPointF(7, 18));
  arrow.lineTo(tip + QPointF(9, 17));
  arrow.lineTo(tip + QPointF(6, 11));
  arrow.lineTo(tip + QPointF(11, 11));
  arrow.closeSubpath();
  painter.setPen(QPen(Qt::black, 1));
  painter.setBrush(Qt::white);
  painter.drawPath(arrow);
}

// An arrow with a small point and segment beside it: the line stands for an object.
QCursor ObjectLineCursor() {
  QPixmap image = BlankCursorImage();
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  DrawArrowShape(painter, QPointF(1.5, 1.5));
  painter.setPen(QPen(Qt::black, 1.5));
  painter.drawLine(QPointF(15, 24), QPointF(27, 16));
  painter.setBrush(Qt::white);
  painter.drawEllipse(QPointF(15, 24), 2.5, 2.5);
  painter.drawEllipse(QPointF(27, 16), 2.5, 2.5);
  // Painting must end before the pixmap is handed to the cursor. The hot spot 1, 1 is the pixel
  // holding the arrow's tip at 1.5, 1.5.
  painter.end();
  return QCursor(image, 1, 1);
}

// A bar to grip with arrows up and down: the given may be moved in the list.
QCursor ReorderCursor() {
  QPixmap image = BlankCursorImage();
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(Qt::black, 1));
  painter.setBrush(Qt::white);
  QPainterPath arrows;
  const QPointF c(16, 16);
  arrows.moveTo(c + QPointF(0, -14));
  arrows.lineTo(c + QPointF(6, -7));
  arrows.lineTo(c + QPointF(2, -7));
  arrows.lineTo(c + QPointF(2, 7));
  arrows.lineTo(c + QPointF(6, 7));
  arrows.lineTo(c + QPointF(0, 14));
  arrows.lineTo(c + QPointF(-6, 7));
  arrows.lineTo(c + QPointF(-2, 7));
  arrows.lineTo(c + QPointF(-2, -7));
  arrows.lineTo(c + QPointF(-6, -7));
  arrows.closeSubpath();
  painter.drawPath(arrows);
  // Drawn after the arrows, so the white bar covers the middle of their shaft.
  painter.drawRect(QRectF(c.x() - 9, c.y() - 2.5, 18, 5));
  painter.end();
  return QCursor(image, 16, 16);
}

}  // namespace

// The order of the tests is the rule. During a drag only a reorderable line accepts the given, and
// empty space or another line forbids it. Otherwise a line that is reorderable and also has an
// object shows the reorder cursor, as that test comes first.
StepCursor ChooseStepCursor(bool listEmpty, bool draggingGiven, bool hasLine, bool hasObject, bool reorderable) {
  if (listEmpty) return StepCursor::kDefault;
  if (draggingGiven) return hasLine && reorderable ? StepCursor::kSizeNS : StepCursor::kNo;
  if (!hasLine) return StepCursor::kArrow;
  if (reorderable) return StepCursor::kReorder;
  if (hasObject) return StepCursor::kObjectLine;
  return StepCursor::kArrow;
}

QCursor StepCursorShape(StepCursor cursor) {
  switch (cursor) {
    case StepCursor::kSizeNS:
      return QCursor(Qt::SizeVerCursor);
    case StepCursor::kNo:
      return QCursor(Qt::ForbiddenCursor);
    case StepCursor::kReorder: {
      // Painted once, on first use, and then copied. A pixmap needs the running GUI application,
      // so this could not be a global built at program start.
      static const QCursor reorder = ReorderCursor();
      return reorder;
    }
    case StepCursor::kObjectLine: {
      static const QCursor object = ObjectLineCursor();
      return object;
    }
    // Covers both kDefault and kArrow, which look the same.
    default:
      return QCursor(Qt::ArrowCursor);
  }
}

}  // namespace vgp
