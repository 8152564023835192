#pragma once
// Drawing tables.

#include "VGPCore/base/rect16.h"
#include "VGPCore/construction/sketch/gobj.h"
#include "platform/drawing/graphics_port.h"

namespace vgp {

// The table at opacity `opacity` in the object's colour; rows below the clip
// rectangle (may be null) are left out.
void DrawTable(GraphicsPort* port, GObj* object, const Rect16* clip, float opacity);
// The draw slot: the whole table within the port's clip at the drawing opacity
// times the object's, a ghost at the ghost fade level, a highlighted one
// framed in the port's selection colour.
void Table_Draw(GObj* object, GraphicsPort* port);
// Drawn, then two one-pixel frames in the highlight colour: two pixels
// outside the table (three on the right and bottom, past its shadow) and two
// inside its edge.
void Table_DrawSelected(GObj* object, GraphicsPort* port);
void RegisterTableDrawing();

}  // namespace vgp
