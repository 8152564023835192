// The render context's drawing-mode switch, and saving and restoring its port's state.

#include "platform/drawing/render_context.h"

namespace vgp {

DrawingMode RenderContext::SetDrawingMode(DrawingMode mode) {
  const DrawingMode previous = mode_;
  if (port_) mode_ = mode;
  return previous;
}

void SavePortDc(RenderContext& context, bool save) {
  GraphicsPort* port = context.Port();
  if (!port) return;
  const DrawingMode previous = context.SetDrawingMode(DrawingMode::kGdi);
  if (save) {
    port->PushPortState();
  } else {
    port->PopPortState();
  }
  context.SetDrawingMode(previous);
}

}  // namespace vgp
