// How coordinate systems draw their grid over the visible part of the view,
// and how axes draw their line, ticks and numbers.

#include <algorithm>
#include <cmath>
#include <vector>

#include "VGPCore/kinds/coordinates/axis_label_layout.h"
#include "VGPCore/kinds/coordinates/axis_numbers.h"
#include "VGPCore/kinds/coordinates/axis_object.h"
#include "VGPCore/kinds/coordinates/coordinate_system.h"
#include "VGPCore/text/styled/mfs_layout.h"
#include "platform/drawing/objects/object_draw_scope.h"
#include "platform/drawing/objects/object_draw_slots.h"
#include "platform/drawing/objects/object_style_metrics.h"
#include "platform/drawing/shape_primitives.h"

namespace vgp {

namespace {

constexpr double kTickHalfLength = kAxisTickHalfLength;
// Grid points are dots of this radius.
constexpr double kGridPointRadius = 1;
constexpr float kSelectedGridWidth = 3.0f;

Rect16 VisibleRect(const GraphicsPort& port) {
  auto clamp = [](int32_t v) {
    return static_cast<int16_t>(std::clamp(v, -kSketchCoordinateLimit, kSketchCoordinateLimit));
  };
  return {clamp(port.clipRect.left), clamp(port.clipRect.top), clamp(port.clipRect.right), clamp(port.clipRect.bottom)};
}

// Where an axis's ticks and numbers are drawn: the part the pass paints,
// with room for the widest number and its gap around it, within the clip.
// Their places are fixed on the axis, so a part of it comes out the same in
// every paint, and a small repaint draws only the few that reach into it.
Rect16 TickArea(const GraphicsPort& port, const AxisObject& axis, const Rect16& visible) {
  const PortRect& view = port.viewRect;
  if (view.right <= view.left || view.bottom <= view.top) return visible;
  constexpr int32_t kNumberGap = 16;
  const int32_t reach =
      std::max(axis.labelWidth, 0) + std::max(axis.labelHeight, 0) + static_cast<int32_t>(kTickHalfLength) + kNumberGap;
  auto clamp = [](int32_t v) {
    return static_cast<int16_t>(std::clamp(v, -kSketchCoordinateLimit, kSketchCoordinateLimit));
  };
  const Rect16 area{std::max(visible.left, clamp(view.left - reach)), std::max(visible.top, clamp(view.top - reach)),
                    std::min(visible.right, clamp(view.right + reach)),
                    std::min(visible.bottom, clamp(view.bottom + reach))};
  return area.left < area.right && area.top < area.bottom ? area : visible;
}

// Whole steps from the origin, rounded half up, held within the range limit
// (an undefined quotient counts as the origin).
int16_t GridIndex(double steps) {
  if (std::isnan(steps)) return 0;
  const double limit = kGridRangeLimit;
  return static_cast<int16_t>(std::clamp(std::floor(steps + 0.5), -limit, limit));
}

// The pass's view, or without one the port's clip.
const PortRect& ViewOf(const GraphicsPort& port) {
  const PortRect& view = port.viewRect;
  return view.right > view.left && view.bottom > view.top ? view : port.clipRect;
}

// The pen of the ticks: a width code thinner than the line's above code 1.
ShapePen TickPen(const GraphicsPort& port, const GObj& object) {
  const int32_t code = object.style[0] > 1 ? object.style[0] - 1 : object.style[0];
  return CreateDrawPen(ObjectLineArgb(object, port), static_cast<float>(LineStyleMetrics(code).width), -1);
}

// The grid goes through the port's plain lines and dots, unsmoothed: a
// grid's hairlines stay one pixel wide and sharp, and are drawn at the
// drawing opacity alone (its object's opacity is for its axes).
void DrawGrid(GObj* object, GraphicsPort* port, bool selected) {
  const CoordinateSystemObject* system = CoordinateSystemOf(object);
  if (!system || !object->defined) return;
  const GridGeometry grid = Grid_GeometryOf(object);
  const Rect16 visible = VisibleRect(*port);
  const CurrentPenState saved = port->GetPenState();
  CurrentPenState pen = saved;
  pen.color = selected ? PortHighlightColor(*port) : IsHighlighted(*object) ? PortSelectionColor(*port) : object->color;
  pen.alpha = selected ? 1.0f : GetDrawOpacity(*object);
  pen.width = selected ? kSelectedGridWidth : 1.0f;
  pen.dash = kPenSolid;
  port->SetPenState(pen);
  {
    PortModeScope lines(*port, DrawingMode::kGdi);
    if (grid.form == kGridPolar) {
      Grid_DrawPolar(grid, visible, kGridPointRadius, *port);
    } else {
      Grid_DrawRectangular(grid, ComputeGridRange(grid, ViewOf(*port)), visible, kGridPointRadius, *port);
    }
  }
  port->SetPenState(saved);
}

// The numbers at every fine position that is a multiple of the fine steps
// per label, except the origin's, each laid out once into the label cache.
void DrawAxisNumbers(GObj* object, AxisObject& axis, GraphicsPort& port, const Rect16& visible) {
  if (axis.fineStepsPerLabel <= 0 || !Axis_LabelTemplates()) return;
  const bool horizontal = axis.horizontal != 0;
  const bool absolute = Axis_AllSystemsPolar(object);
  const AxisTickRange range = horizontal ? Axis_TickRange(visible.left, axis, visible.right, absolute)
                                         : Axis_TickRange(visible.top, axis, visible.bottom, absolute);
  TextDrawState state;
  state.port = &port;
  state.style = Axis_TickLabelStyle(axis);
  state.alpha = GetDrawOpacity(*object);
  const int32_t direction = horizontal ? 1 : -1;
  int32_t phase = range.labelPhase;
  for (int32_t i = 0; i < range.count; ++i) {
    const int32_t k = range.firstIndex + direction * i;
    if (phase == 0 && k != 0) {
      MfsNode* tree = nullptr;
      const AxisLabelCacheSlot& slot = Axis_EnsureLabel(axis, state, k / axis.fineStepsPerLabel, absolute, &tree);
      // A cached slot keeps only the placement; the shared template is filled
      // again with this number's text.
      if (!tree) tree = Axis_FillLabelTemplate(Axis_TickLabel(axis, k, absolute));
      if (tree && slot.valid) {
        const double tick = range.origin + direction * k * axis.fineStep;
        const AxisLabelPoint at = Axis_LabelReference(axis, slot, range.line, tick);
        const CurrentPenState saved = port.GetPenState();
        TextDrawState drawing = state;
        drawing.penX = static_cast<int16_t>(at.x);
        drawing.penY = static_cast<int16_t>(at.y);
        DrawMfsTree(tree, drawing, nullptr);
        port.SetPenState(saved);
      }
    }
    phase += direction;
    if (phase == axis.fineStepsPerLabel) phase = 0;
    if (phase < 0) phase = axis.fineStepsPerLabel - 1;
  }
}

}  // namespace

std::vector<std::array<PointD, 2>> Axis_TickSegments(const GObj* object, const Rect16& visible) {
  std::vector<std::array<PointD, 2>> ticks;
  const AxisObject* axis = AxisOf(object);
  if (!axis || axis->fineStepsPerTick <= 0) return ticks;
  const bool horizontal = axis->horizontal != 0;
  const AxisTickRange range = horizontal ? Axis_TickRange(visible.left, *axis, visible.right, false)
                                         : Axis_TickRange(visible.top, *axis, visible.bottom, false);
  ticks.reserve(static_cast<size_t>(range.count / axis->fineStepsPerTick + 1));
  // The first position lies at the interval's start; each next one a fine
  // step further along the screen, its index one more (horizontal) or one
  // less (vertical, which counts upwards).
  const int32_t direction = horizontal ? 1 : -1;
  int32_t phase = range.tickPhase;
  for (int32_t i = 0; i < range.count; ++i) {
    const int32_t k = range.firstIndex + direction * i;
    if (phase == 0) {
      const double along = range.origin + direction * k * axis->fineStep;
      if (horizontal) {
        ticks.push_back({PointD{along, range.line - kTickHalfLength}, PointD{along, range.line + kTickHalfLength}});
      } else {
        ticks.push_back({PointD{range.line - kTickHalfLength, along}, PointD{range.line + kTickHalfLength, along}});
      }
    }
    phase += direction;
    if (phase == axis->fineStepsPerTick) phase = 0;
    if (phase < 0) phase = axis->fineStepsPerTick - 1;
  }
  return ticks;
}

GridRange ComputeGridRange(const GridGeometry& grid, const PortRect& view) {
  GridRange range;
  if (!(grid.stepX > 0) || !(grid.stepY > 0)) return range;
  range.left = GridIndex((view.left - grid.origin.x) / grid.stepX);
  range.right = GridIndex((view.right - grid.origin.x) / grid.stepX);
  // Upward counts up: the sign changes after the rounding and the limit.
  range.top = static_cast<int16_t>(-GridIndex((view.top - grid.origin.y) / grid.stepY));
  range.bottom = static_cast<int16_t>(-GridIndex((view.bottom - grid.origin.y) / grid.stepY));
  return range;
}

void GridObject_Draw(GObj* object, GraphicsPort* port) { DrawGrid(object, port, false); }

void GridObject_DrawSelected(GObj* object, GraphicsPort* port) { DrawGrid(object, port, true); }

void AxisObject_Draw(GObj* object, GraphicsPort* port) {
  AxisObject* axis = AxisOf(object);
  if (!axis || !object->defined) return;
  // A trace of an axis keeps its line only: ticks and numbers left in a
  // trace layer would pile up as the axis moves.
  if (port->IsPortDrawingIntoLayer()) {
    StraightObject_Draw(object, port);
    return;
  }
  Axis_RefreshTickCache(object);
  ObjectDrawScope scope(*port, *object);
  const Rect16 visible = VisibleRect(*port);
  const bool horizontal = axis->horizontal != 0;
  const PointD o = axis->origin;
  const PointD from =
      horizontal ? PointD{static_cast<double>(visible.left), o.y} : PointD{o.x, static_cast<double>(visible.top)};
  const PointD to =
      horizontal ? PointD{static_cast<double>(visible.right), o.y} : PointD{o.x, static_cast<double>(visible.bottom)};
  DrawClippedLine(*port, from, to, CreateObjectPen(*port, *object));
  const Rect16 tickArea = TickArea(*port, *axis, visible);
  const std::vector<std::array<PointD, 2>> ticks = Axis_TickSegments(object, tickArea);
  if (ticks.empty()) return;
  {
    // All ticks as one path: one call to the port however many there are.
    ShapePath path;
    path.reserve(ticks.size());
    for (const auto& tick : ticks) {
      ShapeFigure figure;
      figure.elements.push_back({ShapePathElement::kLines,
                                 {PointF{static_cast<float>(tick[0].x), static_cast<float>(tick[0].y)},
                                  PointF{static_cast<float>(tick[1].x), static_cast<float>(tick[1].y)}},
                                 {}});
      path.push_back(std::move(figure));
    }
    PortModeScope shapes(*port, DrawingMode::kGdiPlus);
    port->ShapeDrawPath(TickPen(*port, *object), path);
  }
  DrawAxisNumbers(object, *axis, *port, tickArea);
}

}  // namespace vgp
