#pragma once
// How the text-like boxes draw: texts, measurements and values.

namespace vgp {

class GraphicsPort;
struct GObj;

// The caption through the installed box caption routine, within the pass's
// view, at the drawing opacity times the object's, a ghost at the ghost fade
// level (a quarter, when it also fades); highlighted, a 3-pixel frame in the
// selection colour two pixels around the box. The port's drawing mode and
// the fade level are as before afterwards.
void TextBox_Draw(GObj* object, GraphicsPort* port);
// An outline just outside the box in the contrast colour, the box washed in
// the highlight colour, the width handle of a plain text, then the box's own
// drawing on top, told by draw flag 0x40 that it is drawn selected.
void TextBox_DrawSelected(GObj* object, GraphicsPort* port);
// Registers both as the draw slots of kinds 0, 7 and 11.
void RegisterTextBoxDrawing();

}  // namespace vgp
