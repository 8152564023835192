// Solvers of midpoints, points on paths, copies, points at a value and unit points.

#include "VGPCore/kinds/points/point_solvers.h"

#include <cmath>

#include "VGPCore/base/pointer_list_arena.h"
#include "VGPCore/construction/sketch/kind_defaults.h"
#include "VGPCore/kinds/coordinates/axis_object.h"
#include "VGPCore/kinds/paths/path_methods.h"
#include "VGPCore/kinds/paths/path_object_geometry.h"
#include "VGPCore/kinds/points/point_object.h"
#include "VGPCore/kinds/points/point_rows.h"

namespace vgp {

namespace {

ObjectValueReader g_valueReader = nullptr;

void Place(GObj* point, PointD at) {
  PointObject* record = AsPoint(point);
  record->x = at.x;
  record->y = at.y;
  Point_UpdateScreenBounds(point, at);
}

void Finish(GObj* point, bool found, PointD at) {
  point->defined = found ? 1 : 0;
  if (found) Place(point, at);
}

const GObj* FirstParentOf(const GObj* object) { return static_cast<const GObj*>(PointerList_At(object->parents, 0)); }

double BlockDouble(const GObj* point) {
  ParameterBlock block;
  ReadParameterBlock(point, block);
  return ParameterBlock_Double(block, 0);
}

const GObj* DefinedPoint(const GObj* object) { return AsPoint(object) && object->defined ? object : nullptr; }

// The place of a unit point at distance d in its frame.
PointD AtDistance(const UnitPointFrame& frame, double d) {
  return frame.alongHorizontal ? PointD{frame.origin.x + d, frame.origin.y}
                               : PointD{frame.origin.x, frame.origin.y - d};
}

// The value and the path of a point at a value; false when the value is not
// a real number (or its parent undefined), with the path still given when
// there is one.
bool ValueAndPath(const GObj* point, GObj* const* parents, size_t count, double& value, const GObj*& path) {
  path = nullptr;
  if (point->constraint == kPointAtValueRow) {
    if (count < 2) return false;
    path = parents[1];
    return parents[0]->defined && ReadObjectValue(parents[0], value) && std::isfinite(value);
  }
  if (count < 1) return false;
  path = parents[0];
  value = BlockDouble(point);
  return std::isfinite(value);
}

}  // namespace

bool UnitPoint_Frame(const GObj* point, UnitPointFrame& frame) {
  const GObj* first = FirstParentOf(point);
  switch (point->constraint) {
    case kUnitPointXRow:
    case kUnitPointYRow:
      if (!DefinedPoint(first)) return false;
      frame.origin = PointPosition(first);
      frame.alongHorizontal = point->constraint == kUnitPointXRow;
      return true;
    case kUnitPointTiedRow:
    case kUnitPointTiedFreeRow: {
      // Beside a first unit point U: to the right of the origin when U is
      // above it, above the origin when U is to its right.
      const GObj* origin = first ? FirstParentOf(first) : nullptr;
      if (!DefinedPoint(first) || !DefinedPoint(origin)) return false;
      frame.origin = PointPosition(origin);
      frame.alongHorizontal = first->constraint == kUnitPointYRow;
      return true;
    }
    case kUnitPointAxisRow:
    case kUnitPointAxisFreeRow: {
      // Across from the x axis: above the origin of a horizontal axis, to
      // the right of a vertical one's.
      const AxisObject* axis = AxisOf(first);
      if (!axis || !first->defined) return false;
      frame.origin = axis->origin;
      frame.alongHorizontal = axis->horizontal == 0;
      return true;
    }
    default:
      return false;
  }
}

void SetObjectValueReader(ObjectValueReader reader) { g_valueReader = reader; }

bool ReadObjectValue(const GObj* object, double& value) { return g_valueReader && g_valueReader(object, value); }

void Point_SolveMidpoint(GObj* point, GObj* const* parents, size_t count) {
  // A segment's record is read in place; a straight arc's is made.
  if (const LineRecord* in = count >= 1 ? StraightLineRecordOf(parents[0]) : nullptr) {
    Finish(point, true, {(in->p0.x + in->p1.x) / 2, (in->p0.y + in->p1.y) / 2});
    return;
  }
  LineRecord line;
  const bool found = count >= 1 && GetLineRecord(parents[0], &line, nullptr, nullptr);
  Finish(point, found, {(line.p0.x + line.p1.x) / 2, (line.p0.y + line.p1.y) / 2});
}

void Point_SolveOnPath(GObj* point, GObj* const* parents, size_t count) {
  const PathMethods* methods = count >= 1 ? PathMethodsOf(parents[0]) : nullptr;
  if (!methods || !methods->placePoint) {
    point->defined = 0;
    return;
  }
  point->defined = 1;
  methods->placePoint(parents[0], point);
  if (point->defined) Point_UpdateScreenBounds(point, PointPosition(point));
}

void Point_SolveCopy(GObj* point, GObj* const* parents, size_t count) {
  const GObj* source = count >= 1 ? parents[0] : nullptr;
  if (!AsPoint(source)) {
    point->defined = 0;
    return;
  }
  Finish(point, source->defined == 1, PointPosition(source));
}

void Point_SolveAtValue(GObj* point, GObj* const* parents, size_t count) {
  double value = 0;
  const GObj* path = nullptr;
  const PathMethods* methods = nullptr;
  if (!ValueAndPath(point, parents, count, value, path) || !(methods = PathMethodsOf(path)) ||
      !methods->pointAtNormalized) {
    point->defined = 0;
    return;
  }
  const NormalizedPoint at = methods->pointAtNormalized(path, &value);
  Finish(point, at.status == kNormalizedDone, at.point);
}

void UnitPoint_SolveFree(GObj* point, GObj* const*, size_t) {
  UnitPointFrame frame;
  const bool found = UnitPoint_Frame(point, frame);
  Finish(point, found, AtDistance(frame, BlockDouble(point)));
}

void UnitPoint_SolveTied(GObj* point, GObj* const*, size_t) {
  UnitPointFrame frame;
  if (!UnitPoint_Frame(point, frame)) {
    point->defined = 0;
    return;
  }
  double d = BlockDouble(point);
  if (point->constraint == kUnitPointTiedRow) {
    // As far from the origin as the first unit point is along its own
    // direction.
    const PointD first = PointPosition(FirstParentOf(point));
    d = frame.alongHorizontal ? frame.origin.y - first.y : first.x - frame.origin.x;
  } else if (point->constraint == kUnitPointAxisRow) {
    d = AxisOf(FirstParentOf(point))->scale;  // the frame was found, so the parent is an axis
  }
  Finish(point, true, AtDistance(frame, d));
}

int32_t PointAtValue_InRange(const GObj* point) {
  size_t count = 0;
  GObj* const* parents = reinterpret_cast<GObj* const*>(PointerList_Items(point->parents, &count));
  double value = 0;
  const GObj* path = nullptr;
  if (!ValueAndPath(point, parents, count, value, path)) return kReasonValueNotReal;
  const PathMethods* methods = PathMethodsOf(path);
  if (!methods || !methods->pointAtNormalized) return kReasonPathNotContinuous;
  return methods->pointAtNormalized(path, &value).status == kNormalizedOutOfDomain ? kReasonValueOutOfRange
                                                                                   : kReasonPathNotContinuous;
}

}  // namespace vgp
