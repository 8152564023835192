#pragma once
// The path classes over objects. Points on paths, points at a value, motions,
// animation, loci, path intersections and callouts reach the geometry of a
// path only through the PathMethods record of its class (chosen by the path
// class of its genus row), so one caller serves every kind of path. Each
// record reads the path object through its kind's geometry reader and hands
// the work to the class's geometry functions.

#include <cstdint>

#include "VGPCore/base/rect16.h"
#include "VGPCore/construction/sketch/gobj.h"
#include "VGPCore/construction/tables/genus_table.h"
#include "VGPCore/kinds/paths/path_parameters.h"
#include "VGPCore/kinds/points/intersection_geometry.h"
#include "VGPCore/kinds/polygons/polygon_path.h"

namespace vgp {

// The record transfer of the stream layer; the path classes only pass it on.
struct RecordTransfer;

// The parameter of the path point nearest a given point.
struct PathNearest {
  PointD point;
  double t = 0;
  ParameterBlock block;
};

// What a sampled curve's driver holds while the curve is evaluated at other
// parameters; the meaning of the words belongs to the curve's kind.
struct CurveDriverState {
  double values[2] = {};
  int32_t words[3] = {};
};

// Saving the driver of a sampled curve before evaluations move it, and
// putting it back (with its chain recomputed) afterwards.
struct SampledCurveStateOps {
  void (*save)(const GObj* path, CurveDriverState& state) = nullptr;
  void (*restore)(const GObj* path, const CurveDriverState& state) = nullptr;
};

// What the path-path intersection uses of a class. Slots a class leaves
// empty are null; the first belongs to sampled curves alone.
struct PathIntersectionOps {
  SampledCurveStateOps sampledCurveOps;
  // The point and direction at t; whether t lies on the path.
  bool (*pointAndDirection)(const GObj* path, double t, PointD& point, PointD& direction) = nullptr;
  // The meeting points with a segment.
  void (*intersectSegment)(const GObj* path, const LineRecord& segment, PathHits& hits) = nullptr;
  // The straight pieces of a polygon or a sampled curve, each with its index,
  // and the path's parameter of a local parameter on a piece.
  void (*walkEdges)(const GObj* path, PolygonEdgeVisitor visitor, void* argument) = nullptr;
  double (*edgeToPerimeter)(const GObj* path, int edge, double x) = nullptr;
};

// One path class, slot by slot. A null slot is one the class does not
// supply (yet): callers treat it as "no point there".
struct PathMethods {
  int32_t parameterWords;  // 4-byte words of a point's parameter block: 2 or 4
  // The point at t; false when the path has no point there (the point is then
  // left as it was).
  bool (*pointAt)(const GObj* path, double t, PointD& point);
  // Places a point-on-path object from its parameter block.
  void (*placePoint)(const GObj* path, GObj* point);
  // constrained: keep away from the defining points and inside the rectangle.
  // wantBlock: the caller takes the block (an undefined polygon draws one
  // more number for it).
  RandomPathPoint (*randomPoint)(const GObj* path, bool constrained, const Rect16* rect, bool wantBlock);
  PathNearest (*nearestParameter)(const GObj* path, PointD p);
  PathInterval (*parameterRange)(const GObj* path, const Rect16* rect);
  // A given t outside the range becomes a constrained random one; the range
  // goes to *range when wanted.
  void (*rangeOrRandom)(const GObj* path, double* t, PathInterval* range);
  void (*sample)(const GObj* path, int count, const PathInterval* interval, PathSampleCallback callback, void* user);
  // Moves the parameter block of a point on a path of this class through the
  // record transfer (the object side is a ParameterBlockObject).
  int32_t (*transferParameter)(RecordTransfer& transfer);
  int32_t (*endType)(const GObj* path);
  double (*lengthBetween)(const GObj* path, double t1, double t2);
  ParameterBlock (*encodeParameter)(const GObj* path, double t);
  PathDistance (*intervalBetween)(const GObj* path, double t1, double t2);
  double (*nearestNormalized)(const GObj* path, PointD p, PointD& onPath);
  // A null u answers the normalised domain as the point (low, high), status 0.
  NormalizedPoint (*pointAtNormalized)(const GObj* path, const double* u);
  const PathIntersectionOps* (*intersectionOps)(const GObj* path);
};

// Sampled curves bring their path operations with their kind; until they are
// installed the class has only the shared defaults.
void SetSampledCurveMethods(const PathMethods* methods);

// The record of a class 0..7; null for kNone and values outside the table.
const PathMethods* PathMethodsOfClass(PathClass pathClass);
// The path class of a genus row; kNone for a row outside the table.
PathClass PathClassOfGenus(int32_t genus);
// The record of an object's genus; null when the object is no path.
const PathMethods* PathMethodsOf(const GObj* path);

// The current sketch's visible rectangle, where random points are kept; the
// empty rectangle without a current sketch.
Rect16 CurrentVisibleRect();

// The callout anchor of a path (the kind-table anchor slot of path kinds):
// a point of the path inside the visible rectangle, else the rectangle's
// centre. Answers 1.
int Path_AnchorPoint(const GObj* path, int32_t k, SketchPoint& out);

// --- parameter blocks in the list arena ----------------------------------------------
// The block of an object (a missing or short list reads as zeros beyond what
// it holds); false when it has none.
bool ReadParameterBlock(const GObj* object, ParameterBlock& block);
// The same, from a list that no object holds yet (or any more).
bool ReadParameterBlockList(ListHandle list, ParameterBlock& block);
// Writes the first words of the block into the object's list, making the
// list when it has none; false when memory is short.
bool WriteParameterBlock(GObj* object, const ParameterBlock& block, int32_t words);
// A new list holding the words of the block, for a point being built; 0 when
// memory is short.
ListHandle MakeParameterBlockList(const ParameterBlock& block, int32_t words);

}  // namespace vgp
