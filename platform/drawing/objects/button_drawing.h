#pragma once
// The draw slots of action buttons: a grey face with a colour tab, a bevel
// that looks raised or pressed, the caption and, when selected or
// highlighted, a frame around it.

#include "VGPCore/construction/sketch/gobj.h"
#include "platform/drawing/graphics_port.h"

namespace vgp {

// The colour with each channel moved a-twentieths of the way toward the
// port's background, a being the fade level in force; unchanged at level 0.
ColorRef FadeTowardBackground(const GraphicsPort& port, ColorRef colour);
// Whether the button's caption is faded: drawn as a ghost or fading.
bool CaptionFades(const GObj& object);
// The colour of a button's caption: its own style's colour (0x010000, a black
// apart from any chosen one, when it sets none), faded toward the background
// when the caption fades. Only a fading caption is drawn in it; otherwise the
// caption keeps the colours of its styled text.
ColorRef ButtonCaptionColour(const GObj& object, const GraphicsPort& port);

void DrawButtonFace(GObj* object, GraphicsPort* port);
void Button_Draw(GObj* object, GraphicsPort* port);
void Button_DrawSelected(GObj* object, GraphicsPort* port);
void RegisterButtonDrawing();

}  // namespace vgp
