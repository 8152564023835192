#pragma once
// Editing styled text by caret positions: removing or replacing a range,
// inserting a tree at a position, splitting a line. The editor builds typing,
// deleting, pasting and the line break on these.
//
// Running out of memory makes an operation fail without losing text: what it
// made so far is freed and the tree keeps its content (texts it had cut at the
// ends of the range are joined again).

#include "VGPCore/text/styled/mfs_node.h"

namespace vgp {

// Removes [*start, *end) and puts the replacement (a detached tree, or null) in
// its place; the replacement is always consumed. Both ends come back ordered and
// clamped, the end after the replacement. The removed part goes to `removed`
// (when not null) as a tree of its own that keeps the style in force; null when
// nothing was removed. An empty range without a replacement changes nothing. The
// tree is normalised and laid out again.
bool ReplaceMfsRange(MfsNode** tree, const TextDrawState& state, int* start, int* end, MfsNode* replacement,
                     MfsNode** removed);

// Inserts a detached tree at a position; the tree is consumed (freed when the
// insertion fails). Inside a text the text is cut there; at a node's edge the
// tree goes before or after it; at the last position after the last leaf of the
// last line. The tree is normalised and laid out again, or only its positions
// counted without `layOut`.
bool InsertMfsTreeAt(MfsNode** tree, int position, const TextDrawState& state, MfsNode* insert, bool layOut);

// Splits the line at a position: the row of the column that holds it becomes two
// rows with a hard break between them; without a column the tree becomes a
// left-aligned column of the part before and the part after. Inside a bracket,
// fraction or script only with `insideStructures` (the part holding the position
// is split). The tree is unchanged when this fails.
bool SplitMfsLine(MfsNode** tree, int position, const TextDrawState& state, bool insideStructures);

}  // namespace vgp
