// Point records: setting a point's position, its parameter on a path, and its style sizes and bounds.

#include "VGPCore/kinds/points/point_object.h"

#include <algorithm>

#include "VGPCore/construction/sketch/construction_order.h"
#include "VGPCore/construction/sketch/kind_defaults.h"
#include "VGPCore/construction/sketch/sketch_services.h"
#include "VGPCore/construction/tables/construction_table.h"
#include "VGPCore/kinds/paths/path_methods.h"
#include "VGPCore/kinds/points/point_rows.h"

namespace vgp {

namespace {

// Changes a point's position while keeping its stored parameter, flag and bounds in step. New
// coordinates are written first; a point on a path or a unit point is then projected back onto its
// path or direction, and the resulting parameter goes into its block. Bounds are refreshed last,
// from the corrected position. Style sizes come from a replaceable source shared by all points,
// with built-in defaults.
StyleSizeSource g_styleSizes;

constexpr int32_t kLargestPointSizeCode = 3;
constexpr double kDefaultPenWidth = 1;

// Codes outside 0 to 3 are clamped: -1 gives radius 2, and 7 gives radius 5.
PointStyleSize DefaultPointSize(int32_t pointStyle) {
  const int32_t code = std::clamp(pointStyle, 0, kLargestPointSizeCode);
  return {2.0 + code, kDefaultPenWidth};
}

// The widest default point reaches its radius and half its pen.
double DefaultLargestExtent() { return DefaultPointSize(kLargestPointSizeCode).radius + kDefaultPenWidth; }

void SetCoordinates(GObj* point, PointD p) {
  PointObject* record = AsPoint(point);
  record->x = p.x;
  record->y = p.y;
}

GObj* FirstParent(const GObj* object) { return static_cast<GObj*>(PointerList_At(object->parents, 0)); }

// An unknown row counts as having no free parameter.
bool HasFreeParameter(const GObj* point) {
  const ConstraintRecord* row = ConstraintRecordAt(ConstraintRow{point->constraint});
  return row && (row->flags & constraint_flag::kFreeParameter);
}

// Moves a point on a path to the path's point nearest it and stores that
// place in its block.
void ProjectOntoPath(GObj* point, const GObj* path) {
  const PathMethods* methods = PathMethodsOf(path);
  if (!methods || !methods->nearestParameter) {
    point->defined = 0;
    return;
  }
  const PathNearest nearest = methods->nearestParameter(path, PointPosition(point));
  SetCoordinates(point, nearest.point);
  // The coordinates have already moved onto the path; if the block cannot be written, the point
  // becomes undefined rather than keep a parameter that disagrees with them.
  if (!WriteParameterBlock(point, nearest.block, methods->parameterWords)) point->defined = 0;
}

// A unit point's distance from the origin along its direction, at least 0.1;
// the point is put exactly on the direction at that distance.
void UnitPointDistanceFromPosition(GObj* point) {
  UnitPointFrame frame;
  if (!UnitPoint_Frame(point, frame)) {
    point->defined = 0;
    return;
  }
  const PointD p = PointPosition(point);
  double distance;
  if (frame.alongHorizontal) {
    // A point left of the origin also gets the minimum: origin x 100 and point x 90 give distance
    // 0.1 and x 100.1.
    distance = std::max(p.x - frame.origin.x, kUnitPointMinimumDistance);
    SetCoordinates(point, {frame.origin.x + distance, frame.origin.y});
  } else {
    // Screen y grows downwards, so the subtraction is reversed: origin y 200 and point y 150 give
    // distance 50.
    distance = std::max(frame.origin.y - p.y, kUnitPointMinimumDistance);
    SetCoordinates(point, {frame.origin.x, frame.origin.y - distance});
  }
  // The distance is one double, which fills two words of the block.
  if (!WriteParameterBlock(point, MakeSingleParameterBlock(distance), 2)) point->defined = 0;
}

}  // namespace

// Either function may be left null; each falls back to its default separately.
void SetStyleSizeSource(const StyleSizeSource& source) { g_styleSizes = source; }

PointStyleSize PointStyleSizeOf(int32_t pointStyle) {
  return g_styleSizes.pointSize ? g_styleSizes.pointSize(pointStyle) : DefaultPointSize(pointStyle);
}

double LargestStyleExtent() {
  // The default is radius 5 plus pen width 1, thus 6.
  return g_styleSizes.largestExtent ? g_styleSizes.largestExtent() : DefaultLargestExtent();
}

void Point_SetPosition(GObj* point, double x, double y, int32_t defined, const double* parameter, bool relabel) {
  if (!AsPoint(point)) return;
  SetCoordinates(point, {x, y});
  point->defined = defined;
  if (point->constraint == kPointOnPathRow) {
    const GObj* path = FirstParent(point);
    const PathMethods* methods = PathMethodsOf(path);
    if (!path || !path->defined || !methods) {
      point->defined = 0;
    } else if (parameter) {
      // With a parameter given, x and y are kept without projection, so the caller must pass the
      // path's point at that parameter.
      if (!methods->encodeParameter ||
          !WriteParameterBlock(point, methods->encodeParameter(path, *parameter), methods->parameterWords)) {
        point->defined = 0;
      }
    } else if (point->defined) {
      ProjectOntoPath(point, path);
    }
  } else if (HasFreeParameter(point)) {
    Point_ParameterFromPosition(point);
  }
  // An undefined point keeps its former bounds and label place.
  if (!point->defined) return;
  Point_RefreshBounds(point);
  if (relabel && point->label.shown) SketchServicesInUse().RepositionLabel(point);
}

// May move the point as well as store its parameter, and may leave it undefined, so callers must
// test the flag afterwards. Without a first parent nothing changes.
void Point_ParameterFromPosition(GObj* point) {
  const GObj* first = FirstParent(point);
  if (!AsPoint(point) || !first) return;
  if (!first->defined) {
    point->defined = 0;
    return;
  }
  if (point->constraint == kPointOnPathRow) {
    ProjectOntoPath(point, first);
  } else if (IsUnitPointWithDistance(point->constraint)) {
    UnitPointDistanceFromPosition(point);
  }
}

GObj* Point_SoleSegmentPartner(const GObj* point) {
  if (!AsPoint(point) || point->constraint != kFreeRow) return nullptr;
  size_t count = 0;
  GObj* const* children = ChildrenOf(point, &count);
  GObj* partner = nullptr;
  for (size_t i = 0; i < count; ++i) {
    const GObj* child = children[i];
    // Hidden or undefined children do not count, so hiding one of two segments can leave a sole
    // partner.
    if (!IsDefinedAndShown(child) || !IsStraightThroughTwoPointsRow(child->constraint)) continue;
    size_t n = 0;
    GObj* const* ends = ParentsOf(child, &n);
    if (n != 2) continue;
    GObj* other = ends[0] == point ? ends[1] : ends[0];
    // Several straight objects to the same partner are accepted: A with two segments to B answers
    // B, while segments to B and C answer null.
    if (partner && partner != other) return nullptr;
    partner = other;
  }
  return partner;
}

void Point_TakeMappedPosition(GObj* point, PointD mapped) {
  if (!AsPoint(point)) return;
  SetCoordinates(point, mapped);
  // A transform can carry a point off its path, so it is projected back before the bounds are
  // taken.
  if (HasFreeParameter(point)) Point_ParameterFromPosition(point);
  if (point->defined) Point_RefreshBounds(point);
}

void Point_RefreshBounds(GObj* point) { Point_UpdateScreenBounds(point, PointPosition(point)); }

}  // namespace vgp
