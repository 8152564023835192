// The callout on a QPainter. Qt has no path-gradient brush: the shadow is
// the outline moved right and down in six steps, each step's copy adding a
// little black, so that it is darkest next to the box and fades to its outer
// edge; it is clipped to outside the box.

#include "platform/drawing/callout/qt_callout_painting.h"

#include <QColor>
#include <QPen>

namespace vgp {

namespace {

constexpr int kShadowSteps = kCalloutShadowDx;

}  // namespace

QPainterPath CalloutPath(const CalloutOutline& outline) {
  QPainterPath path(QPointF(outline.start.x, outline.start.y));
  for (const CalloutSegment& s : outline.segments) {
    if (s.corner) {
      const QPointF control(s.control.x, s.control.y);
      path.cubicTo(control, control, QPointF(s.end.x, s.end.y));
    } else {
      path.lineTo(s.end.x, s.end.y);
    }
  }
  path.closeSubpath();
  return path;
}

void PaintCallout(QPainter& painter, const CalloutOutline& outline, int alpha) {
  if (alpha <= 0) return;
  const QPainterPath path = CalloutPath(outline);
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, true);

  // Shadow: darkest (alpha / 4) beside the box, alpha / 64 at its far edge.
  const int outer = alpha / 64;
  const int inner = alpha / 4;
  QPainterPath outside;
  outside.addRect(path.boundingRect().adjusted(-1, -1, kCalloutShadowDx + 2, kCalloutShadowDy + 2));
  outside = outside.subtracted(path);
  painter.setClipPath(outside, Qt::IntersectClip);
  painter.setPen(Qt::NoPen);
  for (int k = kShadowSteps; k >= 1; --k) {
    const int layer = k == kShadowSteps ? outer : (inner - outer) / (kShadowSteps - 1);
    if (layer <= 0) continue;
    const qreal dx = static_cast<qreal>(kCalloutShadowDx) * k / kShadowSteps;
    const qreal dy = static_cast<qreal>(kCalloutShadowDy) * k / kShadowSteps;
    painter.setBrush(QColor(0, 0, 0, layer));
    painter.drawPath(path.translated(dx, dy));
  }
  painter.restore();
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, true);
  painter.setBrush(QColor(kCalloutBodyRed, kCalloutBodyGreen, kCalloutBodyBlue, alpha));
  painter.setPen(QPen(QColor(0, 0, 0, alpha), 1.0));
  painter.drawPath(path);
  painter.restore();
}

}  // namespace vgp
