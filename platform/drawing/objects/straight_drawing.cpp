// How segments, rays and lines draw themselves, their selection outlines and printed arrowheads.

#include "VGPCore/kinds/lines/straight_kinds.h"
#include "platform/drawing/objects/object_draw_scope.h"
#include "platform/drawing/objects/object_draw_slots.h"
#include "platform/drawing/objects/object_style_metrics.h"
#include "platform/drawing/objects/printed_arrows.h"
#include "platform/drawing/objects/straight_ends.h"
#include "platform/drawing/render_context.h"
#include "platform/drawing/segment_clip.h"
#include "platform/drawing/shape_primitives.h"

namespace vgp {

namespace {

bool PrintScalingActive(const GraphicsPort& port) {
  const RenderContext* context = port.CurrentRenderContext();
  return context && context->scaledOutput.active;
}

// Printed lines point on past both ends of the page, rays past their far end.
void DrawWithArrows(GraphicsPort& port, const GObj& object, StraightEnds ends, double arrowLength,
                    const ShapePen& pen) {
  const LineType type = Straight_LineTypeOf(&object);
  // The ends are a by-value copy, so clipping them here leaves the caller's untouched. It has to
  // come before the arrow call, since the heads belong at the visible ends; a straight that misses
  // the clip rectangle draws nothing.
  if (!ClipSegmentToRect(port.clipRect, ends.nearEnd, ends.farEnd)) return;
  const bool isLine = type == kLineTypeLine || type == kLineTypeAxis;
  // Segments come through here too: for them both flags are false, so they print as a plain line.
  // A ray gets its head only at the far end, lines and axes at both.
  const bool headAtFar = isLine || type == kLineTypeRay;
  DrawArrowLine(ends.nearEnd, ends.farEnd, port, headAtFar, isLine, arrowLength, pen);
}

}  // namespace

void StraightObject_Draw(GObj* object, GraphicsPort* port) {
  ObjectDrawScope scope(*port, *object);
  const StraightEnds ends = StraightDrawEnds(*object, port->clipRect);
  const ShapePen pen = CreateObjectPen(*port, *object);
  // Arrowheads need both scaled output and the preference; in every other case the same ends and
  // pen go to the plain clipped line.
  if (PrintScalingActive(*port) && ArrowsOnPrintedLines()) {
    DrawWithArrows(*port, *object, ends, LineStyleMetrics(scope.LineRow()).arrowLength, pen);
  } else {
    DrawClippedLine(*port, ends.nearEnd, ends.farEnd, pen);
  }
}

void StraightObject_DrawSelected(GObj* object, GraphicsPort* port) {
  ObjectDrawScope scope(*port, *object);
  const StraightEnds ends = StraightDrawEnds(*object, port->clipRect);
  // Highlighting moves the outline one unit further out, so a style distance of 3 becomes 4.
  const double distance = LineStyleMetrics(scope.LineRow()).outlineDistance + (IsHighlighted(*object) ? 1 : 0);
  DrawOffsetLinePair(*port, ends.nearEnd, ends.farEnd, distance, CreateSelectionOutlinePen(*port));
}

}  // namespace vgp
