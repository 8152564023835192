#pragma once
// Drawing tables.

#include "VGPCore/base/rect16.h"
#include "VGPCore/construction/sketch/gobj.h"
#include "platform/drawing/graphics_port.h"

namespace vgp {

// The table at opacity `opacity`; rows below the clip rectangle (may be null)
// are left out.
void Table_Draw(GraphicsPort* port, GObj* object, const Rect16* clip, float opacity);
// The draw slot: the whole table within the port's clip at the object's opacity.
void TableObject_Draw(GObj* object, GraphicsPort* port);
void RegisterTableDrawing();

}  // namespace vgp
