// Clipping a printed page to its cell.

#include "platform/drawing/object_frame_clip.h"

#include <cmath>

namespace vgp {
namespace {

constexpr double kFrameLimit = 30000.0;

// A scale that is not a number gives no frame rather than an undefined
// conversion.
int32_t FramePixel(double value) {
  const double rounded = std::floor(value + 0.5);
  if (std::isnan(rounded)) return 0;
  if (rounded >= kFrameLimit) return static_cast<int32_t>(kFrameLimit);
  if (rounded <= -kFrameLimit) return static_cast<int32_t>(-kFrameLimit);
  return static_cast<int32_t>(rounded);
}

}  // namespace

PortRect ObjectFrameRect(const ScaledOutputState& output, PageCellSize cell) {
  // The cell's corners map as every drawn point does, (p + origin) x scale;
  // its top-left is minus the origin, so it lands on 0 whatever the origin.
  return PortRect{0, 0, FramePixel(cell.width * output.scale), FramePixel(cell.height * output.scale)};
}

PortRect ClipPortToObjectFrame(GraphicsPort& port, const ScaledOutputState& output, PageCellSize cell) {
  PortModeScope device(port);
  const PortRect frame = ObjectFrameRect(output, cell);
  port.IntersectPortClip(frame);
  port.clipRect = frame;
  port.viewRect = frame;
  port.FillPortBackground();
  return frame;
}

}  // namespace vgp
