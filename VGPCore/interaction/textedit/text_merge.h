#pragma once
// A text merged with a point: a new text, parented by the point and the
// source text, that shows the source text through one reference and stays
// centred on the point as it moves. Its own solver keeps both up to date.

#include <cstddef>
#include <cstdint>

#include "VGPCore/construction/sketch/gobj.h"

namespace vgp {

// Merges the text with the point as one undo step that also hides the source
// text (its words show in the merged text); the new text becomes the
// selection. Null when it cannot be made.
GObj* MergeTextToPoint(GObj* point, GObj* text);
// The command of the two selected objects (execute 17): the one that is a
// point is the point, the other the text.
void Command_MergeTextToPoint(int32_t argument);
// The solver of merged texts: it refreshes the references as
// RefreshTextLinks does and, when it did, lays the text out and centres it on
// the point's coordinates (rounded, within +/-30000), keeping its width and
// height.
void TextRow_SolveTiedToPoint(GObj* object, GObj* const* parents, size_t count);

}  // namespace vgp
