// The intersection point of a path with a sampled curve: its stored crossing index and its solver.

#include "VGPCore/kinds/points/path_intersection_point.h"

#include <algorithm>
#include <cmath>

#include "VGPCore/construction/sketch/construction_order.h"
#include "VGPCore/construction/sketch/kind_defaults.h"
#include "VGPCore/construction/tables/construction_checks.h"
#include "VGPCore/construction/tables/named_rows.h"
#include "VGPCore/kinds/paths/path_intersection_cache.h"
#include "VGPCore/kinds/paths/path_intersections.h"
#include "VGPCore/kinds/paths/path_methods.h"
#include "VGPCore/kinds/points/point_object.h"

namespace vgp {

namespace {

// Places a point on a crossing of two paths. Creation stores the index of the crossing nearest the
// click; each solve looks that index up in the pair's intersection list, refines the two curve
// parameters and evaluates both curves there. Both steps must get the parents in the same order,
// or the index may name another crossing. Evaluating the second path can disturb its sampled
// state, so that state is saved before the search and restored afterwards.
constexpr int32_t kMaxRefinements = 50;
const double kRefinementTolerance = std::pow(10.0, -10.0);

bool IsPlotOrLocus(const GObj* o) {
  return GenusIsA(GenusRow{o->genus}, GenusRow{kFunctionPlotGenus}) ||
         GenusIsA(GenusRow{o->genus}, GenusRow{kPointLocusGenus});
}

bool HasParent(const GObj* object, const GObj* parent) {
  size_t n = 0;
  GObj* const* parents = ParentsOf(object, &n);
  return std::find(parents, parents + n, parent) != parents + n;
}

// The restore runs even when the evaluation failed, and after the point has been written, so the
// result does not depend on the state put back.
bool Evaluate(PathHandle& h, double t, PointD& point) {
  PointD derivative;
  if (!h.ops || !h.ops->pointAndDirection) return false;
  const bool ok = h.ops->pointAndDirection(h.path, t, point, derivative);
  if (h.mode == kHandleRestoreEachTime && h.ops->sampledCurveOps.restore)
    h.ops->sampledCurveOps.restore(h.path, h.saved);
  return ok;
}

bool Solve(GObj* p0, GObj* p1, uint32_t storedIndex, PathHandle& first, PathHandle& second, PointD& at) {
  const IntersectionList* list = GetPathIntersections(p0, p1);
  if (!list || list->count == 0) return false;
  // The list can shrink as the parents move: stored index 5 with 3 crossings left gives entry 2.
  // The empty list is ruled out above, as count - 1 would wrap there. The stored index itself is
  // unchanged, so the point returns to its crossing when the list grows again.
  const int32_t index = static_cast<int32_t>(std::min<uint32_t>(storedIndex, static_cast<uint32_t>(list->count - 1)));
  double t1 = list->entries[index].t1;
  double t2 = list->entries[index].t2;
  IntersectionContext context{&first, &second, kMaxRefinements, kRefinementTolerance};
  if (!RefineIntersection(context, t1, t2)) return false;
  PointD onSecond;
  // The first path supplies the position; the second must merely evaluate successfully at its own
  // parameter.
  return Evaluate(first, t1, at) && Evaluate(second, t2, onSecond);
}

}  // namespace

ListHandle PathIntersection_CreateParams(GObj* first, GObj* second, PointD click) {
  ParameterBlock block;
  const IntersectionList* list = GetPathIntersections(first, second);
  const int32_t nearest = list ? NearestIntersection(*list, click) : -1;
  block.words[0] = nearest < 0 ? 0u : static_cast<uint32_t>(nearest);
  return MakeParameterBlockList(block, 1);
}

void PathIntersection_Solve(GObj* point, GObj* const* parents, size_t count) {
  // Cleared up front so that each early return below leaves the point undefined.
  point->defined = 0;
  if (count < 2 || !parents[0] || !parents[1]) return;
  GObj* p0 = parents[0];
  GObj* p1 = parents[1];
  ParameterBlock block;
  ReadParameterBlock(point, block);
  if (!RectsOverlap(p0->bounds, p1->bounds) || (IsPlotOrLocus(p0) && !SameFormPlots(p0, p1))) return;

  PathHandle first = MakePathHandle(p0);
  PathHandle second = MakePathHandle(p1);
  if (second.ops && second.ops->sampledCurveOps.save) {
    // The mode must be set before Solve, because Evaluate reads it. A second path built directly
    // on the first is restored after each evaluation, any other once at the end.
    second.mode = HasParent(p1, p0) ? kHandleRestoreEachTime : kHandleRestoreAtEnd;
    second.ops->sampledCurveOps.save(p1, second.saved);
  }
  PointD at;
  const bool found = Solve(p0, p1, block.words[0], first, second, at);
  // Comes before the test of found, so a failed search restores the path too.
  if (second.mode == kHandleRestoreAtEnd && second.ops->sampledCurveOps.restore) {
    second.ops->sampledCurveOps.restore(p1, second.saved);
  }
  if (!found) return;
  PointObject* record = AsPoint(point);
  if (!record) return;
  record->x = at.x;
  record->y = at.y;
  point->defined = 1;
  Point_UpdateScreenBounds(point, at);
}

}  // namespace vgp
