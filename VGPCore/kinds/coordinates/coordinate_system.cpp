// Coordinate systems: recomputing them from their axes, and their grid's spacing, hit test, snap and drawing.

#include "VGPCore/kinds/coordinates/coordinate_system.h"

#include <cmath>

#include "VGPCore/construction/graph/marks.h"
#include "VGPCore/construction/sketch/construction_order.h"
#include "VGPCore/construction/sketch/kind_table.h"
#include "VGPCore/construction/sketch/sketch.h"
#include "VGPCore/construction/sketch/sketch_services.h"
#include "VGPCore/construction/sketch/view_metrics.h"
#include "VGPCore/kinds/coordinates/axis_object.h"
#include "VGPCore/kinds/points/point_object.h"
#include "VGPCore/kinds/shapes/scaled_output.h"

namespace vgp {

namespace {

// The grid covers the plane: its bounds are the working square whatever the zoom.
constexpr Rect16 kGridBounds{-20000, -20000, 20000, 20000};
// CoordSystem_Init compares style[1] with these when it turns a dotted line grid into a point
// grid.
constexpr int32_t kDottedLineStyle = 1;
constexpr int32_t kSolidLineStyle = 2;
// The command groups that follow the current coordinate system.
constexpr int32_t kCoordinateSystemGroups[] = {11, 1, 12};

GObj* ParentAt(const GObj* object, size_t index) { return static_cast<GObj*>(PointerList_At(object->parents, index)); }

// The unit factor is part of the axis's tick data, so the axis must be refreshed before this is
// called. A null axis yields the default counting.
GridAxisCounting CountingOf(const AxisObject* axis) {
  GridAxisCounting counting;
  if (!axis) return counting;
  counting.unitFactor = axis->unitFactor;
  counting.table = TickStepTableFor(axis->horizontal != 0, axis->trigonometric != 0);
  return counting;
}

// The mark must be present as well as name this object; a matching pointer in an entry with
// another state doesn't count.
bool IsCurrentSystem(const GObj* object) {
  const Sketch* sketch = CurrentSketch();
  if (!sketch) return false;
  const MarkEntry& entry = sketch->marks[kMarkCoordinateSystem];
  return entry.state == kMarkPresent && entry.object == object;
}

// Walks down the children, descending only through axes. A second, different system sets several,
// which ends the loops at every level of the recursion; found is then meaningless and the caller
// must drop it.
void CollectSystems(GObj* object, GObj*& found, bool& several) {
  size_t count = 0;
  GObj* const* children = ChildrenOf(object, &count);
  for (size_t i = 0; i < count && !several; ++i) {
    GObj* child = children[i];
    if (child->kind == kCoordinateSystemKind) {
      // One system is usually reached through both of its axes. Comparing pointers counts it once,
      // so a point that leads to two axes of the same system still finds a single system.
      if (found && found != child) several = true;
      found = child;
    } else if (child->kind == kAxisKind) {
      CollectSystems(child, found, several);
    }
  }
}

}  // namespace

CoordinateSystemObject* CoordinateSystemOf(GObj* object) {
  return object && object->kind == kCoordinateSystemKind ? reinterpret_cast<CoordinateSystemObject*>(object) : nullptr;
}
const CoordinateSystemObject* CoordinateSystemOf(const GObj* object) {
  return object && object->kind == kCoordinateSystemKind ? reinterpret_cast<const CoordinateSystemObject*>(object)
                                                         : nullptr;
}

// Returns a copy, so spacing can be computed on it without altering the object until the results
// are stored back.
GridGeometry Grid_GeometryOf(const GObj* object) {
  GridGeometry grid;
  if (const CoordinateSystemObject* system = CoordinateSystemOf(object)) {
    grid.form = system->gridForm;
    grid.appearance = system->gridAppearance;
    grid.origin = system->origin;
    grid.xUnit = system->xUnit;
    grid.yUnit = system->yUnit;
    grid.stepX = system->gridStepX;
    grid.stepY = system->gridStepY;
  }
  return grid;
}

void CoordSystem_Recompute(GObj* object, GObj* const* parents, size_t count) {
  CoordinateSystemObject* system = CoordinateSystemOf(object);
  if (!system) return;
  const AxisObject* first = count >= 2 ? AxisOf(parents[0]) : nullptr;
  const AxisObject* second = count >= 2 ? AxisOf(parents[1]) : nullptr;
  if (first && second && parents[0]->defined && parents[1]->defined) {
    system->origin = first->origin;
    // The first parent is x unless it is vertical and the second is horizontal. With flags 0 and 1
    // the x unit comes from the second axis; with 0 and 0, or 1 and 1, the first stays x.
    const bool firstIsX = first->horizontal || !second->horizontal;
    system->xUnit = firstIsX ? first->scale : second->scale;
    system->yUnit = firstIsX ? second->scale : first->scale;
    Grid_Relayout(object);
    object->defined = 1;
  } else {
    object->defined = 0;
  }
  // The command groups depend on whether the system is defined, not on where it lies, so
  // recomputing while an axis moves stops here. lastDefined is updated even for a system that
  // isn't current, which keeps the next comparison right.
  if (object->defined == system->lastDefined) return;
  system->lastDefined = object->defined;
  if (CurrentIsFront() && IsCurrentSystem(object)) {
    for (int32_t group : kCoordinateSystemGroups) SketchServicesInUse().MarkCommandGroupDirty(group);
  }
}

void Grid_Relayout(GObj* object) {
  CoordinateSystemObject* system = CoordinateSystemOf(object);
  if (!system) return;
  // The steps start at one axis unit each; Grid_UpdateSpacing passes them on in its geometry copy
  // and then overwrites them.
  system->gridStepX = system->xUnit;
  system->gridStepY = system->yUnit;
  object->bounds = kGridBounds;
  Grid_UpdateSpacing(object);
}

void Grid_UpdateSpacing(GObj* object) {
  CoordinateSystemObject* system = CoordinateSystemOf(object);
  if (!system) return;
  GObj* xAxis = ParentAt(object, 0);
  GObj* yAxis = ParentAt(object, 1);
  // Both refreshes must come before CountingOf reads the unit factors; otherwise a switch to
  // trigonometric units could be counted with the old factor.
  Axis_RefreshTickCache(xAxis);
  Axis_RefreshTickCache(yAxis);
  GridGeometry grid = Grid_GeometryOf(object);
  const ViewMetrics& metrics = CurrentViewMetrics();
  Grid_ComputeSpacing(grid, CountingOf(AxisOf(xAxis)), CountingOf(AxisOf(yAxis)), metrics.gridStep,
                      metrics.polarCellArea, metrics.polarStep);
  system->gridStepX = grid.stepX;
  system->gridStepY = grid.stepY;
}

int Grid_HitTest(SketchPoint point, const GObj* object) {
  if (!CoordinateSystemOf(object) || !object->defined) return 0;
  return Grid_HitTestGeometry(Grid_GeometryOf(object), point) ? 1 : 0;
}

// Moves the point only when it answers true; for an undefined system or another kind the point
// stays as given.
bool Grid_Snap(const GObj* object, PointD& point) {
  if (!CoordinateSystemOf(object) || !object->defined) return false;
  point = Grid_SnapGeometry(Grid_GeometryOf(object), point);
  return true;
}

int CoordSystem_Init(GObj* object, void* parameters) {
  CoordinateSystemObject* system = CoordinateSystemOf(object);
  // A null object is the release call and answers 1, as there is nothing to free; an object of
  // another kind answers 0.
  if (!system) return object ? 0 : 1;
  CoordinateSystemParameters given =
      parameters ? *static_cast<const CoordinateSystemParameters*>(parameters) : CoordinateSystemParameters{};
  // Parameters from outside the known forms would index nothing the grid knows.
  if (given.gridForm < kGridPolar || given.gridForm > kGridRectangular) given.gridForm = kGridSquare;
  if (given.gridAppearance != kGridPoints) given.gridAppearance = kGridLines;
  system->gridForm = given.gridForm;
  system->gridAppearance = given.gridAppearance;
  // A line grid with the dotted style becomes a point grid, and its style is set to solid so the
  // dotting isn't applied as well. A grid already given as points keeps its style.
  if (system->gridAppearance == kGridLines && object->style[1] == kDottedLineStyle) {
    system->gridAppearance = kGridPoints;
    object->style[1] = kSolidLineStyle;
  }
  system->reserved = 0;
  // Starting at 0 makes the first successful recompute count as a change, so the command groups
  // are refreshed if the system is current.
  system->lastDefined = 0;
  system->remarkFlag = 0;
  // Stays empty until Grid_Relayout sets the working square.
  object->bounds = kEmptyRect16;
  return 1;
}

// The point shape is offered only while the grid is drawn as points, so the answer changes with
// the appearance.
uint32_t Grid_StyleTraits(const GObj* object) {
  const CoordinateSystemObject* system = CoordinateSystemOf(object);
  if (system && system->gridAppearance == kGridPoints) return style_trait::kColor | style_trait::kPointShape;
  return style_trait::kColor;
}

GObj* CoordSystem_OfObject(GObj* object) {
  if (!object) return nullptr;
  if (object->kind == kCoordinateSystemKind) return object;
  GObj* found = nullptr;
  bool several = false;
  CollectSystems(object, found, several);
  // Ambiguity gives null, just as finding nothing does, so callers can't tell the two apart.
  return several ? nullptr : found;
}

// A polar grid counts as trigonometric only when both axes do; other forms go by x alone. With x
// set and y clear, a square grid answers 1 and a polar one 0. For an object that isn't a system, x
// and y are left unwritten.
int32_t CoordSystem_AxisTrigUnits(const GObj* object, int32_t* x, int32_t* y) {
  const CoordinateSystemObject* system = CoordinateSystemOf(object);
  if (!system) return 0;
  const AxisObject* xAxis = AxisOf(ParentAt(object, 0));
  const AxisObject* yAxis = AxisOf(ParentAt(object, 1));
  const int32_t xFlag = xAxis ? xAxis->trigonometric : 0;
  const int32_t yFlag = yAxis ? yAxis->trigonometric : 0;
  if (x) *x = xFlag;
  if (y) *y = yFlag;
  if (system->gridForm == kGridPolar) return xFlag && yFlag ? 1 : 0;
  return xFlag;
}

// The draw routine takes its geometry from the object itself, so the mapped values are put into
// the live record for the length of the draw. With an output scale of 2, an xUnit of 40 is drawn
// as 80.
void Grid_DrawScaled(GObj* object, GraphicsPort* port) {
  CoordinateSystemObject* system = CoordinateSystemOf(object);
  if (!system) return;
  const PointD origin = system->origin;
  const double xUnit = system->xUnit, yUnit = system->yUnit, stepX = system->gridStepX, stepY = system->gridStepY;
  const Rect16 bounds = object->bounds;
  const OutputTransform output = CurrentOutputTransform(port);
  system->origin = OutputTransform_Apply(output, origin);
  system->xUnit = xUnit * output.scale;
  system->yUnit = yUnit * output.scale;
  system->gridStepX = stepX * output.scale;
  system->gridStepY = stepY * output.scale;
  object->bounds = kGridBounds;
  // Works the steps out again from the scaled units, replacing those just set.
  Grid_UpdateSpacing(object);
  DrawWithKindRoutine(object, port);
  // Puts back the saved values instead of computing them anew, so the screen grid returns exactly
  // as it was. A return added between the mapping and this point would leave the object in output
  // coordinates.
  system->origin = origin;
  system->xUnit = xUnit;
  system->yUnit = yUnit;
  system->gridStepX = stepX;
  system->gridStepY = stepY;
  object->bounds = bounds;
}

}  // namespace vgp
