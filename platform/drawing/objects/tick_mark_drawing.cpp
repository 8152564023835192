// How a tick mark draws its strokes or arrowheads across its path, and its
// selection outline.

#include <array>

#include "VGPCore/kinds/marks/tick_mark.h"
#include "platform/drawing/objects/object_draw_scope.h"
#include "platform/drawing/objects/object_draw_slots.h"
#include "platform/drawing/shape_primitives.h"

namespace vgp {

namespace {

// Distance between neighbouring strokes or arrowheads along the path, in
// units of the stroke vector, by style; it matches the mark's shape, whose
// run grows by half this for every further stroke.
constexpr std::array<double, 4> kSpacing{0.5, 0.75, 1.0, 1.0};
// An arrowhead's half length along the path and half width across it.
constexpr double kHeadHalfLength = 0.5;
constexpr double kHeadHalfWidth = 0.6;

PointD At(PointD p, PointD u, PointD n, double along, double across) {
  return {p.x + along * u.x + across * n.x, p.y + along * u.y + across * n.y};
}

}  // namespace

std::vector<std::array<PointD, 3>> TickMark_DrawnStrokes(const TickMarkObject& tick) {
  const TickMarkShape& shape = tick.shape;
  const int32_t style = tick.parameters.style >= 0 && tick.parameters.style < 4 ? tick.parameters.style : 0;
  const int32_t n = TickMark_DrawnStrokeCount(tick.parameters);
  const TickMarkExtent run = TickMark_Extent(style, n);
  const PointD u = shape.stroke;
  const PointD across{-u.y, u.x};
  std::vector<std::array<PointD, 3>> strokes;
  for (int32_t i = 0; i < n; ++i) {
    const double centre = run.offset + (i - (n - 1) / 2.0) * kSpacing[style];
    if (style == kTickMarkStrokes) {
      // A straight stroke: its middle point repeats its first end.
      const PointD first = At(shape.position, u, across, centre, -1);
      strokes.push_back({first, first, At(shape.position, u, across, centre, 1)});
    } else {
      strokes.push_back({At(shape.position, u, across, centre - kHeadHalfLength, kHeadHalfWidth),
                         At(shape.position, u, across, centre + kHeadHalfLength, 0),
                         At(shape.position, u, across, centre - kHeadHalfLength, -kHeadHalfWidth)});
    }
  }
  return strokes;
}

void TickMarkObject_Draw(GObj* object, GraphicsPort* port) {
  const TickMarkObject* tick = TickMarkOf(object);
  if (!tick) return;
  ObjectDrawScope scope(*port, *object);
  const ShapePen pen = CreateObjectPen(*port, *object);
  const int32_t style = tick->parameters.style;
  for (const auto& stroke : TickMark_DrawnStrokes(*tick)) {
    if (style == kTickMarkHollowArrow || style == kTickMarkFilledArrow) {
      if (style == kTickMarkFilledArrow) FillPolygonF(*port, ShapeBrush{ObjectLineArgb(*object, *port)}, stroke);
      DrawPolygonF(*port, pen, stroke);
    } else if (style == kTickMarkArrow) {
      DrawPolylineF(*port, pen, stroke);
    } else {
      DrawPolylineF(*port, pen, std::span<const PointD>(stroke).subspan(1));
    }
  }
}

void TickMarkObject_DrawSelected(GObj* object, GraphicsPort* port) {
  const TickMarkObject* tick = TickMarkOf(object);
  if (!tick || !NextDashSample(*port)) return;
  ObjectDrawScope scope(*port, *object);
  DrawPolygon16(*port, CreateSelectionOutlinePen(*port), tick->shape.corners);
}

}  // namespace vgp
