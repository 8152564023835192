#pragma once
// Ports for one paint of an owner-drawn control, menu item or list row: the
// port is cleared, takes the system's window and highlight colours, and
// draws straight onto the widget's surface until it is released.

#include <QPaintDevice>

#include "platform/drawing/qt_graphics_port.h"

namespace vgp {

// False, leaving the port without mode, when the device cannot be painted.
bool InitGraphicsPortForDc(QtGraphicsPort& port, QPaintDevice* device);
void ReleaseGraphicsPortForDc(QtGraphicsPort& port);

}  // namespace vgp
