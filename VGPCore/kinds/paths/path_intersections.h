#pragma once
// All the meeting points of a simple path (a straight object, circle or arc)
// with a sampled curve (a function plot or locus of a point), or of two plots
// of the same form in one coordinate system: found at once, sorted along a
// path, and refined by Newton steps on both paths. Every class is reached
// through its PathIntersectionOps, so this code serves them all.

#include <cstdint>

#include "VGPCore/base/geometry_utils.h"
#include "VGPCore/construction/sketch/gobj.h"
#include "VGPCore/kinds/paths/path_methods.h"

namespace vgp {

inline constexpr int32_t kIntersectionCapacity = 1024;

struct IntersectionEntry {
  double t1;  // on the first path
  double t2;  // on the second path
  double x;   // sketch coordinates
  double y;
};

// Entries beyond the capacity are dropped.
struct IntersectionList {
  IntersectionEntry entries[kIntersectionCapacity];
  int32_t count = 0;
};

// What the evaluations do with a sampled curve's driver: nothing, save it
// before and restore it after the whole computation, or restore it after
// every evaluation.
enum PathHandleMode : int32_t {
  kHandleNothing = 0,
  kHandleRestoreAtEnd = 1,
  kHandleRestoreEachTime = 2,
};

struct PathHandle {
  const GObj* path = nullptr;
  const PathIntersectionOps* ops = nullptr;
  int32_t mode = kHandleNothing;
  CurveDriverState saved;
};

// The handle of a path in mode 0; null ops when the object is no path.
PathHandle MakePathHandle(const GObj* path);

// Appends an entry unless the list is full; a piece index of 0 or more turns
// that path's local parameter into its path parameter.
void Intersection_Add(PointD point, const PathHandle& first, int32_t firstPiece, double t1, const PathHandle& second,
                      int32_t secondPiece, double t2, IntersectionList& list);

// Both are function plots in the same coordinate system whose functions are
// of the same form, y of x or x of y.
bool SameFormPlots(const GObj* a, const GObj* b);

// Puts a pair in the order of computation and caching (a simple or plotted
// path first, a plot or locus second); false when the pair cannot be
// intersected here.
bool Intersection_OrderPair(const GObj*& first, const GObj*& second);

// All intersections of the two paths, sorted along the first path, or along
// the second when the first is closed.
void ComputePathIntersections(const GObj* first, const GObj* second, IntersectionList& list);

// The 2 x 2 system m x = r by full pivoting; false when it is singular.
bool Solve2x2(const double m[2][2], const double r[2], double x[2]);

struct IntersectionContext {
  PathHandle* first;
  PathHandle* second;
  int32_t maxIterations = 50;
  double tolerance = 1e-10;
};

// Newton steps on both paths from (t1, t2) until the points agree within the
// tolerance; false when an evaluation fails, the system is singular, or the
// steps run out.
bool RefineIntersection(IntersectionContext& context, double& t1, double& t2);

// The index of the entry nearest the point (the first of equals); -1 for an
// empty list.
int32_t NearestIntersection(const IntersectionList& list, PointD point);

}  // namespace vgp
