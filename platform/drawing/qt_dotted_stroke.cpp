// Outlines drawn in round dots, filled as discs.

#include "platform/drawing/qt_dotted_stroke.h"

#include <QPolygonF>
#include <QTransform>
#include <cmath>

#include "platform/drawing/qt_small_disc_fill.h"

namespace vgp {

namespace {

// More dots than this on one outline (an outline miles long at a great
// zoom) are left to the dash pattern, whose own limit then draws it solid.
constexpr size_t kMostDots = 1'000'000;

}  // namespace

void DottedOutlineCentres(const QPainterPath& path, qreal width, const QRectF& within, std::vector<QPointF>& out) {
  out.clear();
  if (!(width > 0)) return;
  const qreal spacing = 2 * width;
  const bool everywhere = within.isEmpty();
  const QRectF reach = within.adjusted(-width, -width, width, width);
  const auto keep = [&](const QPointF& p) {
    if (everywhere || reach.contains(p)) out.push_back(p);
  };
  for (const QPolygonF& figure : path.toSubpathPolygons()) {
    if (figure.isEmpty()) continue;
    // How far along the current edge the next dot lies.
    qreal untilNext = 0;
    bool anyLength = false;
    for (qsizetype i = 0; i + 1 < figure.size(); ++i) {
      const QPointF from = figure[i];
      const QPointF step = figure[i + 1] - from;
      const qreal length = std::hypot(step.x(), step.y());
      if (!(length > 0)) continue;
      anyLength = true;
      // An edge that cannot reach the rectangle only moves the next dot on.
      if (!everywhere && !QRectF(from, figure[i + 1]).normalized().adjusted(-1, -1, 1, 1).intersects(reach)) {
        untilNext = untilNext > length ? untilNext - length : spacing - std::fmod(length - untilNext, spacing);
        continue;
      }
      qreal at = untilNext;
      for (; at < length; at += spacing) {
        keep(from + step * (at / length));
        if (out.size() > kMostDots) return;
      }
      untilNext = at - length;
    }
    // A figure without length is one dot; a dot due at a figure's very end
    // is not drawn, as a dash that starts there has no length.
    if (!anyLength) keep(figure.front());
  }
}

bool StrokeDotted(QPainter& painter, const QPainterPath& path, const QPen& pen) {
  const qreal width = pen.widthF();
  // A pen a pixel wide or less is dashed cheaply by the raster engine itself,
  // and in its own way.
  if (!(width > 1)) return false;
  QRectF within;
  if (painter.hasClipping()) within = painter.clipBoundingRect();
  if (within.isNull() && painter.device()) {
    within =
        painter.transform().inverted().mapRect(QRectF(0, 0, painter.device()->width(), painter.device()->height()));
  }
  thread_local std::vector<QPointF> centres;
  DottedOutlineCentres(path, width, within, centres);
  if (centres.size() > kMostDots) {
    painter.strokePath(path, pen);
    return true;
  }
  if (centres.empty()) return true;
  QPainterPath dots;
  dots.setFillRule(Qt::WindingFill);
  const qreal radius = width / 2;
  QPolygonF polygon;
  for (const QPointF& c : centres) {
    const QRectF disc(c.x() - radius, c.y() - radius, width, width);
    if (SmallEllipsePolygon(disc, polygon)) {
      dots.addPolygon(polygon);
      dots.closeSubpath();
    } else {
      dots.addEllipse(disc);
    }
  }
  painter.fillPath(dots, pen.brush());
  return true;
}

}  // namespace vgp
