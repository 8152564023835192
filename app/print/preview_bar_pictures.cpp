// Drawing the preview bar's four button pictures.

#include "app/print/preview_bar_pictures.h"

#include <QPainter>
#include <QPainterPath>

namespace vgp {

namespace {

// Paints small button pictures from vector shapes: page buttons combine a sheet with an arrow,
// zoom buttons share one magnifier. PreviewBarPicture picks the shapes by id and paints them onto
// a transparent pixmap. The helpers' coordinates are laid out for this side length and do not
// scale with it.
constexpr int kSide = 16;

// A sheet with a folded corner, the arrow drawn over it.
void DrawSheet(QPainter& painter) {
  // The half-pixel coordinates centre the 1-wide outline on whole pixels, keeping straight edges
  // crisp.
  QPainterPath sheet;
  sheet.moveTo(2.5, 1.5);
  sheet.lineTo(9.5, 1.5);
  sheet.lineTo(12.5, 4.5);
  sheet.lineTo(12.5, 14.5);
  sheet.lineTo(2.5, 14.5);
  sheet.closeSubpath();
  painter.setPen(QPen(QColor(64, 64, 64), 1));
  painter.setBrush(Qt::white);
  painter.drawPath(sheet);
}

void DrawArrow(QPainter& painter, bool right) {
  // The two directions mirror each other about x = 8: tips at 15 and 1, backs at 10 and 6.
  const double tip = right ? 15 : 1;
  const double back = right ? 10 : 6;
  QPainterPath arrow;
  arrow.moveTo(tip, 9);
  arrow.lineTo(back, 4.5);
  arrow.lineTo(back, 13.5);
  arrow.closeSubpath();
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(0, 96, 192));
  painter.drawPath(arrow);
}

void DrawMagnifier(QPainter& painter, bool plus) {
  painter.setPen(QPen(QColor(64, 64, 64), 2.2, Qt::SolidLine, Qt::RoundCap));
  // The handle goes first so that the filled lens covers its inner end.
  painter.drawLine(QPointF(10, 10), QPointF(14.5, 14.5));
  painter.setPen(QPen(QColor(32, 32, 32), 1.3));
  painter.setBrush(QColor(220, 236, 255));
  painter.drawEllipse(QPointF(6.5, 6.5), 5, 5);
  painter.setPen(QPen(QColor(0, 0, 0), 1.5));
  painter.drawLine(QPointF(4, 6.5), QPointF(9, 6.5));
  if (plus) painter.drawLine(QPointF(6.5, 4), QPointF(6.5, 9));
}

}  // namespace

QPixmap PreviewBarPicture(int32_t id) {
  // Unknown ids leave here, so the switch's default case only meets the two zoom pictures.
  if (id != kPictureNextPage && id != kPicturePreviousPage && id != kPictureShrink && id != kPictureEnlarge) {
    return {};
  }
  QPixmap picture(kSide, kSide);
  picture.fill(Qt::transparent);
  QPainter painter(&picture);
  painter.setRenderHint(QPainter::Antialiasing);
  switch (id) {
    case kPictureNextPage:
      DrawSheet(painter);
      DrawArrow(painter, true);
      break;
    case kPicturePreviousPage:
      // Shifting the sheet to x 4.5..14.5 makes room for the left arrow, whose tip is at 1; the
      // shift is undone before the arrow is drawn.
      painter.translate(2, 0);
      DrawSheet(painter);
      painter.translate(-2, 0);
      DrawArrow(painter, false);
      break;
    default:
      DrawMagnifier(painter, id == kPictureEnlarge);
      break;
  }
  return picture;
}

}  // namespace vgp
