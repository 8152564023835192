#pragma once
// The Qt ports' answer to whether the drawing goes into one of their layers.

#include "platform/drawing/graphics_port.h"

namespace vgp {

// True for a QtGraphicsPort drawing into a trace or annotation layer; false
// for any other port.
bool QtPortDrawsIntoLayer(const GraphicsPort& port);
// Installs it as the port layer query.
void InstallQtPortLayerQuery();

}  // namespace vgp
