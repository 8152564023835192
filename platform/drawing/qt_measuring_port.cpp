// The measuring port.

#include "platform/drawing/qt_measuring_port.h"

namespace vgp {

namespace {
QtGraphicsPort& DesktopMeasuringPort() {
  static QtGraphicsPort port;
  return port;
}
bool gDesktopPortInUse = false;
}  // namespace

GraphicsPort* AcquireMeasuringPort(GraphicsPort* port) {
  if (port) return port;
  QtGraphicsPort& desktop = DesktopMeasuringPort();
  gDesktopPortInUse = desktop.BeginMeasuring();
  return &desktop;
}

void ReleaseMeasuringPort(GraphicsPort* port) {
  if (port != &DesktopMeasuringPort() || !gDesktopPortInUse) return;
  DesktopMeasuringPort().EndMeasuring();
  gDesktopPortInUse = false;
}

}  // namespace vgp
