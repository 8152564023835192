#pragma once
// The triangle strips an accelerated back buffer draws a mesh with. Rows are
// walked in storage order; consecutive shown quads of a row make one strip,
// each adding the two corners of its leading edge and the last closing it
// with its trailing edge; rows alternate which corners lead, as the cells'
// corner order does. A vertex may come from the quad below (same corner, its
// colour) when that quad is shown, so that colours blend down the rows.

#include <cstdint>
#include <vector>

#include "platform/drawing/mesh/mesh_quad.h"

namespace vgp {

struct MeshStripVertex {
  float x;
  float y;
  uint32_t colour;  // ARGB of the quad it was taken from
};

struct MeshStrips {
  std::vector<MeshStripVertex> vertices;
  std::vector<uint32_t> starts;  // first vertex of each strip; a strip ends where the next starts
};

// Replaces the contents of `out`.
void BuildMeshStrips(const MeshQuadView& mesh, MeshStrips& out);

}  // namespace vgp
