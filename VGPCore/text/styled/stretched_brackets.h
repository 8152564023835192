#pragma once
// Brackets stretched to the height of what they enclose (a fraction, a column):
// round ones are arcs in the style colour, as wide as a third of the font's
// height; square and curly ones are stacked from the Symbol font's bracket
// pieces, as wide as those. Their extent follows the content.

#include "VGPCore/text/styled/text_draw_state.h"

namespace vgp {

struct StretchedBracketSize {
  int leftWidth = 0;
  int rightWidth = 0;
  int offset = 0;  // how far the glyphs reach above the content's top
  int extent = 0;  // from there down to the glyphs' bottom, less the offset
};

// The pair of bracket characters (from BracketCharacters) stretched to a content
// height, in the state's font.
StretchedBracketSize StretchedBracketMetrics(const TextDrawState& state, char16_t opening, char16_t closing,
                                             int contentHeight);
// Draws the pair with the pen at the top left of the glyphs' extent: the opening
// glyph there, the closing one `innerWidth` further right of its end. The caller
// has pushed the style pen.
void DrawStretchedBrackets(const TextDrawState& state, char16_t opening, char16_t closing,
                           const StretchedBracketSize& size, int innerWidth);

}  // namespace vgp
