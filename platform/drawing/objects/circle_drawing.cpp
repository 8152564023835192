// How a circle draws itself and its selection outline.

#include "VGPCore/kinds/circles/circle_kinds.h"
#include "platform/drawing/objects/object_draw_scope.h"
#include "platform/drawing/objects/object_draw_slots.h"
#include "platform/drawing/objects/object_style_metrics.h"
#include "platform/drawing/shape_primitives.h"

namespace vgp {

namespace {

// The circle is passed on as its bounding box: centre (100, 50) with radius 20 gives 80, 30, 120,
// 70. The sums are made in double and narrowed to float last.
void StrokeCircle(GraphicsPort& port, const ShapePen& pen, PointD centre, double radius) {
  DrawEllipseInRect(port, pen, static_cast<float>(centre.x - radius), static_cast<float>(centre.y - radius),
                    static_cast<float>(centre.x + radius), static_cast<float>(centre.y + radius));
}

}  // namespace

void CircleObject_Draw(GObj* object, GraphicsPort* port) {
  ObjectDrawScope scope(*port, *object);
  const CircleObject* circle = CircleOf(object);
  StrokeCircle(*port, CreateObjectPen(*port, *object), circle->centre, circle->radius);
}

void CircleObject_DrawSelected(GObj* object, GraphicsPort* port) {
  // Nothing is set up for a skipped sample, as the check precedes the scope.
  if (!NextDashSample(*port)) return;
  ObjectDrawScope scope(*port, *object);
  const CircleObject* circle = CircleOf(object);
  const double distance = LineStyleMetrics(scope.LineRow()).outlineDistance + (IsHighlighted(*object) ? 1 : 0);
  const ShapePen pen = CreateSelectionOutlinePen(*port);
  // The inner ring needs a radius above the distance; at radius 4 and distance 4 it would shrink
  // to a point, so only the outer ring is drawn, at radius 8.
  if (circle->radius > distance) StrokeCircle(*port, pen, circle->centre, circle->radius - distance);
  StrokeCircle(*port, pen, circle->centre, circle->radius + distance);
}

}  // namespace vgp
