// The measuring port.

#include "platform/drawing/qt_measuring_port.h"

namespace vgp {

namespace {
QtGraphicsPort& DesktopMeasuringPort() {
  static QtGraphicsPort port;
  return port;
}
// Measures nest (a caption measures the labels it quotes): the first
// acquire begins measuring and the release that matches it ends it.
int gDesktopPortDepth = 0;
bool gDesktopPortBegun = false;
}  // namespace

GraphicsPort* AcquireMeasuringPort(GraphicsPort* port) {
  if (port) return port;
  QtGraphicsPort& desktop = DesktopMeasuringPort();
  if (gDesktopPortDepth++ == 0) gDesktopPortBegun = desktop.BeginMeasuring();
  return &desktop;
}

void ReleaseMeasuringPort(GraphicsPort* port) {
  if (port != &DesktopMeasuringPort() || gDesktopPortDepth == 0) return;
  if (--gDesktopPortDepth > 0 || !gDesktopPortBegun) return;
  DesktopMeasuringPort().EndMeasuring();
  gDesktopPortBegun = false;
}

}  // namespace vgp
