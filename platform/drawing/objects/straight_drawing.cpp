#include "platform/drawing/objects/object_draw_scope.h"
#include "platform/drawing/objects/object_draw_slots.h"
#include "platform/drawing/objects/object_style_metrics.h"
#include "platform/drawing/objects/straight_ends.h"
#include "platform/drawing/shape_primitives.h"

namespace vgp {

void StraightObject_Draw(GObj* object, GraphicsPort* port) {
  ObjectDrawScope scope(*port, *object);
  const StraightEnds ends = StraightDrawEnds(*object, port->clipRect);
  DrawClippedLine(*port, ends.nearEnd, ends.farEnd, CreateObjectPen(*port, *object));
}

void StraightObject_DrawSelected(GObj* object, GraphicsPort* port) {
  ObjectDrawScope scope(*port, *object);
  const StraightEnds ends = StraightDrawEnds(*object, port->clipRect);
  const double distance = LineStyleMetrics(scope.LineRow()).outlineDistance + (IsHighlighted(*object) ? 1 : 0);
  DrawOffsetLinePair(*port, ends.nearEnd, ends.farEnd, distance, CreateSelectionOutlinePen(*port));
}

}  // namespace vgp
