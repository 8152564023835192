#pragma once
// Dragging a label with the pointer: the pointer code calls these on press,
// move and release while it is in the label-dragging state. The label keeps
// the pointer's grab offset, and its anchor slides along the object.

#include "VGPCore/construction/sketch/gobj.h"

namespace vgp {

void BeginLabelDrag(GObj* object, SketchPoint point);
void DragLabel(SketchPoint point);
void EndLabelDrag(SketchPoint point);

}  // namespace vgp
