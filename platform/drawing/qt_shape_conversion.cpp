// Conversions from the port's plain drawing types to Qt's.

#include "platform/drawing/qt_shape_conversion.h"

#include <QList>

namespace vgp {

namespace {

void ApplyDash(QPen& pen, ShapeDash dash) {
  switch (dash) {
    case ShapeDash::kDotted:
      // A near-zero dash with round caps is a dot one width across.
      pen.setDashPattern(QList<qreal>{0.01, 1.99});
      pen.setCapStyle(Qt::RoundCap);
      break;
    case ShapeDash::kProgram:
      pen.setDashPattern(QList<qreal>{kProgramDashPattern[0], kProgramDashPattern[1]});
      break;
    case ShapeDash::kSolid:
      break;
  }
}

}  // namespace

QColor QColorFromColorRef(ColorRef color) { return QColor(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF); }

QColor QColorFromArgb(uint32_t argb) { return QColor::fromRgba(argb); }

QPen QPenFromShapePen(const ShapePen& shapePen) {
  // Qt's SVG miter falls back to a bevel beyond the limit, as a clipped miter does.
  const Qt::PenJoinStyle join = shapePen.join == ShapeJoin::kBevel          ? Qt::BevelJoin
                                : shapePen.join == ShapeJoin::kMiterClipped ? Qt::SvgMiterJoin
                                                                            : Qt::MiterJoin;
  QPen pen(QColorFromArgb(shapePen.argb), shapePen.width, Qt::SolidLine, Qt::FlatCap, join);
  if (shapePen.miterLimit > 0) pen.setMiterLimit(shapePen.miterLimit);
  ApplyDash(pen, shapePen.dash);
  return pen;
}

QBrush QBrushFromShapeBrush(const ShapeBrush& brush, const QTransform& deviceToLogical) {
  if (brush.hatch == ShapeHatch::kSolid) return QBrush(QColorFromArgb(brush.argb));
  // Qt's cross-hatch stands in for the platform hatch of the same name: lines
  // of one pixel, 45 degrees either way, in cells of 8 pixels. Its cells start
  // at the brush origin in logical coordinates, so the device origin is
  // mapped back through the painter's transform.
  QBrush hatch(QColorFromArgb(brush.argb), Qt::DiagCrossPattern);
  const QPointF origin = deviceToLogical.map(QPointF(brush.originX, brush.originY));
  hatch.setTransform(QTransform::fromTranslate(origin.x(), origin.y()));
  return hatch;
}

QPen QPenFromPenState(const CurrentPenState& state) {
  return QPenFromShapePen(CreateDrawPen(ArgbFromColorRef(state.color, state.alpha), state.width, state.dash));
}

QRectF QRectFromRectF(const RectF& r) { return QRectF(QPointF(r.left, r.top), QPointF(r.right, r.bottom)); }

QPainterPath QPathFromShapePath(const ShapePath& path) {
  QPainterPath out;
  for (const ShapeFigure& figure : path) {
    bool started = false;
    for (const ShapePathElement& element : figure.elements) {
      if (element.kind == ShapePathElement::kArc) {
        const QRectF bounds = QRectFromRectF(element.arc.bounds);
        if (!started) out.arcMoveTo(bounds, -element.arc.startDegrees);
        out.arcTo(bounds, -element.arc.startDegrees, -element.arc.sweepDegrees);
        started = true;
        continue;
      }
      for (const PointF& p : element.points) {
        if (!started) {
          out.moveTo(p.x, p.y);
          started = true;
        } else {
          out.lineTo(p.x, p.y);
        }
      }
    }
    if (figure.closed && started) out.closeSubpath();
  }
  return out;
}

}  // namespace vgp
