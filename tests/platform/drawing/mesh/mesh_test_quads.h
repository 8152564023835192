#pragma once
// Small meshes laid out as the core stores traced pictures' cells: rows of
// quads on a grid of `side` units, corners from the upper edge in even rows
// (counted from 0) and from the lower edge in odd rows.

#include <vector>

#include "platform/drawing/mesh/mesh_quad.h"

namespace vgp::testing {

inline std::vector<MeshQuad> GridQuads(int columns, int rows, int side, int originX, int originY,
                                       const std::vector<uint32_t>& colours) {
  std::vector<MeshQuad> quads;
  for (int r = 0; r < rows; ++r) {
    for (int c = 0; c < columns; ++c) {
      const int16_t left = static_cast<int16_t>(originX + c * side), right = static_cast<int16_t>(left + side);
      const int16_t top = static_cast<int16_t>(originY + r * side), bottom = static_cast<int16_t>(top + side);
      MeshQuad q{1, {}, colours[static_cast<size_t>(r * columns + c) % colours.size()]};
      const int16_t even[4][2] = {{left, top}, {right, top}, {right, bottom}, {left, bottom}};
      const int16_t odd[4][2] = {{left, bottom}, {right, bottom}, {right, top}, {left, top}};
      for (int k = 0; k < 4; ++k) {
        q.corners[k][0] = r % 2 == 0 ? even[k][0] : odd[k][0];
        q.corners[k][1] = r % 2 == 0 ? even[k][1] : odd[k][1];
      }
      quads.push_back(q);
    }
  }
  return quads;
}

}  // namespace vgp::testing
