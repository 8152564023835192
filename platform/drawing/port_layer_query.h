#pragma once
// Whether a port's drawing goes into one of its layers over the back buffer
// (a trace layer) rather than into the back buffer itself. The ports with
// layers are the Qt ones, above the draw slots that ask; their answer is
// installed at start-up. Until then no port has layers.

#include "platform/drawing/graphics_port.h"

namespace vgp {

using PortLayerQuery = bool (*)(const GraphicsPort& port);

// Installs the answer (null: no port has layers); answers the previous one.
PortLayerQuery SetPortLayerQuery(PortLayerQuery query);
bool PortDrawsIntoLayer(const GraphicsPort& port);

}  // namespace vgp
