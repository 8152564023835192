#pragma once
// The routines that draw the caption of a text-like box (a text, a
// measurement or a value) and find the reference it shows lit. The captions
// above the kinds install them; the boxes' draw slot in the drawing layer
// calls them between its fade rules and frames.
// Until they are installed, the boxes draw no caption and no lit reference.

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

// True with the screen rectangle of the reference the box shows lit (the one
// under the pointer), which gets a frame drawn before the caption.
using LitReferenceFinder = bool (*)(const GObj* object, Rect16& out);

LitReferenceFinder SetLitReferenceFinder(LitReferenceFinder finder);
LitReferenceFinder LitReferenceFinderInUse();

}  // namespace vgp
