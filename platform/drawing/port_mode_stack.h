#pragma once
// The process-wide stack of drawing modes that plain device drawing pushes
// around its work: the styled-text engine and the owner-drawn widgets switch
// a port to device mode, draw, and pop back to whatever the port was in. A
// port with nothing to draw on gets a temporary target for the push, which
// the matching pop takes away again. Main thread only.

#include <cstddef>

#include "platform/drawing/graphics_port.h"

namespace vgp {

void PushPortGdiMode(GraphicsPort& port);
// Every push is matched by one pop on the same port; a pop without a push
// does nothing.
void PopPortGdiMode(GraphicsPort& port);
void ClearPortModeStack();
std::size_t PortModeStackDepth();

}  // namespace vgp
