#pragma once
// Laying out, drawing and hit-testing styled-text trees, and bringing them back
// to their simplest form after edits. Layout is incremental: only dirty nodes
// are revisited, and a node is measured again only where its children or their
// count changed.

#include "VGPCore/base/rect16.h"
#include "VGPCore/text/styled/mfs_node.h"

namespace vgp {

// Lays the tree out in the state's style (nothing for a null tree). The port's
// state is saved and restored around it.
void LayoutMfsTree(MfsNode* tree, const TextDrawState& state);
// Lays one node out with the font of the state's style selected; answers whether
// its box changed.
int LayoutMfsNode(MfsNode* node, TextDrawState* state);
// Draws the tree with its origin at the pen (laid out first when dirty); nothing
// when a clip rectangle is given that the tree's box does not overlap.
void DrawMfsTree(MfsNode* tree, const TextDrawState& state, const Rect16* clip);
// The caret position nearest to a point; `flag` is set by the node that answers
// (a column: the point lay right of its line).
int HitTestMfsTree(MfsNode* tree, const TextDrawState& state, SketchPoint point, int* flag);
// Simplifies every changed subtree; answers the node that takes the tree's place.
MfsNode* NormalizeMfsTree(MfsNode* tree, const MfsStyle* inherited);
// Recounts caret positions in every dirty subtree without measuring.
void UpdateMfsPositions(MfsNode* tree);

}  // namespace vgp
