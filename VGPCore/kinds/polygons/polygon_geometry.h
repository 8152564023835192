#pragma once
// Polygon interiors: the rounded screen vertices, the genus that the number of
// distinct vertices gives (a triangle to a hexagon, or a plain polygon), and
// the hit and rectangle tests.

#include <cstddef>
#include <cstdint>
#include <span>

#include "VGPCore/base/geometry_utils.h"
#include "VGPCore/base/rect16.h"
#include "VGPCore/construction/tables/construction_ids.h"
#include "VGPCore/construction/tables/named_rows.h"

namespace vgp {

// Rounds every vertex into screen; the polygon is defined when some vertex
// differs from vertex 0, and only then are the bounds set (an undefined
// polygon keeps its old bounds). screen holds as many points as vertices.
bool Polygon_UpdateScreenGeometry(std::span<const PointD> vertices, std::span<SketchPoint> screen, Rect16& bounds);

// Triangle (47) to hexagon (50) for 3 to 6 distinct vertices, polygon (15)
// otherwise.
GenusRow Polygon_GenusForVertexCount(size_t distinctVertices);

// The vertices that differ from their cyclic predecessor (at least 1 for a
// non-empty list), as the polygon genus rule counts them: A, B, B, C is a
// triangle.
template <class Item>
size_t Polygon_CountDistinctNeighbours(std::span<const Item> items) {
  if (items.empty()) return 0;
  size_t distinct = 0;
  for (size_t i = 0; i < items.size(); ++i) {
    if (!(items[i] == items[i == 0 ? items.size() - 1 : i - 1])) ++distinct;
  }
  return distinct == 0 ? 1 : distinct;
}

// Even-odd rule over the screen vertices.
bool Polygon_HitTestGeometry(SketchPoint q, std::span<const SketchPoint> screen);
// Near one of the edges, the closing edge first, with width 1.
bool Polygon_HitTestEdgesGeometry(SketchPoint q, std::span<const SketchPoint> screen, int32_t tolerance);
// One of the edges meets the rectangle; a rectangle wholly inside does not.
bool Polygon_IntersectsRectGeometry(const Rect16& rect, std::span<const SketchPoint> screen);

}  // namespace vgp
