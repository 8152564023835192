#pragma once
// The coloured quadrilateral of a traced picture's mesh, as the core stores
// its cells and the mesh renderers read them: 24 bytes, row by row, a fixed
// number of quads to a row.

#include <cstddef>
#include <cstdint>
#include <span>

namespace vgp {

struct MeshQuad {
  int32_t shown;          // 1 when the quad is drawn
  int16_t corners[4][2];  // screen x and y of corners 0 to 3
  uint32_t colour;        // ARGB, alpha in the top byte (bytes blue, green, red, alpha)
};
static_assert(sizeof(MeshQuad) == 24 && offsetof(MeshQuad, colour) == 20);

// A mesh as the renderers walk it: the quads in storage order and how many
// make a row; the quad below quad k is k + columns while that is inside.
struct MeshQuadView {
  std::span<const MeshQuad> quads;
  int32_t columns = 0;
};

}  // namespace vgp

namespace vgp {

// How the core's outline walker feeds a polyline batch: op 0 empties the
// batch, reserves n points and appends (x, y); op 1 appends (x, y); op 2
// draws the points as one polyline; other ops do nothing.
enum PolylineBatchOpCode : int32_t { kPolylineBegin = 0, kPolylineAdd = 1, kPolylineEnd = 2 };
using PolylineBatchCallback = void (*)(int32_t op, void* batch, float x, float y, int32_t n);

}  // namespace vgp
