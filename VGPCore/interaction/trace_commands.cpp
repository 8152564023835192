// Erasing the current sketch's traces.

#include "VGPCore/interaction/trace_commands.h"

#include "VGPCore/base/rect16.h"
#include "VGPCore/construction/drawing/trace_area.h"
#include "VGPCore/construction/sketch/dirty_areas.h"
#include "VGPCore/construction/sketch/sketch.h"
#include "VGPCore/construction/sketch/sketch_services.h"

namespace vgp {

void EraseTraces() {
  Sketch* sketch = CurrentSketch();
  if (!sketch || RectIsEmpty(sketch->traceArea)) return;
  const Rect16 visible = GetVisibleTraceArea();
  if (!RectIsEmpty(visible)) InvalidateSketchRect(&visible);
  sketch->traceArea = kEmptyRect16;
  if (CurrentIsFront()) SketchServicesInUse().MarkCommandGroupDirty(kTraceCommandGroup);
}

}  // namespace vgp
