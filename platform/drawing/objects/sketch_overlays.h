#pragma once
// Things drawn over a sketch's objects without being objects: the selection
// marquee while the arrow drags it, the animated rectangle that leads the eye
// to a text edit, and whatever else a tool shows only while it runs. The
// records belong to their owners, who link them for as long as they are to be
// seen; the view draws them after the sketch, over what it shows on screen
// and never into its back buffer, so that a step of an overlay shows again
// what lies under it without drawing any object.

#include "VGPCore/construction/sketch/sketch.h"
#include "platform/drawing/graphics_port.h"

namespace vgp {

struct SketchOverlay {
  // The area being drawn is the port's viewRect.
  void (*draw)(const SketchOverlay& overlay, GraphicsPort& port) = nullptr;
  SketchOverlay* next = nullptr;
  const Sketch* sketch = nullptr;  // null: drawn over every sketch
  const void* data = nullptr;      // the owner's, read by its draw callback
};

using SketchOverlayDraw = void (*)(const SketchOverlay& overlay, GraphicsPort& port);

// Sets the callback and the current sketch and links the record at the head
// of the list.
void AddSketchOverlay(SketchOverlay& overlay, SketchOverlayDraw draw);
// Takes the record out of the list; one not linked is left alone.
void RemoveSketchOverlay(SketchOverlay& overlay);
// Links the record at the head of the list with the sketch it already names;
// a record already linked stays where it is.
void LinkSketchOverlay(SketchOverlay& overlay);
void UnlinkSketchOverlay(SketchOverlay& overlay);
bool SketchOverlayLinked(const SketchOverlay& overlay);
// Shows the sketch's views again over the area (sketch coordinates) with the
// overlays as they are now, drawing none of the sketch's objects: only an
// overlay changed there. The shell installs the routine; without one nothing
// is shown.
using OverlayAreaRepainter = void (*)(const Sketch* sketch, const Rect16& area);
void SetOverlayAreaRepainter(OverlayAreaRepainter repainter);
void RepaintOverlayArea(const Sketch* sketch, const Rect16& area);
// Whether any overlay is drawn over the sketch.
bool HasSketchOverlays(const Sketch* sketch);
// Draws the overlays of the sketch and those of no sketch, the oldest first,
// so that newer ones lie on top; answers the last one drawn (null: none).
const SketchOverlay* DispatchSketchOverlays(const Sketch* sketch, GraphicsPort& port);

}  // namespace vgp
