#pragma once
// The selected look of the text-like boxes: texts, measurements and values.

namespace vgp {

class GraphicsPort;
struct GObj;

// An outline just outside the box in the contrast colour, the box washed in
// the highlight colour, the width handle of a plain text, then the box's own
// drawing on top, told by draw flag 0x40 that it is drawn selected.
void TextBox_DrawSelected(GObj* object, GraphicsPort* port);
// Registers it as the selection slot of kinds 0, 7 and 11.
void RegisterTextBoxDrawing();

}  // namespace vgp
