#pragma once
// The routine that draws the caption of a text-like box: a text, a
// measurement or a value. The captions above the kinds install it; the boxes'
// draw slot in the drawing layer calls it between its fade rules and frames.
// Until it is installed, the boxes draw no caption.

#include "VGPCore/base/rect16.h"
#include "VGPCore/construction/sketch/gobj.h"

namespace vgp {

class GraphicsPort;

// Draws the caption inside the object's bounds at `opacity`, leaving out what
// lies outside `clip` (null: nothing is left out).
using BoxCaptionDrawer = void (*)(GObj* object, GraphicsPort* port, const Rect16* clip, float opacity);

// Installs the routine (null: none); answers the previous one.
BoxCaptionDrawer SetBoxCaptionDrawer(BoxCaptionDrawer drawer);
BoxCaptionDrawer BoxCaptionDrawerInUse();

}  // namespace vgp
