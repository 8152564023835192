#pragma once
// Frame-control glyphs: a small check-box-like control set in a line of styled
// text (information captions use them), drawn by the platform's frame-control
// drawing and sized from the font.

#include <cstdint>

#include "VGPCore/text/styled/mfs_node.h"

namespace vgp {

// A glyph of kind 0 in state 1 under the parent; null when memory runs out.
MfsNode* CreateFrameControlNode(MfsNode* parent, int32_t userValue);
// The kind and state handed to the platform's drawing.
void SetFrameControlState(MfsNode* node, int32_t kind, int32_t state);
// The kind and state last set.
void GetFrameControlState(const MfsNode* node, int32_t* kind, int32_t* state);

}  // namespace vgp
