#pragma once
// Things drawn over a sketch's objects without being objects: the selection
// marquee while the arrow drags it, and whatever else a tool shows only while
// it runs. The records belong to their owners, who link them for as long as
// they are to be seen; the view draws them after the sketch.

#include "VGPCore/construction/sketch/sketch.h"
#include "platform/drawing/graphics_port.h"

namespace vgp {

struct SketchOverlay {
  void (*draw)(const SketchOverlay& overlay, GraphicsPort& port) = nullptr;
  SketchOverlay* next = nullptr;
  const Sketch* sketch = nullptr;
  const void* data = nullptr;  // the owner's, read by its draw callback
};

// Links the record at the head of the list; a record already linked stays
// where it is.
void LinkSketchOverlay(SketchOverlay& overlay);
// Takes the record out of the list; one not linked is left alone.
void UnlinkSketchOverlay(SketchOverlay& overlay);
bool SketchOverlayLinked(const SketchOverlay& overlay);
// Draws the overlays of the sketch, last linked first.
void DispatchSketchOverlays(const Sketch* sketch, GraphicsPort& port);

}  // namespace vgp
