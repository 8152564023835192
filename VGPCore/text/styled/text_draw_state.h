#pragma once
// The state every measure, draw and hit test of styled text runs in: the port,
// the style in force and the pen at the current node's origin on its baseline.
// The engine copies it, changes style and pen, and passes the copy on.

#include <cstdint>

#include "VGPCore/base/rect16.h"
#include "VGPCore/text/styled/mfs_style.h"
#include "platform/drawing/graphics_port.h"

namespace vgp {

struct TextDrawState {
  GraphicsPort* port = nullptr;
  MfsStyle style;
  int16_t penX = 0;
  int16_t penY = 0;
  float alpha = 1.0f;
};

// A pen coordinate moved by an offset. Pen coordinates are 16-bit like every
// sketch coordinate; a far offset wraps rather than overflowing.
inline int16_t MovePen(int16_t pen, int offset) { return static_cast<int16_t>(pen + offset); }

}  // namespace vgp
