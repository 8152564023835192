#pragma once
// The marks drawn over the names of segments, rays, lines and arcs (style field
// O): 2 bar, 3 bar with a right arrowhead, 4 bar with both arrowheads, 5 quarter
// arc, 6 hat.

#include "VGPCore/text/styled/text_draw_state.h"

namespace vgp {

// u: the scaled font size (12 when unset) divided by 13.
float DecorationUnit(const MfsStyle& style);
// The whole units a decoration adds above the text ascent of a run `width` wide.
int DecorationExtraHeight(const MfsStyle& style, int width);
// Draws the style's decoration over a node whose origin is at the pen.
void DrawDecoration(const TextDrawState& state, int ascent, int width);

}  // namespace vgp
