#pragma once
// Graphic nodes: leaves whose size, drawing and textual description come from
// callbacks. Text never makes one; printed, a graphic node is replaced by its
// description.

#include "VGPCore/text/styled/mfs_node.h"

namespace vgp {

MfsNode* CreateGraphicNode(MfsNode* parent, int32_t userValue);
// Sets the box and drops the layout callback; the node is marked dirty.
void SetGraphicNodeSize(MfsNode* node, int ascent, int descent, int width);
void SetGraphicNodeCallback(MfsNode* node, MfsGraphicLayoutFn layout);

}  // namespace vgp
