#pragma once
// The draw slots of action buttons: a grey face with a colour tab, a bevel
// that looks raised or pressed, the caption and, when selected or
// highlighted, a frame around it.

#include "VGPCore/construction/sketch/gobj.h"
#include "platform/drawing/graphics_port.h"

namespace vgp {

void DrawButtonFace(GObj* object, GraphicsPort* port);
void Button_Draw(GObj* object, GraphicsPort* port);
void Button_DrawSelected(GObj* object, GraphicsPort* port);
void RegisterButtonDrawing();

}  // namespace vgp
