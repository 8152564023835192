#pragma once
// The rounded frame drawn around a box that the user works on: a text box or
// a caption being edited, an animated rectangle.

#include <cstdint>

#include "VGPCore/base/rect16.h"
#include "platform/drawing/graphics_port.h"

namespace vgp {

enum HighlightFrameKind : int32_t {
  kHighlightFrameFilled = 0,   // a light wash of the selection colour, outlined in it
  kHighlightFrameOutline = 1,  // an outline in the highlight colour
};

// The frame lies one pixel outside the box on the left, top and right, on its
// bottom edge, with corners rounded by 2.5. Any other kind draws nothing.
void DrawHighlightFrame(const Rect16& rect, GraphicsPort& port, int32_t kind);

}  // namespace vgp
