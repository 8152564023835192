#pragma once
// The outline of a traced picture's mesh, as a selection highlight draws it:
// the first and last row and column lines, and with the full flag the middle
// and quarter lines of a larger mesh. Each line runs through the defined
// cells along it and breaks where a cell is undefined.

#include <cstdint>

#include "VGPCore/construction/sketch/gobj.h"
#include "VGPCore/kinds/picture_loci/picture_mesh.h"

namespace vgp {

// Feeds each line through the batch callback (begin, add points, end).
void PictureLocus_DrawEdges(const GObj* object, PolylineBatchCallback op, void* batch, bool full);

// The same for cells laid out as the grid says.
void MeshOutline_Walk(std::span<const MeshCell> cells, const MeshGrid& grid, PolylineBatchCallback op, void* batch,
                      bool full);

}  // namespace vgp
