// Finding, ordering and refining the intersections of a simple or plotted path with a sampled curve.

#include "VGPCore/kinds/paths/path_intersections.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "VGPCore/construction/sketch/construction_order.h"
#include "VGPCore/construction/tables/construction_checks.h"
#include "VGPCore/construction/tables/named_rows.h"
#include "VGPCore/kinds/paths/sampled_curve_view.h"
#include "VGPCore/kinds/points/intersection_geometry.h"

namespace vgp {

namespace {

// Finds where two paths cross and keeps each crossing as a point with a parameter on either path.
// ComputePathIntersections makes a handle for each path, sends the second path's pieces through
// MeetPiece to be met with the first, and sorts the result; two plots of the same form go to
// SampledCurves_Intersect instead. That walk needs the pair in the order Intersection_OrderPair
// gives. RefineIntersection works apart from the list, improving a pair of starting parameters
// through Evaluate and Solve2x2.
bool IsA(const GObj* object, int32_t genus) { return object && GenusIsA(GenusRow{object->genus}, GenusRow{genus}); }

bool IsPlotOrLocus(const GObj* o) { return IsA(o, kFunctionPlotGenus) || IsA(o, kPointLocusGenus); }

bool IsPlottedOrSimplePath(const GObj* o) { return IsA(o, kPlottedPathGenus) || IsA(o, kSimplePathGenus); }

// A negative piece means t is already a parameter of the whole path, so it passes through
// unchanged.
double PathParameter(const PathHandle& h, int32_t piece, double t) {
  if (piece < 0 || !h.ops || !h.ops->edgeToPerimeter) return t;
  return h.ops->edgeToPerimeter(h.path, piece, t);
}

// A crossing this close to a piece's end lies on the sample the piece shares
// with its neighbour.
constexpr double kPieceEndTolerance = 1e-9;

// A crossing found at a sample, kept so that the neighbouring piece, which
// finds the same crossing at its other end, does not add it again.
struct SampleCrossing {
  PointD sample;
  double t;
};

// The pieces of the second path, each met with the first path.
struct PieceWalk {
  const PathHandle* first;
  const PathHandle* second;
  IntersectionList* list;
  std::vector<SampleCrossing> atSamples;

  // False when the crossing lies on a sample where a piece already found it.
  bool FirstAtSample(const PathHit& hit, PointD from, PointD to) {
    // A crossing exactly on a sample is found twice, say at segmentT 1 on one piece and 0 on the
    // next. Both reports name the same sample, so the second is dropped.
    const bool atStart = hit.segmentT <= kPieceEndTolerance;
    const bool atEnd = hit.segmentT >= 1 - kPieceEndTolerance;
    if (!atStart && !atEnd) return true;
    const PointD sample = atStart ? from : to;
    for (const SampleCrossing& c : atSamples) {
      // Neighbouring pieces share the sample itself, so its coordinates are compared exactly. The
      // first path's parameter is compared as well, so that a path passing twice through one
      // sample keeps both crossings.
      if (c.sample.x == sample.x && c.sample.y == sample.y && std::fabs(c.t - hit.pathT) <= kPieceEndTolerance) {
        return false;
      }
    }
    atSamples.push_back({sample, hit.pathT});
    return true;
  }
};

void MeetPiece(void* argument, PointD from, double, PointD to, double, int piece) {
  auto& walk = *static_cast<PieceWalk*>(argument);
  PathHits hits;
  walk.first->ops->intersectSegment(walk.first->path, MakeLineRecord(from, to), hits);
  for (int k = 0; k < hits.count; ++k) {
    if (!walk.FirstAtSample(hits.hits[k], from, to)) continue;
    // The first path gets piece -1 because pathT already belongs to the whole path; segmentT runs
    // along one piece and needs the piece number to be converted.
    Intersection_Add(hits.hits[k].point, *walk.first, -1, hits.hits[k].pathT, *walk.second, piece,
                     hits.hits[k].segmentT, *walk.list);
  }
}

bool IsClosedPath(const GObj* path) {
  const PathMethods* methods = PathMethodsOf(path);
  return methods && methods->endType && methods->endType(path) == kPathEndClosed;
}

// One evaluation of a handle's path; a handle that restores its driver after
// every evaluation does so here.
bool Evaluate(PathHandle& h, double t, PointD& point, PointD& derivative) {
  if (!h.ops || !h.ops->pointAndDirection) return false;
  const bool ok = h.ops->pointAndDirection(h.path, t, point, derivative);
  // The restore also runs after a failed evaluation, so the driver is put back either way.
  if (h.mode == kHandleRestoreEachTime && h.ops->sampledCurveOps.restore)
    h.ops->sampledCurveOps.restore(h.path, h.saved);
  return ok;
}

}  // namespace

// A path's own operations win; the sampled-curve ones are used only when it has none and can be
// read as a sampled curve. Otherwise ops stays null, which callers must test.
PathHandle MakePathHandle(const GObj* path) {
  PathHandle h;
  h.path = path;
  const PathMethods* methods = PathMethodsOf(path);
  h.ops = methods && methods->intersectionOps ? methods->intersectionOps(path) : nullptr;
  SampledCurveView view;
  if (!h.ops && ReadSampledCurve(path, view)) h.ops = SampledCurve_IntersectionOps();
  return h;
}

void Intersection_Add(PointD point, const PathHandle& first, int32_t firstPiece, double t1, const PathHandle& second,
                      int32_t secondPiece, double t2, IntersectionList& list) {
  // Crossings beyond the capacity are dropped without a signal, in the order found and before any
  // sorting.
  if (list.count >= kIntersectionCapacity) return;
  list.entries[list.count++] = {PathParameter(first, firstPiece, t1), PathParameter(second, secondPiece, t2), point.x,
                                point.y};
}

// Both plots must have the same object as their second parent and the same form, and that form
// must be 0 or 1.
bool SameFormPlots(const GObj* a, const GObj* b) {
  if (!IsA(a, kFunctionPlotGenus) || !IsA(b, kFunctionPlotGenus)) return false;
  size_t countA = 0;
  size_t countB = 0;
  GObj* const* parentsA = ParentsOf(a, &countA);
  GObj* const* parentsB = ParentsOf(b, &countB);
  if (countA < 2 || countB < 2 || parentsA[1] != parentsB[1]) return false;
  SampledCurveView va;
  SampledCurveView vb;
  if (!ReadSampledCurve(a, va) || !ReadSampledCurve(b, vb)) return false;
  return va.plotForm == vb.plotForm && (va.plotForm == 0 || va.plotForm == 1);
}

bool Intersection_OrderPair(const GObj*& first, const GObj*& second) {
  // One swap is tried and the test repeated. A line and a plot given as (plot, line) come back as
  // (line, plot). On a false answer the two pointers may be left swapped.
  if (!IsPlottedOrSimplePath(first) || !IsPlotOrLocus(second)) std::swap(first, second);
  if (!IsPlottedOrSimplePath(first) || !IsPlotOrLocus(second)) return false;
  return !IsPlotOrLocus(first) || SameFormPlots(first, second);
}

void ComputePathIntersections(const GObj* first, const GObj* second, IntersectionList& list) {
  list.count = 0;
  PathHandle a = MakePathHandle(first);
  PathHandle b = MakePathHandle(second);
  const bool aMeetsSegments = a.ops && a.ops->intersectSegment;
  const bool bMeetsSegments = b.ops && b.ops->intersectSegment;
  // When only the second path can meet segments, neither branch applies and the list stays empty;
  // the pair must be ordered beforehand.
  if (!aMeetsSegments && !bMeetsSegments) {
    SampledCurveView va;
    SampledCurveView vb;
    if (SameFormPlots(first, second) && ReadSampledCurve(first, va) && ReadSampledCurve(second, vb)) {
      SampledCurves_Intersect(va, vb, list);
    }
  } else if (aMeetsSegments && b.ops && b.ops->walkEdges) {
    PieceWalk walk{&a, &b, &list, {}};
    b.ops->walkEdges(second, &MeetPiece, &walk);
  }
  // On a closed path the parameter depends on where the loop starts, so its crossings are ordered
  // along the second path instead. Equal parameters keep the order in which they were found.
  const bool alongSecond = IsClosedPath(first);
  std::stable_sort(list.entries, list.entries + list.count,
                   [alongSecond](const auto& x, const auto& y) { return alongSecond ? x.t2 < y.t2 : x.t1 < y.t1; });
}

// Solves m x = r by eliminating around the largest entry. For rows (1, 2) and (4, 2) with r = (5,
// 8) the pivot is 4 and the factor 0.25, leaving 1.5 x1 = 3, so x1 = 2 and x0 = (8 - 4) / 4 = 1. A
// zero pivot or remainder means there is no single solution, and x is left unwritten.
bool Solve2x2(const double m[2][2], const double r[2], double x[2]) {
  // Full pivoting: m00, m10, m01, m11 in turn; a later entry wins only when
  // strictly larger.
  int pivotRow = 0;
  int pivotColumn = 0;
  const int order[4][2] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
  for (const auto& rc : order) {
    if (std::fabs(m[rc[0]][rc[1]]) > std::fabs(m[pivotRow][pivotColumn])) {
      pivotRow = rc[0];
      pivotColumn = rc[1];
    }
  }
  const double pivot = m[pivotRow][pivotColumn];
  if (pivot == 0) return false;
  const int otherRow = 1 - pivotRow;
  const int otherColumn = 1 - pivotColumn;
  const double factor = m[otherRow][pivotColumn] / pivot;
  const double remaining = m[otherRow][otherColumn] - factor * m[pivotRow][otherColumn];
  if (remaining == 0) return false;
  const double rest = r[otherRow] - factor * r[pivotRow];
  x[otherColumn] = rest / remaining;
  x[pivotColumn] = (r[pivotRow] - m[pivotRow][otherColumn] * x[otherColumn]) / pivot;
  return true;
}

// Newton's method on both parameters at once: each round treats the paths as straight along their
// derivatives and steps to where those lines meet. For (t1, 0) and (3, t2) from t1 = 0, t2 = 2 the
// gap is (3, 2), the step (3, -2), and the second round finds no gap. Parallel directions make the
// system unsolvable and end it with false.
bool RefineIntersection(IntersectionContext& context, double& t1, double& t2) {
  for (int32_t step = 0; step < context.maxIterations; ++step) {
    PointD p1;
    PointD d1;
    PointD p2;
    PointD d2;
    if (!Evaluate(*context.first, t1, p1, d1) || !Evaluate(*context.second, t2, p2, d2)) return false;
    const double gx = p2.x - p1.x;
    const double gy = p2.y - p1.y;
    // D1 dt1 - D2 dt2 = g
    const double m[2][2] = {{d1.x, -d2.x}, {d1.y, -d2.y}};
    const double r[2] = {gx, gy};
    double dt[2];
    if (!Solve2x2(m, r, dt)) return false;
    t1 += dt[0];
    t2 += dt[1];
    // The gap was measured before this round's step, so the parameters returned are one step
    // beyond the ones tested. That also means t1 and t2 have usually moved when the answer is
    // false; callers needing the start values must keep them.
    if (std::max(std::fabs(gx), std::fabs(gy)) <= context.tolerance) return true;
  }
  return false;
}

// Compares squared distances, which order the same way without a square root. On a tie the earlier
// entry wins, and an empty list gives -1.
int32_t NearestIntersection(const IntersectionList& list, PointD point) {
  int32_t best = -1;
  double bestDistance = 0;
  for (int32_t i = 0; i < list.count; ++i) {
    const double dx = list.entries[i].x - point.x;
    const double dy = list.entries[i].y - point.y;
    const double d = dx * dx + dy * dy;
    if (best < 0 || d < bestDistance) {
      best = i;
      bestDistance = d;
    }
  }
  return best;
}

}  // namespace vgp
