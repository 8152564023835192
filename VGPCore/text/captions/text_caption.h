#pragma once
// The caption of text objects (kind 0) as the object's appearance: laid out
// in the object's text style inside the text margins, and drawn.

#include <cstdint>

#include "VGPCore/base/rect16.h"
#include "VGPCore/construction/sketch/gobj.h"

namespace vgp {

class GraphicsPort;

// The space between a text's box and its caption.
inline constexpr int32_t kTextMarginX = 4;
inline constexpr int32_t kTextMarginY = 2;

// The layout routine of texts: the box is the position plus the caption's
// size and twice the margins.
void Text_Layout(GObj* object);
// The caption of a text at `opacity`, what lies outside `clip` (may be null)
// left out.
void Text_DrawCaption(GObj* object, GraphicsPort* port, const Rect16* clip, float opacity);
// The caption alone at the object's opacity: the draw slot of texts until the
// drawing layer installs the boxes' own.
void Text_Draw(GObj* object, GraphicsPort* port);
// The hit test of texts: an unselected text of several lines is hit on its
// lines (widened by the pick tolerance), not in the empty part of its box;
// any other text anywhere in its box.
int Text_HitTest(SketchPoint point, const GObj* object);
// Marks the caption to be measured again and lays the text out.
void Text_RefreshLayout(GObj* object);
// Printing and export of texts, measurements and values: drawn at the
// output's place and measured on its port; the screen layout comes back.
void Text_DrawScaled(GObj* object, GraphicsPort* port);

}  // namespace vgp
