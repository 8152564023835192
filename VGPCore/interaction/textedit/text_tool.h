#pragma once
// The text tool and new text boxes: a click on empty space makes a text box
// there, a drag spans one (its width taken when wider than 20 pixels), a
// press on a text edits it in place, and the arrow's double click on a
// caption does the same. A text merged to a point offers to go back to the
// text before merging; a measured text cannot be edited.

#include <cstdint>

#include "VGPCore/construction/sketch/gobj.h"
#include "VGPCore/interaction/pointer_state.h"

namespace vgp {

// Makes a free text at the point (width 0: by the view's width) and starts
// its in-place edit as a new text. Null when it cannot be made.
GObj* CreateTextBox(int16_t x, int16_t y, int32_t width, int32_t minimumHeight);
// The width of a text box clicked at x in a view: a third of the view, not
// past its right edge less 20, at least 20.
int32_t DefaultTextBoxWidth(const Rect16& view, int16_t x);

// The text tool's press (the double-click flag from the double click or the
// properties bit), its drag and the end of its press.
void TextToolPress(PointerInteraction& pointer, uint32_t modifiers, uint32_t point, bool doubleClick);
void TextToolDrag(PointerInteraction& pointer);
void TextToolFinish(PointerInteraction& pointer, uint32_t point, bool real);
// The cursor code of the text tool over the point.
int32_t TextToolHoverCursor(uint32_t point);
// Offers to go back from a text merged to a point to the text before merging.
bool OfferUnmergeText(GObj* text);

}  // namespace vgp
