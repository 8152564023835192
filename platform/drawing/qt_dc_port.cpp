// Ports over a widget's own surface.

#include "platform/drawing/qt_dc_port.h"

#include <QGuiApplication>
#include <QPalette>

#include "platform/drawing/dc_port_colours.h"

namespace vgp {

namespace {
// Packs red into the lowest byte and blue into the third, so red 0x11, green 0x22 and blue 0x33
// give 0x332211. The alpha of the Qt colour is dropped.
ColorRef ColorRefFromQColor(const QColor& color) {
  return static_cast<ColorRef>(color.red()) | static_cast<ColorRef>(color.green()) << 8 |
         static_cast<ColorRef>(color.blue()) << 16;
}
}  // namespace

bool InitGraphicsPortForDc(QtGraphicsPort& port, QPaintDevice* device) {
  port.scrollX = 0;
  port.scrollY = 0;
  port.clipRect = {};
  port.backBufferRect = {};
  port.viewRect = {};
  port.traceFadeCountdown = 0;
  port.dashPeriod = 0;
  port.dashCountdown = 0;
  port.dashPhase = 0;
  port.SetCurrentRenderContext(nullptr);
  const QPalette palette = QGuiApplication::palette();
  port.SetColorScheme(DcPortColorScheme(ColorRefFromQColor(palette.color(QPalette::Base)),
                                        ColorRefFromQColor(palette.color(QPalette::Highlight))));
  // BeginOnDevice adds no scroll offset and no clip, which fits the zeros set above. When it
  // refuses the device, the fields and colours stay reset.
  return port.BeginOnDevice(device);
}

void ReleaseGraphicsPortForDc(QtGraphicsPort& port) { port.EndOnDevice(); }

}  // namespace vgp
