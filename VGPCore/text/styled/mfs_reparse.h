#pragma once
// A tree copied through its text form: what a caption shows, frozen, with no
// tie left to the tree it came from.

#include "VGPCore/text/styled/mfs_node.h"

namespace vgp {

// A new tree read back from the tree's text, choices written as what they
// show; with `flattenColumns` columns become rows, with `stripFonts` style
// nodes lose their font and size. Null when the text does not read back.
MfsNode* ReparseMfsTree(bool flattenColumns, bool stripFonts, const MfsNode* tree);

}  // namespace vgp
