#pragma once
// Traces of moving objects and the trace area their layers cover.
//
// Traced objects leave their picture in the view's trace layers as they move.
// The trace area is the part of the sketch those layers cover: it decides
// whether there are traces to draw, fade or erase, and it joins the content
// rectangle so that the scroll range takes in the traces.

#include <cstdint>

namespace vgp {

struct GObj;
struct Sketch;
class RenderContext;

// The command update group of the commands that work on traces.
inline constexpr int32_t kTraceCommandGroup = 13;

// Draws the object's trace into the layer, inside its bounds widened by the
// line margin, and adds that rectangle to the current sketch's trace area.
void TraceObject(GObj* object, RenderContext& context, int32_t layer);
// After the views' viewports change (zoom, scroll, resize): the views publish
// their visible rectangle, and the traces, drawn for the old viewport, are
// erased.
void RefreshSketchViewport(Sketch* sketch);

}  // namespace vgp
