// Path class 4: points, edges, lengths and samples along a polygon's perimeter.

#include "VGPCore/kinds/polygons/polygon_path.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "VGPCore/construction/sketch/random_generator.h"
#include "VGPCore/kinds/records/record_bytes.h"

namespace vgp {

namespace {

// The block of a point on a polygon that has no place for it.
constexpr double kUndefinedBlockFraction = 0.79;
constexpr uint16_t kUndefinedBlockEdge = 1;
// The block of a point on a polygon whose edges all have length 0.
constexpr double kDegenerateBlockFraction = 0.333;

// Caps the draws in PolygonPath_RandomPoint when the wanted rectangle overlaps the polygon's
// bounds; the last draw is kept even if it falls outside, so the search ends.
constexpr int kPolygonTriesOverlapping = 10;

size_t Count(const PolygonPathGeometry& path) { return path.vertices.size(); }

// Index n gives vertex 0, which closes the polygon: edge n - 1 runs from vertex n - 1 back to
// vertex 0. There must be at least one vertex.
PointD Vertex(const PolygonPathGeometry& path, size_t i) { return path.vertices[i < Count(path) ? i : 0]; }

// Only end fractions are stored, so an edge starts where the one before it ends. The table must be
// up to date before this is called.
double StartFraction(const PolygonPathGeometry& path, size_t i) {
  return i == 0 ? 0.0 : path.cache->edges[i - 1].endFraction;
}

// The first edge of non-zero length whose end fraction is not below t; t
// beyond every end counts as on the last such edge. Edges of length 0 hold no
// point of their own: their share of the perimeter is empty, and taking them
// would divide 0 by 0.
size_t EdgeHolding(const PolygonPathGeometry& path, double t) {
  const size_t n = Count(path);
  size_t last = 0;
  for (size_t i = 0; i < n; ++i) {
    if (path.cache->edges[i].length <= 0) continue;
    // With edge lengths 3, 0 and 1 the ends are 0.75, 0.75 and 1: t = 0.75 stays on edge 0, and t
    // = 0.8 passes over edge 1 to edge 2.
    if (path.cache->edges[i].endFraction >= t) return i;
    last = i;
  }
  return last;
}

}  // namespace

void PolygonPath_UpdateLengths(const PolygonPathGeometry& path) {
  PolygonEdgeCache& cache = *path.cache;
  // Changed vertices are noticed only through the recompute count; while it equals the stamp, the
  // old lengths stay in use.
  if (cache.stamp == path.recomputeCount) return;
  const size_t n = Count(path);
  double perimeter = 0;
  for (size_t i = 0; i < n; ++i) {
    const PointD a = Vertex(path, i), b = Vertex(path, i + 1);
    cache.edges[i].length = std::hypot(b.x - a.x, b.y - a.y);
    perimeter += cache.edges[i].length;
  }
  // Without a perimeter every fraction would be 0 / 0; the table then holds 0s
  // and the operations report their points invalid.
  const bool measurable = perimeter > 0 && std::isfinite(perimeter);
  double reached = 0;
  for (size_t i = 0; i < n; ++i) {
    reached += cache.edges[i].length;
    // The lengths are added in the same order as for the perimeter, so the last end is perimeter /
    // perimeter = 1. Lengths 3, 4 and 5 give 0.25, 0.583 and 1.
    cache.edges[i].endFraction = measurable ? reached / perimeter : 0;
  }
  cache.perimeter = perimeter;
  cache.stamp = path.recomputeCount;
}

// Also refreshes the edge table, so callers read the cache straight after a true answer without
// updating it themselves.
bool PolygonPath_HasPerimeter(const PolygonPathGeometry& path) {
  if (Count(path) == 0) return false;
  PolygonPath_UpdateLengths(path);
  return path.cache->perimeter > 0 && std::isfinite(path.cache->perimeter);
}

// t is not clamped: below 0 or above 1 the point lies on the extension of the first or last edge
// of non-zero length.
bool PolygonPath_PointAtFraction(const PolygonPathGeometry& path, double t, PointD& point, PointD* direction) {
  if (!PolygonPath_HasPerimeter(path) || std::isnan(t)) {
    point = Count(path) ? Vertex(path, 0) : PointD{};
    if (direction) *direction = {0, 0};
    return false;
  }
  const size_t i = EdgeHolding(path, t);
  const double s = StartFraction(path, i), e = path.cache->edges[i].endFraction;
  const PointD a = Vertex(path, i), b = Vertex(path, i + 1);
  // The position of t within its edge's share of the perimeter. With lengths 3, 4 and 5, t = 0.5
  // falls on edge 1, from 0.25 to 0.583, and the share is 0.75.
  const double share = (t - s) / (e - s);
  point = {a.x + (b.x - a.x) * share, a.y + (b.y - a.y) * share};
  // Dividing by the edge's share makes the vector's length equal to the perimeter on whichever
  // edge t falls, so speed along the path is uniform in t.
  if (direction) *direction = {(b.x - a.x) / (e - s), (b.y - a.y) / (e - s)};
  return true;
}

// Interpolates on the stored edge alone, without the end fractions, so a change in the other
// edges' lengths does not shift the point. The fraction is used as stored, without clamping.
bool PolygonPath_PlacePoint(const PolygonPathGeometry& path, const ParameterBlock& block, PointD& point) {
  const size_t edge = ParameterBlock_EdgeIndex(block);
  if (edge >= Count(path) || !PolygonPath_HasPerimeter(path)) return false;
  const double fraction = ParameterBlock_Double(block, 0);
  const PointD a = Vertex(path, edge), b = Vertex(path, edge + 1);
  point = {a.x + (b.x - a.x) * fraction, a.y + (b.y - a.y) * fraction};
  return true;
}

// Turns a perimeter fraction into the edge-local form that PolygonPath_PlacePoint reads;
// PolygonPath_EdgeToPerimeter goes the other way. With lengths 3, 4 and 5, t = 0.5 becomes {0.75,
// 1}.
ParameterBlock PolygonPath_EncodeParameter(const PolygonPathGeometry& path, double t) {
  if (!path.defined || !PolygonPath_HasPerimeter(path)) {
    return MakePolygonParameterBlock(kUndefinedBlockFraction, kUndefinedBlockEdge);
  }
  const size_t i = EdgeHolding(path, t);
  const double s = StartFraction(path, i), e = path.cache->edges[i].endFraction;
  return MakePolygonParameterBlock((t - s) / (e - s), static_cast<uint16_t>(i));
}

PolygonNearest PolygonPath_NearestParameter(const PolygonPathGeometry& path, PointD p) {
  PolygonNearest result;
  const size_t n = Count(path);
  if (n == 0) return result;
  PolygonPath_UpdateLengths(path);
  bool found = false;
  double best = 0;
  for (size_t i = 0; i < n; ++i) {
    const PointD a = Vertex(path, i), b = Vertex(path, i + 1);
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double lengthSquared = dx * dx + dy * dy;
    // An edge of length 0 would divide by 0 below. Its single point is also an end of a
    // neighbouring edge, so nothing is lost unless all edges are like this.
    if (lengthSquared == 0) continue;
    // Projects p on the edge's line and holds the foot between the ends. For the edge (0,0) to
    // (4,0) and p = (5,3), u is 1.25 before clamping and 1 after, so the foot is (4,0) and the
    // squared distance 10.
    const double u = std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / lengthSquared, 0.0, 1.0);
    const PointD foot{a.x + u * dx, a.y + u * dy};
    const double distance = (p.x - foot.x) * (p.x - foot.x) + (p.y - foot.y) * (p.y - foot.y);
    if (found && !(distance < best)) continue;
    found = true;
    best = distance;
    const double s = StartFraction(path, i), e = path.cache->edges[i].endFraction;
    result.point = foot;
    result.t = s + u * (e - s);
    result.block = MakePolygonParameterBlock(u, static_cast<uint16_t>(i));
  }
  if (!found) {
    result.point = Vertex(path, 0);
    result.t = 0;
    result.block = MakePolygonParameterBlock(kDegenerateBlockFraction, 0);
  }
  return result;
}

void PolygonPath_Sample(const PolygonPathGeometry& path, int m, PathSampleCallback callback, void* user) {
  const int n = static_cast<int>(Count(path));
  if (m <= 0 || n == 0) return;
  PolygonPath_UpdateLengths(path);
  const int inner = n - 1;
  // The n - 1 vertices after vertex 0 each take a call of their own, and the remaining calls set
  // the even step. With n = 3 and m = 6 the step is 1/4.
  const double step = m > inner ? 1.0 / (m - inner) : 1.0 / m;
  int nextVertex = 0;  // the inner vertex at the end of edge nextVertex
  double t = 0;
  for (int call = 0; call < m; ++call) {
    PointD point;
    const bool valid = PolygonPath_PointAtFraction(path, t, point, nullptr);
    callback(user, t, point, valid ? 1 : 0);
    t = std::min(t + step, 1.0);
    const int callsLeft = m - call - 1;
    while (nextVertex < inner) {
      const double fraction = path.cache->edges[nextVertex].endFraction;
      // A step that reaches or passes a vertex is pulled back to it, and t jumps ahead to the
      // vertex when the calls left are only enough for those still due. Lengths 3, 4 and 5 with m
      // = 6 give t = 0, 0.25, 0.5, 0.583, 0.833 and 1.
      if (!(t >= fraction) && callsLeft > inner - nextVertex) break;
      t = fraction;
      ++nextVertex;
    }
  }
}

// Signed and without wrapping: the result is negative when t2 is below t1.
double PolygonPath_LengthBetween(const PolygonPathGeometry& path, double t1, double t2) {
  PolygonPath_UpdateLengths(path);
  return (t2 - t1) * path.cache->perimeter;
}

PathDistance PolygonPath_IntervalBetween(const PolygonPathGeometry& path, double t1, double t2) {
  PolygonPath_UpdateLengths(path);
  return PathDefault_IntervalBetween(kPathEndClosed, t1, t2, path.cache->perimeter);
}

NormalizedPoint PolygonPath_PointAtNormalized(const PolygonPathGeometry& path, double u) {
  return PathDefault_PointAtNormalizedClosed(
      u, [&](double t, PointD& p) { return PolygonPath_PointAtFraction(path, t, p, nullptr); });
}

RandomPathPoint PolygonPath_RandomPoint(const PolygonPathGeometry& path, bool constrained, const Rect16* rect,
                                        bool wantBlock) {
  RandomPathPoint result;
  const size_t n = Count(path);
  if (path.defined && PolygonPath_HasPerimeter(path)) {
    const int tries = constrained && rect && RectsOverlap(*rect, path.bounds) ? kPolygonTriesOverlapping : 1;
    PointD chosen;
    for (int i = 0; i < tries; ++i) {
      result.t = Random_NextFraction();
      PolygonPath_PointAtFraction(path, result.t, chosen, nullptr);
      // The test for the last try comes first, so rect is not dereferenced when there is a single
      // try, the only case in which it can be null.
      if (i == tries - 1 || CandidateInside(*rect, chosen)) break;
    }
    // Yields the block for the chosen point. result.t remains the drawn fraction, not the nearest
    // parameter's t.
    const PolygonNearest nearest = PolygonPath_NearestParameter(path, chosen);
    result.point = nearest.point;
    result.block = nearest.block;
    return result;
  }
  result.t = Random_NextFraction();
  if (wantBlock) {
    // Integer division, as the edge of an undefined polygon is drawn: the
    // quotient is 0 but for the largest draw, which the limit then holds.
    const int32_t r2 = Random_Next();
    size_t edge = static_cast<size_t>(r2 / kRandomMax) * n;
    if (n > 0 && edge >= n) edge = n - 1;
    result.block = MakePolygonParameterBlock(result.t, static_cast<uint16_t>(edge));
  }
  // The validity answer is dropped: without a perimeter the point is vertex 0, or a default point
  // when there are no vertices.
  PolygonPath_PointAtFraction(path, result.t, result.point, nullptr);
  return result;
}

// Wrapping takes t = 1 to 0, so the direction there is that of the first edge of non-zero length,
// not the last.
bool PolygonPath_PointAndDirection(const PolygonPathGeometry& path, double t, PointD& point, PointD& direction) {
  return PolygonPath_PointAtFraction(path, FractionalPart(t), point, &direction);
}

void PolygonPath_WalkEdges(const PolygonPathGeometry& path, PolygonEdgeVisitor visitor, void* argument) {
  const size_t n = Count(path);
  if (n == 0) return;
  PolygonPath_UpdateLengths(path);
  // Edges of length 0 are visited too, with equal start and end fractions, so the visitor must not
  // divide by their difference.
  for (size_t i = 0; i < n; ++i) {
    visitor(argument, Vertex(path, i), StartFraction(path, i), Vertex(path, i + 1), path.cache->edges[i].endFraction,
            static_cast<int>(i));
  }
}

double PolygonPath_EdgeToPerimeter(const PolygonPathGeometry& path, int edge, double x) {
  // The 0 for an edge out of range is also the fraction of vertex 0, so callers cannot tell the
  // two apart.
  if (edge < 0 || static_cast<size_t>(edge) >= Count(path)) return 0;
  PolygonPath_UpdateLengths(path);
  const double s = StartFraction(path, static_cast<size_t>(edge));
  return s + x * (path.cache->edges[edge].endFraction - s);
}

void PolygonPath_StoreBlock(const ParameterBlock& block, uint8_t* out) {
  // Clears all 16 bytes first, since the two writes below fill only bytes 0 to 9.
  std::memset(out, 0, kPolygonBlockBytes);
  record_bytes::PutF64(out, ParameterBlock_Double(block, 0));
  record_bytes::PutU16(out + 8, ParameterBlock_EdgeIndex(block));
}

// Bytes 10 to 15 are ignored and the edge index is not checked here; PolygonPath_PlacePoint
// refuses one the polygon does not have.
ParameterBlock PolygonPath_LoadBlock(const uint8_t* in) {
  return MakePolygonParameterBlock(record_bytes::GetF64(in), record_bytes::GetU16(in + 8));
}

}  // namespace vgp
