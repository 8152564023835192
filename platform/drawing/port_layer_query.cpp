// The installed answer to whether a port draws into one of its layers.

#include "platform/drawing/port_layer_query.h"

namespace vgp {

namespace {
PortLayerQuery g_layerQuery = nullptr;
}  // namespace

PortLayerQuery SetPortLayerQuery(PortLayerQuery query) {
  const PortLayerQuery previous = g_layerQuery;
  g_layerQuery = query;
  return previous;
}

bool PortDrawsIntoLayer(const GraphicsPort& port) { return g_layerQuery && g_layerQuery(port); }

}  // namespace vgp
