// How an angle mark draws its arcs or right-angle squares, in its own colour
// or, selected, in the sketch's highlight colour.

#include <algorithm>
#include <cmath>
#include <optional>

#include "VGPCore/construction/sketch/draw_flags.h"
#include "VGPCore/kinds/marks/angle_mark.h"
#include "platform/drawing/angle_mark_shapes.h"
#include "platform/drawing/objects/object_draw_slots.h"
#include "platform/drawing/objects/object_style_metrics.h"
#include "platform/drawing/render_context.h"

namespace vgp {

namespace {

// The first square's side makes its diagonal the first arc's radius.
constexpr double kSquareSide = 0.7071067811865475;

// The factor is taken only from an active scaled output with a positive scale; with no render
// context, or a scale of zero or less, it is 1.
double PrintScale(const GraphicsPort& port) {
  const RenderContext* context = port.CurrentRenderContext();
  return context && context->scaledOutput.active && context->scaledOutput.scale > 0 ? context->scaledOutput.scale : 1.0;
}

// An unset colour is passed on in the style as it is. An undefined angle, a zero sweep or a stroke
// count below 1 draws nothing.
void DrawAngleMark(GObj* object, GraphicsPort* port, std::optional<ColorRef> color) {
  const AngleMarkObject* mark = AngleMarkOf(object);
  if (!mark || !mark->sweep.defined || mark->sweep.sweep == 0 || mark->strokeCount < 1) return;
  const int32_t count = std::min(mark->strokeCount, kAngleMarkMaxStrokes);
  const AngleMarkSweep& sweep = mark->sweep;
  AngleShapeStyle style;
  style.penWidth = LineStyleMetrics(object->style[0]).width;
  style.color = color;
  style.flags = DrawFlagsOf(object);
  style.scale = PrintScale(*port);
  // The count is already capped here, so the arrow sits on the outermost stroke actually drawn; -1
  // matches no stroke.
  const int32_t arrowArc = (mark->flags & kAngleMarkArrowFlag) ? count - 1 : -1;
  const int32_t arrow = sweep.sweep < 0 ? -1 : 1;
  const double start = sweep.startAngle;
  // The span runs upward from the start by the sweep's size, and its sign survives only in the
  // arrow. A sweep of -1.5 from 0.5 ends at 2.0 with arrow -1.
  const double end = start + std::fabs(sweep.sweep);
  if (!sweep.rightAngle) {
    for (int32_t i = 0; i < count; ++i) {
      // One style object serves all strokes, so opacity and arrow must be set again on each pass.
      style.opacity = i == 0 ? object->opacity : 0;
      style.arrow = i == arrowArc ? arrow : 0;
      DrawAngleArc(*port, sweep.vertex, mark->firstRadius + i * mark->radiusStep, start, end, style);
    }
    return;
  }
  const PointD v = sweep.vertex;
  // This is a side, not a diagonal, and the step is added to it unscaled. With a first radius of
  // 20 and a step of 5 the sides are 14.14 and 19.14, the diagonals 20 and 27.07.
  double r = mark->firstRadius * kSquareSide;
  for (int32_t i = 0; i < count; ++i) {
    if (i > 0) r += mark->radiusStep;
    const PointD first{r * std::cos(start), r * std::sin(start)};
    const PointD second{r * std::cos(end), r * std::sin(end)};
    style.opacity = i == 0 ? object->opacity : 0;
    style.arrow = i == arrowArc ? arrow : 0;
    DrawRightAngleMark(*port,
                       {v,
                        {v.x + first.x, v.y + first.y},
                        {v.x + first.x + second.x, v.y + first.y + second.y},
                        {v.x + second.x, v.y + second.y}},
                       style);
  }
}

}  // namespace

void AngleMarkObject_Draw(GObj* object, GraphicsPort* port) { DrawAngleMark(object, port, object->color); }

// Selection recolours the same strokes instead of adding an outline beside them.
void AngleMarkObject_DrawSelected(GObj* object, GraphicsPort* port) { DrawAngleMark(object, port, std::nullopt); }

}  // namespace vgp
