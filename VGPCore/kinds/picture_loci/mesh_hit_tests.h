#pragma once
// Hit and rectangle tests of a traced picture's mesh. The cells are taken in
// chunks of 64: a chunk whose defined cells' box misses the point or the
// rectangle is skipped whole, so that a click far from most of a large mesh
// tests few cells.

#include <span>

#include "VGPCore/base/rect16.h"
#include "VGPCore/construction/sketch/gobj.h"
#include "VGPCore/kinds/picture_loci/picture_mesh.h"
#include "VGPCore/kinds/shapes/shape_kind_slots.h"

namespace vgp {

inline constexpr size_t kMeshHitChunk = 64;

// Inside one defined cell's quadrilateral.
bool PictureMesh_HitCells(std::span<const MeshCell> cells, SketchPoint point);
// Some defined cell's edge meets the rectangle.
bool PictureMesh_CellsMeetRect(std::span<const MeshCell> cells, const Rect16& rect);

// Record 7's slots, as a holder calls them.
bool PictureMesh_HitTestSamples(SketchPoint point, const GObj* holder, const ShapeWorkArea& work,
                                const SampleWalk& samples);
bool PictureMesh_SamplesIntersectRect(const Rect16& rect, const GObj* holder, const ShapeWorkArea& work,
                                      const SampleWalk& samples);

}  // namespace vgp
