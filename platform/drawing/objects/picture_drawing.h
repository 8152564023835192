#pragma once
// The draw slots of picture objects and their parts.

#include "VGPCore/construction/sketch/gobj.h"
#include "VGPCore/kinds/pictures/picture_table.h"
#include "platform/drawing/graphics_port.h"

namespace vgp {

void PictureObject_Draw(GObj* object, GraphicsPort* port);
// The frame and, for a selected picture with its handles shown, the handles.
void PictureObject_DrawSelected(GObj* object, GraphicsPort* port);
// The picture, or without one the placeholder on the corners.
void PictureObject_DrawBody(GObj* object, GraphicsPort* port, PictureData* picture);
// False when the picture has no frame to show (neither highlighted nor drawn
// as selected).
bool PictureObject_DrawFrame(GraphicsPort* port, GObj* object, bool forSelection);

}  // namespace vgp
