#pragma once
// The rectangle the arrow spans over empty space, drawn over the sketch for
// as long as the drag lasts.

#include "VGPCore/base/rect16.h"
#include "VGPCore/construction/sketch/sketch.h"

namespace vgp {

// Shows the rectangle at the given address (read at each paint, so moving it
// needs no new call) over the sketch; an empty rectangle draws nothing.
void ShowMarqueeOverlay(const Sketch* sketch, const Rect16* rectangle);
// Takes the marquee off the sketch; the caller dirties its last area.
void HideMarqueeOverlay();
bool MarqueeOverlayShown();
// The area a paint must cover so that the marquee is drawn or erased whole:
// its dotted outline reaches past the rectangle's edges.
Rect16 MarqueePaintArea(const Rect16& rectangle);

}  // namespace vgp
