// Drawing an object's trace into the view's trace layers and growing or clearing the trace area.

#include "VGPCore/construction/drawing/trace_area.h"

#include "VGPCore/construction/drawing/line_margin.h"
#include "VGPCore/construction/sketch/dirty_areas.h"
#include "VGPCore/construction/sketch/draw_flags.h"
#include "VGPCore/construction/sketch/gobj.h"
#include "VGPCore/construction/sketch/kind_table.h"
#include "VGPCore/construction/sketch/sketch.h"
#include "VGPCore/construction/sketch/sketch_services.h"
#include "VGPCore/construction/sketch/sketch_view_services.h"
#include "platform/drawing/render_context.h"

namespace vgp {

void TraceObject(GObj* object, RenderContext& context, int32_t layer) {
  Sketch* sketch = CurrentSketch();
  if (!sketch) return;
  Rect16 rect = WidenByLineMargin(object->bounds);
  if (RectIsEmpty(rect)) return;
  const ClassDescriptor* kind = KindDescriptorOf(object);
  GraphicsPort* port = context.Port();
  // A trace is the object drawn dimmed and nothing else of its look: the
  // passing highlight or ghost of the moment stays out of the layer.
  const auto draw = [object, kind, port] {
    if (!kind || !kind->draw || !port) return;
    const uint32_t color = object->color;
    const uint8_t flags = DrawFlagsOf(object);
    SetDrawFlags(object, kDrawFlagDimmed);
    kind->draw(object, port);
    SetDrawFlags(object, flags);
    object->color = color;
  };
  if (!context.DrawObjectTrace(object, layer, rect, draw) || RectIsEmpty(rect)) return;
  const bool wasEmpty = RectIsEmpty(sketch->traceArea);
  if (wasEmpty) {
    sketch->traceArea = rect;
  } else {
    RectUnion(sketch->traceArea, rect);
  }
  // The trace commands come alive with the first trace.
  if (wasEmpty && CurrentIsFront()) SketchServicesInUse().MarkCommandGroupDirty(kTraceCommandGroup);
}

void RefreshSketchViewport(Sketch* sketch) {
  if (!sketch) return;
  if (sketch == FrontSketch()) SketchServicesInUse().MarkCommandGroupDirty(kTraceCommandGroup);
  Sketch* previous = nullptr;
  SetCurrentSketch(sketch, &previous);
  SketchViewServicesInUse().UpdateViewports();
  const Rect16 visibleTraces = GetVisibleTraceArea();
  if (!RectIsEmpty(visibleTraces)) InvalidateSketchRect(&visibleTraces);
  sketch->traceArea = kEmptyRect16;
  SetCurrentSketch(previous);
}

}  // namespace vgp
