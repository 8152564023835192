// Erasing the current sketch's traces.

#include "VGPCore/interaction/trace_commands.h"

#include "VGPCore/construction/drawing/trace_area.h"
#include "VGPCore/construction/sketch/sketch.h"

namespace vgp {

void EraseTraces() {
  Sketch* sketch = CurrentSketch();
  if (!sketch || RectIsEmpty(sketch->traceArea)) return;
  // The views clear their trace layers with the viewport's refresh, which
  // also repaints where the traces were and empties the trace area.
  RefreshSketchViewport(sketch);
}

}  // namespace vgp
