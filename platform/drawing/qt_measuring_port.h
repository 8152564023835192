#pragma once
// A port to measure text on outside a paint. A port the caller already has
// is used as it is; otherwise one process-wide port serves, with a surface of
// its own. Measuring is not nested. Main thread only.

#include "platform/drawing/qt_graphics_port.h"

namespace vgp {

GraphicsPort* AcquireMeasuringPort(GraphicsPort* port);
void ReleaseMeasuringPort(GraphicsPort* port);

}  // namespace vgp
