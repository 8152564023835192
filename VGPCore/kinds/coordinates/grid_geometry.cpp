// The grid of a coordinate system as arithmetic over its origin, unit lengths
// and steps: spacing, hit test, snap and the shapes drawn.

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "VGPCore/kinds/coordinates/coordinate_system.h"
#include "platform/drawing/graphics_port.h"

namespace vgp {

namespace {

// A line grid's node is hit within this many pixels of both lines.
constexpr double kNodeTolerance = 2;
// The snap's angle step, 15 degrees.
constexpr double kSnapAngleStep = 0.26179938779915;
constexpr double kGridStepRatio = 2.5;

// sin and cos of 0, 15, 30 and 45 degrees: the ring points that a hit test
// looks for in each octant.
constexpr double kRingDirections[4][2] = {
    {0, 1}, {0.2588190451025, 0.965925826289}, {0.5, 0.8660254037844}, {0.7071067811865, 0.7071067811865}};

// The polar grid's lines through the origin, as multiples of 15 degrees:
// the shallow ones are drawn across the rectangle's width, the steep ones
// across its height.
constexpr int kShallowLines[] = {0, 1, 2, -1, -2};
constexpr int kSteepLines[] = {3, 4, 5, 6, 7, 8, 9};
constexpr int kRingPointsPerTurn = 24;

bool Positive(double v) { return v > 0 && std::isfinite(v); }

// The x or y test of a line grid: the offset reduced by whole steps after the
// tolerance, as repeated subtraction would leave it.
bool NearLine(double offset, double step) {
  double a = offset - kNodeTolerance;
  if (a > 0) a -= std::ceil(a / step) * step;
  return a >= -2 * kNodeTolerance;
}

float Screen(double v) { return static_cast<float>(RoundToSketch(v)); }

// A solid pen of the port's present colour and width, restored afterwards.
// The width is the draw slot's: the thinnest for the grid itself, a wide one
// for the highlight of a selected grid.
class GridPen {
 public:
  explicit GridPen(GraphicsPort& port) : port_(port), saved_(port.GetPenState()) {
    CurrentPenState pen = saved_;
    pen.dash = kPenSolid;
    port_.SetPenState(pen);
  }
  ~GridPen() { port_.SetPenState(saved_); }
  GridPen(const GridPen&) = delete;
  GridPen& operator=(const GridPen&) = delete;

 private:
  GraphicsPort& port_;
  CurrentPenState saved_;
};

void FillPoint(GraphicsPort& port, double x, double y, double radius) {
  const double cx = RoundToSketch(x), cy = RoundToSketch(y);
  port.PortFillEllipse(RectF{static_cast<float>(cx - radius), static_cast<float>(cy - radius),
                             static_cast<float>(cx + radius), static_cast<float>(cy + radius)});
}

}  // namespace

void Grid_ComputeSpacing(GridGeometry& grid, const GridAxisCounting& x, const GridAxisCounting& y, double gridStep,
                         double cellArea, double minimumStep) {
  if (grid.form != kGridPolar) {
    grid.stepX = x.unitFactor * grid.xUnit;
    grid.stepY = y.unitFactor * grid.yUnit;
    TickStep_Walk(TickStepTable(x.table), grid.stepX, gridStep, kGridStepRatio * gridStep);
    TickStep_Walk(TickStepTable(y.table), grid.stepY, gridStep, kGridStepRatio * gridStep);
    return;
  }
  const std::span<const TickStepRow> table = TickStepTable(x.table);
  const auto rows = static_cast<int32_t>(table.size());
  double sx = x.unitFactor * grid.xUnit, sy = x.unitFactor * grid.yUnit;
  grid.stepX = sx;
  grid.stepY = sy;
  // Infinite or NaN unit lengths would never leave the walks.
  if (!std::isfinite(sx) || !std::isfinite(sy)) return;
  int32_t r = 0;
  while (sx * sy > cellArea) {
    sx /= table[static_cast<size_t>(r)].down;
    sy /= table[static_cast<size_t>(r)].down;
    r = r == 0 ? rows - 1 : r - 1;
  }
  if (sx > 0 && sy > 0) {
    while (sx * sy < cellArea || sx < minimumStep || sy < minimumStep) {
      sx *= table[static_cast<size_t>(r)].up;
      sy *= table[static_cast<size_t>(r)].up;
      r = (r + 1) % rows;
    }
  }
  grid.stepX = sx;
  grid.stepY = sy;
}

bool Grid_HitTestGeometry(const GridGeometry& grid, SketchPoint point) {
  double dx = std::fabs(point.x - grid.origin.x);
  const double dy = std::fabs(point.y - grid.origin.y);
  const double c = grid.stepX, d = grid.stepY;
  if (!Positive(c) || !Positive(d)) return false;
  if (grid.form != kGridPolar) return NearLine(dx, c) && NearLine(dy, d);
  double e = kNodeTolerance;
  if (c != d) {
    dx = dx * d / c;
    e = kNodeTolerance * d / c;
  }
  const double f = std::max(e, kNodeTolerance);
  const double squared = dx * dx + dy * dy;
  // The first ring whose outer edge reaches the point.
  const double k = std::max(0.0, std::ceil((std::sqrt(squared) - f) / d));
  double h = f + k * d;
  if (h * h < squared) h += d;
  h -= 2 * f;
  if (squared < h * h) return false;
  const double ring = h + f;
  const bool xSmaller = dx <= dy;
  const double s = xSmaller ? dx : dy, l = xSmaller ? dy : dx;
  const double sTolerance = xSmaller ? e : kNodeTolerance, lTolerance = xSmaller ? kNodeTolerance : e;
  for (const auto& [sine, cosine] : kRingDirections) {
    if (std::fabs(s - ring * sine) <= sTolerance && std::fabs(l - ring * cosine) <= lTolerance) return true;
  }
  return false;
}

PointD Grid_SnapGeometry(const GridGeometry& grid, PointD point) {
  if (point.x == grid.origin.x && point.y == grid.origin.y) return point;
  if (!Positive(grid.xUnit) || !Positive(grid.yUnit)) return point;
  const double a = (point.x - grid.origin.x) / grid.xUnit;
  const double b = (point.y - grid.origin.y) / grid.yUnit;
  if (grid.form != kGridPolar) {
    return {std::floor(a + 0.5) * grid.xUnit + grid.origin.x, std::floor(b + 0.5) * grid.yUnit + grid.origin.y};
  }
  const double n = std::floor(std::sqrt(a * a + b * b) + 0.5);
  const double t = n == 0 ? 0 : std::floor(std::atan2(-b, a) / kSnapAngleStep + 0.5) * kSnapAngleStep;
  return {std::cos(t) * (grid.xUnit * n) + grid.origin.x, grid.origin.y - std::sin(t) * (n * grid.yUnit)};
}

void Grid_DrawRectangular(const GridGeometry& grid, const GridRange& range, const Rect16& visible, double pointRadius,
                          GraphicsPort& port) {
  if (!Positive(grid.stepX) || !Positive(grid.stepY)) return;
  const double i0 = range.left, i1 = range.right;
  const double j0 = range.bottom, j1 = range.top;
  if (grid.appearance == kGridPoints) {
    for (double i = i0; i <= i1; ++i) {
      for (double j = j0; j <= j1; ++j) {
        FillPoint(port, grid.origin.x + i * grid.stepX, grid.origin.y - j * grid.stepY, pointRadius);
      }
    }
    return;
  }
  GridPen pen(port);
  // All the lines go to the port in one call: a dense grid has a few hundred.
  std::vector<PointF> ends;
  if (i1 >= i0 && j1 >= j0) ends.reserve(static_cast<size_t>(2 * ((i1 - i0) + (j1 - j0) + 2)));
  for (double i = i0; i <= i1; ++i) {
    const float x = Screen(grid.origin.x + i * grid.stepX);
    ends.push_back({x, static_cast<float>(visible.top)});
    ends.push_back({x, static_cast<float>(visible.bottom)});
  }
  for (double j = j0; j <= j1; ++j) {
    const float y = Screen(grid.origin.y - j * grid.stepY);
    ends.push_back({static_cast<float>(visible.left), y});
    ends.push_back({static_cast<float>(visible.right), y});
  }
  port.PortDrawLines(ends);
}

void Grid_DrawPolar(const GridGeometry& grid, const Rect16& visible, double pointRadius, GraphicsPort& port) {
  const double sx = grid.stepX, sy = grid.stepY;
  if (!Positive(sx) || !Positive(sy)) return;
  const PointD o = grid.origin;
  // Distances in rings: x offsets in x steps, y offsets in y steps.
  const double left = (visible.left - o.x) / sx, right = (visible.right - o.x) / sx;
  const double top = (visible.top - o.y) / sy, bottom = (visible.bottom - o.y) / sy;
  const double nearX = left > 0 ? left : (right < 0 ? -right : 0);
  const double nearY = top > 0 ? top : (bottom < 0 ? -bottom : 0);
  const double farX = std::max(std::fabs(left), std::fabs(right));
  const double farY = std::max(std::fabs(top), std::fabs(bottom));
  const double first = std::max(1.0, std::ceil(std::hypot(nearX, nearY)));
  const double last = std::min(std::ceil(std::hypot(farX, farY)), double{kGridRangeLimit});
  GridPen pen(port);
  for (double k = first; k <= last; ++k) {
    port.PortDrawEllipse(RectF{Screen(o.x - k * sx), Screen(o.y - k * sy), Screen(o.x + k * sx), Screen(o.y + k * sy)});
    if (grid.appearance != kGridPoints) continue;
    for (int step = 0; step < kRingPointsPerTurn; ++step) {
      const double angle = step * kSnapAngleStep;
      FillPoint(port, o.x + std::cos(angle) * k * sx, o.y - std::sin(angle) * k * sy, pointRadius);
    }
  }
  const double ratio = sy / sx;
  for (int multiple : kShallowLines) {
    const double slope = std::tan(multiple * kSnapAngleStep) * ratio;
    const double yLeft = o.y - (visible.left - o.x) * slope, yRight = o.y - (visible.right - o.x) * slope;
    if ((yLeft < visible.top && yRight < visible.top) || (yLeft > visible.bottom && yRight > visible.bottom)) continue;
    port.PortDrawLine({static_cast<float>(visible.left), Screen(yLeft)},
                      {static_cast<float>(visible.right), Screen(yRight)});
  }
  for (int multiple : kSteepLines) {
    const double run = std::cos(multiple * kSnapAngleStep) / std::sin(multiple * kSnapAngleStep) / ratio;
    const double xTop = o.x + (o.y - visible.top) * run, xBottom = o.x + (o.y - visible.bottom) * run;
    if ((xTop < visible.left && xBottom < visible.left) || (xTop > visible.right && xBottom > visible.right)) continue;
    port.PortDrawLine({Screen(xTop), static_cast<float>(visible.top)},
                      {Screen(xBottom), static_cast<float>(visible.bottom)});
  }
}

}  // namespace vgp
