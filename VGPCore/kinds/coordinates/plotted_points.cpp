// Solving points plotted by coordinates, and snapping free points to the grid.

#include "VGPCore/kinds/coordinates/plotted_points.h"

#include <cmath>

#include "VGPCore/base/number_utils.h"
#include "VGPCore/construction/graph/marks.h"
#include "VGPCore/construction/sketch/kind_defaults.h"
#include "VGPCore/construction/sketch/sketch.h"
#include "VGPCore/construction/tables/construction_checks.h"
#include "VGPCore/construction/tables/named_rows.h"
#include "VGPCore/kinds/coordinates/coordinate_system.h"
#include "VGPCore/kinds/paths/path_methods.h"
#include "VGPCore/kinds/points/point_object.h"
#include "VGPCore/kinds/points/point_rows.h"
#include "VGPCore/kinds/records/parent_values.h"

namespace vgp {

namespace {

// A snap never moves a point farther than this in either direction.
constexpr double kSnapReach = 100;

// Which of the two numbers of a row come from value parents: bit 0 the
// first (u), bit 1 the second (v), for rows 77..80 and again 81..84.
constexpr unsigned kValueSources[4] = {0, 2, 1, 3};

// The value of a value parent, or false when it is undefined or infinite.
bool ParentNumber(const GObj* parent, double& value) {
  return parent && parent->defined && ReadParentValue(parent, value) && std::isfinite(value);
}

}  // namespace

void Point_SolvePlotted(GObj* point, GObj* const* parents, size_t count) {
  const int32_t row = point->constraint;
  const CoordinateSystemObject* system = count >= 1 ? CoordinateSystemOf(parents[count - 1]) : nullptr;
  if (!AsPoint(point) || row < kFirstPlottedRow || row > kLastPlottedRow || !system || !parents[count - 1]->defined) {
    point->defined = 0;
    return;
  }
  const unsigned fromValues = kValueSources[(row - kFirstPlottedRow) % 4];
  ParameterBlock block;
  ReadParameterBlock(point, block);
  double numbers[2] = {0, 0};
  size_t nextParent = 0, nextBlock = 0;
  for (int i = 0; i < 2; ++i) {
    if (fromValues & (1u << i)) {
      if (nextParent + 1 >= count || !ParentNumber(parents[nextParent++], numbers[i])) {
        point->defined = 0;
        return;
      }
    } else {
      numbers[i] = ParameterBlock_Double(block, nextBlock++);
    }
  }
  double u = numbers[0], v = numbers[1];
  PointD at;
  if (row < kFirstPolarPlottedRow) {
    at = {system->origin.x + u * system->xUnit, system->origin.y - v * system->yUnit};
  } else {
    if (fromValues & 2u) v = AngleToRadians(CurrentTransformUnits().angleUnit, v);
    at = {system->origin.x + std::cos(v) * u * system->xUnit, system->origin.y - std::sin(v) * u * system->yUnit};
  }
  if (!std::isfinite(at.x) || !std::isfinite(at.y)) {
    point->defined = 0;
    return;
  }
  PointObject* record = AsPoint(point);
  record->x = at.x;
  record->y = at.y;
  point->defined = 1;
  Point_UpdateScreenBounds(point, at);
}

bool NearestMarkedGridNode(const Sketch* sketch, PointD from, PointD& node) {
  if (!sketch) return false;
  const MarkEntry& mark = sketch->marks[kMarkCoordinateSystem];
  if (mark.state != kMarkPresent || !mark.object || !mark.object->defined) return false;
  node = from;
  return Grid_Snap(mark.object, node);
}

bool Point_SnapToGrid(GObj* point) {
  PointObject* record = AsPoint(point);
  const Sketch* sketch = CurrentSketch();
  if (!record || !sketch || point->constraint != kFreeRow ||
      GenusIsA(GenusRow{point->genus}, GenusRow{kUnitPointGenus})) {
    return false;
  }
  const PointD from{record->x, record->y};
  PointD to;
  if (!NearestMarkedGridNode(sketch, from, to)) return false;
  if (!(std::fabs(to.x - from.x) < kSnapReach && std::fabs(to.y - from.y) < kSnapReach)) return false;
  record->x = to.x;
  record->y = to.y;
  Point_RefreshBounds(point);
  return true;
}

}  // namespace vgp
