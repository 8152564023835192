#pragma once
// Something dragged over a sketch view from outside: the pointer dispatch
// holds the drag-and-drop state (13) with the sketch under the drag, and
// highlights the object a drop would land on: the picture a single dropped
// picture replaces, or else the point it would hang on.

#include "VGPCore/base/rect16.h"
#include "VGPCore/construction/sketch/gobj.h"

namespace vgp {

struct Sketch;

// Ends what the pointer was doing (a construction step, an armed tracker, a
// previous drop tracking) and tracks the sketch; false while any other
// interaction runs.
bool BeginDropTracking(Sketch* sketch);
// True while the point lies in the sketch's view rectangle (edges
// included). With wantTarget, the object a drop at the point would affect is
// highlighted and given back (null for none).
bool TrackDropTarget(SketchPoint point, bool wantTarget, GObj** target);
// Clears the highlight and leaves the drag-and-drop state.
void EndDropTracking();
// The sketch under the drag, or null.
Sketch* GetDropSketch();
// Tracks again at the last point; answers whether a target is highlighted.
bool RefreshDropTarget();

}  // namespace vgp
