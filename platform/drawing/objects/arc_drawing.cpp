// How an arc draws itself and its selection outline, straight arcs included.

#include "VGPCore/kinds/circles/arc_kinds.h"
#include "platform/drawing/objects/object_draw_scope.h"
#include "platform/drawing/objects/object_draw_slots.h"
#include "platform/drawing/objects/object_style_metrics.h"
#include "platform/drawing/shape_primitives.h"

namespace vgp {

namespace {

// A straight arc keeps its two end points in the centre and in the radius and
// start angle.
void ArcStroke(double offset, GraphicsPort& port, const ArcGeometry& arc, const ShapePen& pen) {
  // This case must come first: here radius and start angle hold a point's x and y, so the circle
  // arithmetic below would be meaningless.
  if (arc.orientation == 0) {
    const PointD first = arc.centre;
    const PointD second{arc.radius, arc.startAngle};
    if (offset != 0) {
      DrawOffsetLinePair(port, first, second, offset, pen);
    } else {
      DrawClippedLine(port, first, second, pen);
    }
    return;
  }
  const double radius = arc.radius + offset;
  // An inward offset as large as the radius leaves no arc. With radius 3 and offset -4 nothing is
  // drawn, while the +4 call still draws at radius 7.
  if (radius <= 0) return;
  DrawArcInRect(port, pen, static_cast<float>(arc.centre.x - radius), static_cast<float>(arc.centre.y - radius),
                static_cast<float>(arc.centre.x + radius), static_cast<float>(arc.centre.y + radius), arc.startAngle,
                arc.endAngle);
}

}  // namespace

void ArcObject_Draw(GObj* object, GraphicsPort* port) {
  // The sample check comes before the scope, so a skipped sample returns with no drawing state set
  // up.
  if (!NextDashSample(*port)) return;
  ObjectDrawScope scope(*port, *object);
  ArcStroke(0, *port, ArcOf(object)->arc, CreateObjectPen(*port, *object));
}

void ArcObject_DrawSelected(GObj* object, GraphicsPort* port) {
  if (!NextDashSample(*port)) return;
  ObjectDrawScope scope(*port, *object);
  // The scope must be open by now, since it supplies the line row that the distance is looked up
  // from. A highlighted arc has its outline one unit further out.
  const double distance = LineStyleMetrics(scope.LineRow()).outlineDistance + (IsHighlighted(*object) ? 1 : 0);
  const ShapePen pen = CreateSelectionOutlinePen(*port);
  const ArcGeometry& arc = ArcOf(object)->arc;
  ArcStroke(-distance, *port, arc, pen);
  ArcStroke(distance, *port, arc, pen);
}

}  // namespace vgp
