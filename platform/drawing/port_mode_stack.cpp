// The drawing-mode stack of plain device drawing.

#include "platform/drawing/port_mode_stack.h"

#include <deque>

namespace vgp {

namespace {
// kNone marks a push that had to give the port a temporary target.
std::deque<DrawingMode>& ModeStack() {
  static std::deque<DrawingMode> stack;
  return stack;
}
}  // namespace

void PushPortGdiMode(GraphicsPort& port) {
  if (port.PortDrawingMode() == DrawingMode::kNone) {
    ModeStack().push_back(DrawingMode::kNone);
    if (port.AttachTemporaryTarget()) port.SetPortDrawingMode(DrawingMode::kGdi);
    return;
  }
  ModeStack().push_back(port.SetPortDrawingMode(DrawingMode::kGdi));
}

void PopPortGdiMode(GraphicsPort& port) {
  auto& stack = ModeStack();
  if (stack.empty()) return;
  const DrawingMode previous = stack.back();
  stack.pop_back();
  if (previous == DrawingMode::kNone) {
    port.SetPortDrawingMode(DrawingMode::kNone);
    port.DetachTemporaryTarget();
    return;
  }
  port.SetPortDrawingMode(previous);
}

void ClearPortModeStack() { ModeStack().clear(); }

std::size_t PortModeStackDepth() { return ModeStack().size(); }

}  // namespace vgp
