#pragma once
// Path class 4: the perimeter of a polygon, parametrised by the fraction of the
// perimeter length from vertex 0 along the vertex order. A point on a polygon
// stores its edge and the fraction along that edge, so that it stays on its
// edge when other edges change length.
//
// A polygon whose vertices all coincide has no perimeter to measure fractions
// of: every operation that would divide by the perimeter reports such a point
// invalid instead of handing out NaN coordinates.

#include <cstdint>
#include <span>

#include "VGPCore/base/rect16.h"
#include "VGPCore/kinds/paths/path_parameters.h"

namespace vgp {

struct PolygonEdge {
  double length = 0;
  double endFraction = 0;  // the share of the perimeter reached at the edge's end
};

// The polygon's length cache: one record per edge, owned by the polygon, kept
// until the polygon's recompute count moves past the stamp.
struct PolygonEdgeCache {
  PolygonEdge* edges = nullptr;
  double perimeter = 0;
  int32_t stamp = 0;
};

struct PolygonPathGeometry {
  std::span<const PointD> vertices;
  PolygonEdgeCache* cache = nullptr;
  int32_t recomputeCount = 0;
  bool defined = true;
  Rect16 bounds;
};

// Brings the edge table up to date when its stamp differs from the recompute
// count. Every operation below does this first.
void PolygonPath_UpdateLengths(const PolygonPathGeometry& path);

// Whether the perimeter can carry fractions (positive and finite).
bool PolygonPath_HasPerimeter(const PolygonPathGeometry& path);

// The point at perimeter fraction t and the direction of its edge per unit of
// t. Invalid (vertex 0 is written) for a polygon without perimeter.
bool PolygonPath_PointAtFraction(const PolygonPathGeometry& path, double t, PointD& point, PointD* direction);

// The point from a stored block {fraction along edge e, e}; invalid for an
// edge index the polygon does not have and for a polygon without perimeter.
bool PolygonPath_PlacePoint(const PolygonPathGeometry& path, const ParameterBlock& block, PointD& point);

// The edge that holds t and the fraction along it; {0.79, 1} for an undefined
// polygon.
ParameterBlock PolygonPath_EncodeParameter(const PolygonPathGeometry& path, double t);

struct PolygonNearest {
  PointD point;
  double t = 0;
  ParameterBlock block;
};
// The foot on the nearest edge (the earlier edge on a tie); when every edge
// has length 0: vertex 0 on edge 0 at fraction 0.333, t = 0.
PolygonNearest PolygonPath_NearestParameter(const PolygonPathGeometry& path, PointD p);

// m points over [0, 1] that include every vertex exactly.
void PolygonPath_Sample(const PolygonPathGeometry& path, int m, PathSampleCallback callback, void* user);

double PolygonPath_LengthBetween(const PolygonPathGeometry& path, double t1, double t2);
// The shorter way round the perimeter.
PathDistance PolygonPath_IntervalBetween(const PolygonPathGeometry& path, double t1, double t2);
// The wrapping default: status 1 for a polygon without perimeter.
NormalizedPoint PolygonPath_PointAtNormalized(const PolygonPathGeometry& path, double u);

// A random fraction; a defined polygon with a perimeter takes its block and
// point from the nearest parameter of the chosen point. An undefined one
// draws a second number for the block's edge when a block is wanted.
RandomPathPoint PolygonPath_RandomPoint(const PolygonPathGeometry& path, bool constrained, const Rect16* rect,
                                        bool wantBlock);

// Intersection operations: the point and direction at t wrapped into [0, 1)
// (false only without perimeter); the edges in order with their fractions;
// an edge-local parameter x on edge i as a perimeter fraction.
bool PolygonPath_PointAndDirection(const PolygonPathGeometry& path, double t, PointD& point, PointD& direction);
using PolygonEdgeVisitor = void (*)(void* argument, PointD from, double startFraction, PointD to, double endFraction,
                                    int edge);
void PolygonPath_WalkEdges(const PolygonPathGeometry& path, PolygonEdgeVisitor visitor, void* argument);
double PolygonPath_EdgeToPerimeter(const PolygonPathGeometry& path, int edge, double x);

// The stored form of a polygon block: 16 bytes, the fraction as a
// little-endian double and the edge index as a little-endian 16-bit word,
// the rest zero.
inline constexpr size_t kPolygonBlockBytes = 16;
void PolygonPath_StoreBlock(const ParameterBlock& block, uint8_t* out);
ParameterBlock PolygonPath_LoadBlock(const uint8_t* in);

}  // namespace vgp
