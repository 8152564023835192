#pragma once
// The view's side of marker ink: the core begins, ends and commits strokes
// through the ink layer's operations, and the view turns pen points into the
// core's samples, draws the strokes into its annotation layer as the pen
// moves, shows them through an overlay of the sketch during repaints and, at
// the commit, makes the layer's drawing a picture of the sketch.
//
// The operations (the core's calls map onto them): 0 shows the ink over the
// sketch, 1 commits the drawing, 2 and 3 begin a stroke that draws or erases,
// 4 ends a stroke. The commit runs when the core ends its ink session: a
// marker press on anything but empty space or a path, a change of tool, a
// command that stops the marker's ink, or the marker chosen again.

#include <cstdint>

#include "VGPCore/base/rect16.h"
#include "platform/drawing/objects/sketch_overlays.h"

namespace vgp {

class CVGPView;

// The stroke styles of the layer: a smooth curve, pressure discs, the eraser.
struct ViewInkState {
  int32_t strokeStyle = 0;
  int32_t pressureStyle = 0;
  Rect16 stroke = kEmptyRect16;  // everything drawn into the layer since the commit
  SketchOverlay overlay;
};
ViewInkState& TheViewInk();

// Moves the pen points the view's record holds into the core's samples
// (mode -1 a stroke begins, 0 it goes on, 1 it ends). Answers whether points
// were delivered.
bool ConsumeInkPoints(CVGPView* view, int32_t mode);
// Draws the pending samples into the annotation layer of the document's
// active view: unless forced, only in the pressure and eraser styles.
void DrawPenStroke(CVGPView* view, bool force);
// The overlay that shows the ink during repaints.
void DrawInkOverlay(const SketchOverlay& overlay, GraphicsPort& port);
// The ink layer's operations 0..4 on the active view of the current sketch's
// document; others do nothing.
void InkLayerCommand(int32_t operation);

// Installs the operations as the core's ink layer and pen (null: removes them).
void InstallViewInk(bool install);

}  // namespace vgp
