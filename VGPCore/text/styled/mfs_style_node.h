#pragma once
// Style nodes apply an MfsStyle to their content.

#include <cstdint>

#include "VGPCore/text/styled/mfs_node.h"

namespace vgp {

// A style node holding `style` (appended to the parent when one is given).
MfsNode* CreateStyleNode(MfsNode* parent, const MfsStyle& style, int32_t userValue);
// The node's style becomes the given style over its own; the node is marked dirty.
void SetStyleNodeStyle(MfsNode* node, const MfsStyle& style);

}  // namespace vgp
