// The Qt ports' answer to whether the drawing goes into one of their layers.

#include "platform/drawing/qt_port_layer_query.h"

#include "platform/drawing/port_layer_query.h"
#include "platform/drawing/qt_graphics_port.h"

namespace vgp {

bool QtPortDrawsIntoLayer(const GraphicsPort& port) {
  const auto* qt = dynamic_cast<const QtGraphicsPort*>(&port);
  return qt && qt->IsPortDrawingIntoLayer();
}

void InstallQtPortLayerQuery() { SetPortLayerQuery(&QtPortDrawsIntoLayer); }

}  // namespace vgp
