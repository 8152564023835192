// Filling the outlines of wide smoothed lines, which no clip cuts before they are smoothed.

#include "platform/drawing/qt_clip_stable_lines.h"

#include <QPainterPathStroker>
#include <QPen>
#include <QPolygonF>
#include <QTransform>
#include <cmath>

namespace vgp {

namespace {

// Whether Qt would cut the pen's lines against the clip: smoothed, wider
// than a pixel on the device, with the ends that its line rasteriser takes.
// Thinner pens go through a stroker that keeps the line whole.
bool CutByTheClip(const QPainter& painter, const QPen& pen) {
  if (!painter.testRenderHint(QPainter::Antialiasing) || pen.style() == Qt::NoPen || pen.isCosmetic()) return false;
  if (pen.capStyle() == Qt::RoundCap) return false;
  return pen.widthF() * std::sqrt(std::abs(painter.transform().determinant())) > 1.0;
}

// The quadrilateral a solid flat or square-capped pen covers along a line.
QPolygonF LineOutline(const QLineF& line, const QPen& pen) {
  const double length = line.length();
  const QPointF along = (line.p2() - line.p1()) / length * (pen.widthF() / 2);
  const QPointF across(-along.y(), along.x());
  const QPointF cap = pen.capStyle() == Qt::SquareCap ? along : QPointF();
  const QPointF a = line.p1() - cap;
  const QPointF b = line.p2() + cap;
  return QPolygonF({a + across, b + across, b - across, a - across});
}

}  // namespace

void StrokeLinesClipStable(QPainter& painter, const QLineF* lines, int count) {
  const QPen pen = painter.pen();
  if (!CutByTheClip(painter, pen)) {
    painter.drawLines(lines, count);
    return;
  }
  const QBrush brush = painter.brush();
  painter.setPen(Qt::NoPen);
  painter.setBrush(pen.brush());
  for (int i = 0; i < count; ++i) {
    const QLineF& line = lines[i];
    if (line.p1() == line.p2()) {
      // Only its caps would show, as Qt draws them.
      painter.setPen(pen);
      painter.drawLine(line);
      painter.setPen(Qt::NoPen);
    } else if (pen.style() == Qt::SolidLine) {
      painter.drawPolygon(LineOutline(line, pen));
    } else {
      QPainterPath path(line.p1());
      path.lineTo(line.p2());
      painter.drawPath(QPainterPathStroker(pen).createStroke(path));
    }
  }
  painter.setBrush(brush);
  painter.setPen(pen);
}

void StrokePathClipStable(QPainter& painter, const QPainterPath& path, const QPen& pen) {
  if (path.elementCount() == 2 && path.elementAt(0).isMoveTo() && path.elementAt(1).isLineTo()) {
    const QPen kept = painter.pen();
    painter.setPen(pen);
    const QLineF line(path.elementAt(0), path.elementAt(1));
    StrokeLinesClipStable(painter, &line, 1);
    painter.setPen(kept);
    return;
  }
  painter.strokePath(path, pen);
}

}  // namespace vgp
