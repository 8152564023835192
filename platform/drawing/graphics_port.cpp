// The port's drawing-mode switch and its scoped forms.

#include "platform/drawing/graphics_port.h"

namespace vgp {

DrawingMode GraphicsPort::SetPortDrawingMode(DrawingMode mode) {
  const DrawingMode previous = mode_;
  if (mode == previous) return previous;
  OnDrawingModeChanged(previous, mode);
  mode_ = mode;
  return previous;
}

PortModeScopeRecord& BorrowPortDc(GraphicsPort& port, PortModeScopeRecord& scope) {
  scope.port = &port;
  scope.previous = port.SetPortDrawingMode(DrawingMode::kGdi);
  return scope;
}

void RestorePortMode(PortModeScopeRecord& scope) {
  if (scope.port) scope.previous = scope.port->SetPortDrawingMode(scope.previous);
}

PortModeScope::PortModeScope(GraphicsPort& port, DrawingMode mode) {
  record_.port = &port;
  record_.previous = port.SetPortDrawingMode(mode);
}

void SavePortDc(GraphicsPort& port, bool save) {
  PortModeScope device(port);
  if (save) {
    port.PushPortState();
  } else {
    port.PopPortState();
  }
}

}  // namespace vgp
