// Polygon interiors' screen vertices, genus by vertex count, and hit and rectangle tests.

#include "VGPCore/kinds/polygons/polygon_geometry.h"

#include <algorithm>
#include <cstdint>

#include "VGPCore/construction/tables/named_rows.h"
#include "VGPCore/kinds/shapes/hit_tests.h"

namespace vgp {

namespace {

// These limits and the offset below belong together: 3 + 44 gives row 47 and 6 + 44 gives row 50.
constexpr size_t kFewestNamedVertices = 3;
constexpr size_t kMostNamedVertices = 6;
// Triangle to hexagon: the genus row is the vertex count plus this.
constexpr int32_t kNamedPolygonGenusOffset = 44;

}  // namespace

// Works over the shorter of the two spans. The screen points are rewritten even when the result is
// false; only the bounds are held back.
bool Polygon_UpdateScreenGeometry(std::span<const PointD> vertices, std::span<SketchPoint> screen, Rect16& bounds) {
  const size_t n = std::min(vertices.size(), screen.size());
  bool defined = false;
  for (size_t i = 0; i < n; ++i) {
    screen[i] = {RoundToSketch(vertices[i].x), RoundToSketch(vertices[i].y)};
    // The comparison uses the unrounded positions, so vertices that round to the same screen point
    // can still make a defined polygon. An empty list never gets here to read vertex 0.
    if (!PointsEqual(vertices[i], vertices[0])) defined = true;
  }
  if (!defined) return false;
  // The box starts inside out, so the first vertex sets all four sides.
  Rect16 box{INT16_MAX, INT16_MAX, INT16_MIN, INT16_MIN};
  for (size_t i = 0; i < n; ++i) {
    box.left = std::min(box.left, screen[i].x);
    box.top = std::min(box.top, screen[i].y);
    box.right = std::max(box.right, screen[i].x);
    box.bottom = std::max(box.bottom, screen[i].y);
  }
  bounds = box;
  return true;
}

GenusRow Polygon_GenusForVertexCount(size_t distinctVertices) {
  // The test also keeps the sum below within the named rows: 4 gives 48, while 2 or 7 gives the
  // plain polygon.
  if (distinctVertices < kFewestNamedVertices || distinctVertices > kMostNamedVertices) return GenusRow{kPolygonGenus};
  return GenusRow{static_cast<int32_t>(distinctVertices) + kNamedPolygonGenusOffset};
}

bool Polygon_HitTestGeometry(SketchPoint q, std::span<const SketchPoint> screen) {
  return PointInPolygon(q, screen.data(), screen.size());
}

bool Polygon_HitTestEdgesGeometry(SketchPoint q, std::span<const SketchPoint> screen, int32_t tolerance) {
  const size_t n = screen.size();
  if (n == 0) return false;
  // The closing edge joins the last vertex to the first, which the loop below does not cover. With
  // a single vertex it is a segment from that vertex to itself.
  if (IsPointNearSegment16(1, screen[n - 1], screen[0], q, tolerance)) return true;
  for (size_t i = 0; i + 1 < n; ++i) {
    if (IsPointNearSegment16(1, screen[i], screen[i + 1], q, tolerance)) return true;
  }
  return false;
}

bool Polygon_IntersectsRectGeometry(const Rect16& rect, std::span<const SketchPoint> screen) {
  const size_t n = screen.size();
  for (size_t i = 0; i < n; ++i) {
    // The last vertex wraps round to vertex 0, so the closing edge is tested too.
    if (SegmentHitsRect(rect, screen[i], screen[i + 1 < n ? i + 1 : 0])) return true;
  }
  return false;
}

}  // namespace vgp
