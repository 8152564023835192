#pragma once
// The frame of one printed page: the page cell drawn at the output scale,
// which the page's drawing is clipped to and whose background it fills.

#include <cstdint>

#include "platform/drawing/graphics_port.h"
#include "platform/drawing/port_geometry.h"
#include "platform/drawing/render_context.h"

namespace vgp {

// The size of one page in sketch coordinates, as the page layout gives it.
struct PageCellSize {
  int16_t width = 0;
  int16_t height = 0;
};

// The cell's frame in output pixels. The output origin puts the cell's
// top-left at 0, so the frame is (0, 0, width x scale, height x scale), each
// side rounded to the nearest pixel and held to +-30000.
PortRect ObjectFrameRect(const ScaledOutputState& output, PageCellSize cell);

// In device mode: narrows the port's clip to the frame, makes the frame the
// port's clip and view rectangles and fills it with the sketch's background;
// the port's mode is put back. Answers the frame.
PortRect ClipPortToObjectFrame(GraphicsPort& port, const ScaledOutputState& output, PageCellSize cell);

}  // namespace vgp
