// The port's drawing-mode switch and its scoped forms.

#include "platform/drawing/graphics_port.h"

#include <string>

#include "platform/drawing/symbol_code_table.h"

namespace vgp {

int GraphicsPort::MeasureSymbolText(std::string_view codes) const { return MeasureText(SymbolCodesAsText(codes)); }

void GraphicsPort::DrawSymbolText(int x, int y, std::string_view codes) { DrawText(x, y, SymbolCodesAsText(codes)); }

DrawingMode GraphicsPort::SetPortDrawingMode(DrawingMode mode) {
  const DrawingMode previous = mode_;
  if (mode == previous) return previous;
  // Runs while mode_ still holds the old mode; if the hook throws, the port keeps that mode.
  OnDrawingModeChanged(previous, mode);
  mode_ = mode;
  return previous;
}

void SavePortDc(GraphicsPort& port, bool save) {
  // The scope outlives the push or pop, so both run in kGdi; on a port already in kGdi neither
  // switch calls the hook.
  PortModeScope device(port);
  if (save) {
    port.PushPortState();
  } else {
    port.PopPortState();
  }
}

}  // namespace vgp
