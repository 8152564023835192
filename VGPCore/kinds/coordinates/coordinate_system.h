#pragma once
// Coordinate systems (kind 8): the grid over two axes. The origin and unit
// lengths are copies of what the axes hold; the system's own data is the grid's
// form, its appearance and the screen distance between grid lines. The grid
// covers the whole plane, so its bounds are the fixed working square.

#include <cstdint>

#include "VGPCore/base/geometry_utils.h"
#include "VGPCore/base/rect16.h"
#include "VGPCore/construction/sketch/gobj.h"
#include "VGPCore/construction/tables/named_rows.h"
#include "VGPCore/kinds/coordinates/tick_step_table.h"

namespace vgp {

class GraphicsPort;

enum GridForm : int32_t { kGridPolar = 0, kGridSquare = 1, kGridRectangular = 2 };
enum GridAppearance : int32_t { kGridLines = 0, kGridPoints = 1 };

// The construction parameters, also the class data in memory.
struct CoordinateSystemParameters {
  int32_t gridForm = kGridSquare;
  int32_t gridAppearance = kGridLines;
};

struct CoordinateSystemObject {
  GObj header;
  PointD origin;
  double xUnit;  // pixels per x unit
  double yUnit;  // pixels per y unit
  double gridStepX;
  double gridStepY;
  int32_t gridForm;
  int32_t gridAppearance;
  int32_t reserved;
  int32_t lastDefined;  // the defined state last reported to the commands
  // Set when the system was marked in place of a deleted one, so that undoing
  // its own deletion marks it again.
  int32_t remarkFlag;
};

// The record; null for an object of another kind.
CoordinateSystemObject* CoordinateSystemOf(GObj* object);
const CoordinateSystemObject* CoordinateSystemOf(const GObj* object);

// --- the grid as arithmetic ------------------------------------------------------------
// What the spacing, hit test, snap and drawing read of a system.
struct GridGeometry {
  int32_t form = kGridSquare;
  int32_t appearance = kGridLines;
  PointD origin;
  double xUnit = 0;
  double yUnit = 0;
  double stepX = 0;
  double stepY = 0;
};

// One axis's counting for the spacing: its unit factor (1 or pi) and table.
struct GridAxisCounting {
  double unitFactor = 1;
  TickStepTableId table = TickStepTableId::kDecimalHorizontal;
};

// The grid steps for the unit lengths: between gridStep and 2.5 gridStep for
// line grids, each on its axis's sequence; for a polar grid the first step of
// the x axis's sequence whose cell is at least cellArea with sides of at least
// minimumStep.
void Grid_ComputeSpacing(GridGeometry& grid, const GridAxisCounting& x, const GridAxisCounting& y, double gridStep,
                         double cellArea, double minimumStep);
// Whether a screen point lies on the grid: near a node of a line grid, near a
// ring point at a multiple of 15 degrees of a polar grid.
bool Grid_HitTestGeometry(const GridGeometry& grid, SketchPoint point);
// The nearest whole-unit node (line grids) or whole-unit ring point at a
// multiple of 15 degrees (polar grids); the origin itself is left alone.
PointD Grid_SnapGeometry(const GridGeometry& grid, PointD point);

// The part of the view a grid covers, in whole grid steps from the origin:
// left and right count steps to the right of it, top and bottom steps upward
// (top the larger). Each is held within 30000 steps either way, so that a
// view far from the origin cannot run the drawing away.
struct GridRange {
  int16_t left = 0;
  int16_t top = 0;
  int16_t right = 0;
  int16_t bottom = 0;
};
inline constexpr int16_t kGridRangeLimit = 30000;

// The drawing of a grid: the lines of the range's steps across the visible
// rectangle in the thinnest solid pen, or the range's nodes as filled points
// of the given radius.
void Grid_DrawRectangular(const GridGeometry& grid, const GridRange& range, const Rect16& visible, double pointRadius,
                          GraphicsPort& port);
void Grid_DrawPolar(const GridGeometry& grid, const Rect16& visible, double pointRadius, GraphicsPort& port);

// --- the kind ---------------------------------------------------------------------------
GridGeometry Grid_GeometryOf(const GObj* system);

// The solver of row 69: parents x axis, y axis.
void CoordSystem_Recompute(GObj* object, GObj* const* parents, size_t count);
// Steps from the unit lengths, bounds the working square, then the spacing.
void Grid_Relayout(GObj* object);
void Grid_UpdateSpacing(GObj* object);
int Grid_HitTest(SketchPoint point, const GObj* object);
// Snaps a point to the system's grid (in place); false for an object that is
// no defined coordinate system.
bool Grid_Snap(const GObj* system, PointD& point);
// (system, CoordinateSystemParameters or null for a square line grid):
// answers 1; (null, data) has nothing to release.
int CoordSystem_Init(GObj* object, void* parameters);
uint32_t Grid_StyleTraits(const GObj* object);
// The object itself for a coordinate system; else the one coordinate system
// among its children, searched through axes; null for none or several.
GObj* CoordSystem_OfObject(GObj* object);
// The trigonometric flags of the x and y axes (either pointer may be null);
// answers, for a polar grid, whether both are set, else the x axis's flag.
int32_t CoordSystem_AxisTrigUnits(const GObj* system, int32_t* x, int32_t* y);
// Printing and export: the grid scaled by the pass's output transform while
// the kind's draw slot draws, then put back.
void Grid_DrawScaled(GObj* object, GraphicsPort* port);

}  // namespace vgp
