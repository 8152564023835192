// How a point draws itself in every style and size, its selection ring, and its scaled drawing.

#include "VGPCore/kinds/points/point_object.h"
#include "VGPCore/kinds/shapes/scaled_output.h"
#include "platform/drawing/objects/object_draw_scope.h"
#include "platform/drawing/objects/object_draw_slots.h"
#include "platform/drawing/objects/object_style_metrics.h"
#include "platform/drawing/shape_primitives.h"

namespace vgp {

namespace {

// Draws a point as a filled disc with an optional rim, or as a ring around it when selected, both
// taking their sizes from the style row that the draw scope resolves. The plain and selected
// routines ask NextDashSample first and draw nothing when it declines. The scaled routine adds no
// drawing of its own: it moves the point to its output position, runs the plain routine and moves
// it back.
RectF DiscBounds(PointD centre, double radius) {
  return RectFFromCorners(static_cast<float>(centre.x - radius), static_cast<float>(centre.y - radius),
                          static_cast<float>(centre.x + radius), static_cast<float>(centre.y + radius));
}

}  // namespace

void PointObject_Draw(GObj* object, GraphicsPort* port) {
  if (!NextDashSample(*port)) return;
  ObjectDrawScope scope(*port, *object);
  const PointStyleRow& style = PointStyleMetrics(scope.PointRow());
  const bool highlighted = IsHighlighted(*object);
  // A highlighted point ignores both the pass's opacity and its own, so it shows at full strength.
  const float opacity = highlighted ? 1.0f : GetDrawOpacity(*object) * object->opacity;
  const ColorRef fill = highlighted ? PortSelectionColor(*port) : object->color;
  const RectF disc = DiscBounds(PointPosition(object), style.radius);
  port->ShapeFillEllipse(ShapeBrush{ArgbFromColorRef(fill, opacity)}, disc);
  if (IsDimmed(*object) || style.rimWidth <= 0) return;
  const ShapePen rim =
      CreateDrawPen(ArgbFromColorRef(PortContrastColor(*port), opacity), static_cast<float>(style.rimWidth), kPenSolid);
  port->ShapeDrawEllipse(rim, disc);
}

void PointObject_DrawSelected(GObj* object, GraphicsPort* port) {
  if (!NextDashSample(*port)) return;
  ObjectDrawScope scope(*port, *object);
  const PointStyleRow& style = PointStyleMetrics(scope.PointRow());
  // The stroke straddles its path, so half the ring width keeps its inner edge 1.5 clear of the
  // disc: radius 4 and ring width 2 put the path at 6.5, covering 5.5 to 7.5.
  const double radius = style.radius + 1.5 + style.ringWidth / 2;
  const ShapePen ring =
      CreateDrawPen(ArgbFromColorRef(PortHighlightColor(*port), 1.0f), static_cast<float>(style.ringWidth), kPenSolid);
  port->ShapeDrawEllipse(ring, DiscBounds(PointPosition(object), radius));
}

void PointObject_DrawScaled(GObj* object, GraphicsPort* port) {
  PointObject* record = AsPoint(object);
  if (!record) return;
  // The record itself is changed for the length of the draw, so the saved position must go back
  // afterwards or the object would stay at its output place.
  const PointD saved{record->x, record->y};
  const PointD placed = OutputTransform_Apply(CurrentOutputTransform(port), saved);
  record->x = placed.x;
  record->y = placed.y;
  PointObject_Draw(object, port);
  record->x = saved.x;
  record->y = saved.y;
}

}  // namespace vgp
