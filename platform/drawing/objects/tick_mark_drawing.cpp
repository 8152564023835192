// How a tick mark draws its strokes or arrowheads across its path, and its
// selection: the mark's four corners washed and outlined under the mark.

#include <array>

#include "VGPCore/kinds/marks/tick_mark.h"
#include "platform/drawing/objects/object_draw_scope.h"
#include "platform/drawing/objects/object_draw_slots.h"
#include "platform/drawing/shape_primitives.h"

namespace vgp {

namespace {

// Chevrons of the open arrow stand half a stroke length apart, hollow and
// filled arrowheads a whole length.
double ArrowStep(int32_t style) { return style == kTickMarkArrow ? 0.5 : 1.0; }

PointD Along(PointD p, PointD d, double f) { return {p.x + f * d.x, p.y + f * d.y}; }

// The selection wash is light enough to show the strokes drawn over it.
constexpr uint32_t kSelectionWashAlpha = 0x3Fu << 24;
constexpr float kSelectionOutlineWidth = 0.5f;

}  // namespace

std::vector<std::array<PointD, 3>> TickMark_DrawnStrokes(const TickMarkObject& tick) {
  const int32_t style = tick.parameters.style >= 0 && tick.parameters.style < 4 ? tick.parameters.style : 0;
  const int32_t n = TickMark_DrawnStrokeCount(tick.parameters);
  const PointD c = tick.shape.position;
  const PointD d = tick.shape.stroke;
  const PointD across{-d.y, d.x};
  std::vector<std::array<PointD, 3>> strokes;
  if (style == kTickMarkStrokes) {
    // Strokes half a length apart across the path, the group standing a
    // quarter length behind the mark's place.
    for (int32_t k = 0; k < n; ++k) {
      const PointD centre = Along(c, d, -n / 4.0 + k / 2.0);
      const PointD first = Along(centre, across, -0.75);
      strokes.push_back({first, first, Along(centre, across, 0.75)});
    }
    return strokes;
  }
  // Right-angled chevrons opening back along the stroke vector.
  const double step = ArrowStep(style);
  for (int32_t k = 0; k < n; ++k) {
    const PointD apex = Along(c, d, -n / 2.0 * step + 0.5 + k * step);
    const PointD back = Along(apex, d, -1);
    strokes.push_back({Along(back, across, 1), apex, Along(back, across, -1)});
  }
  return strokes;
}

void TickMarkObject_Draw(GObj* object, GraphicsPort* port) {
  const TickMarkObject* tick = TickMarkOf(object);
  if (!tick) return;
  ObjectDrawScope scope(*port, *object);
  const ShapePen pen = CreateObjectPen(*port, *object);
  const int32_t style = tick->parameters.style;
  // A hollow head hides the path beneath it with the sketch's background.
  const ShapeBrush fill{style == kTickMarkFilledArrow ? ObjectFillArgb(*object)
                                                      : ArgbFromColorRef(port->ColorScheme().background,
                                                                         GetDrawOpacity(*object) * object->opacity)};
  for (const auto& stroke : TickMark_DrawnStrokes(*tick)) {
    if (style == kTickMarkHollowArrow || style == kTickMarkFilledArrow) {
      FillPolygonF(*port, fill, stroke);
      DrawPolygonF(*port, pen, stroke);
    } else if (style == kTickMarkArrow) {
      DrawPolylineF(*port, pen, stroke);
    } else {
      DrawPolylineF(*port, pen, std::span<const PointD>(stroke).subspan(1));
    }
  }
}

void TickMarkObject_DrawSelected(GObj* object, GraphicsPort* port) {
  const TickMarkObject* tick = TickMarkOf(object);
  if (!tick) return;
  {
    ObjectDrawScope scope(*port, *object);
    const uint32_t opaque = ArgbFromColorRef(PortHighlightColor(*port), 1.0f);
    FillPolygon16(*port, ShapeBrush{(opaque & 0x00FFFFFFu) | kSelectionWashAlpha}, tick->shape.corners);
    DrawPolygon16(*port, CreateDrawPen(opaque, kSelectionOutlineWidth, kPenSolid), tick->shape.corners);
  }
  TickMarkObject_Draw(object, port);
}

}  // namespace vgp
