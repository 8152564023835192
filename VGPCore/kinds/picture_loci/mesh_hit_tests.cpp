// The chunked hit and rectangle tests of traced pictures' meshes.

#include "VGPCore/kinds/picture_loci/mesh_hit_tests.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "VGPCore/base/geometry_utils.h"

namespace vgp {

namespace {

// Answers whether a point or a rectangle touches the shown cells of a mesh. The two entry points
// at the end pick the cells, from the holder itself or copied out of the sample walk, and pass
// them to a point test or a rectangle test. Both tests go through AnyChunk, which supplies a chunk
// and its box, so the exact geometry runs only where the box is reached. Hidden cells must be
// skipped in the box and in the exact tests alike, because their corners may be stale.
SketchPoint Corner(const MeshCell& cell, int k) { return {cell.corners[k][0], cell.corners[k][1]}; }

// The box of a chunk's defined cells; empty when none is defined.
Rect16 ChunkBox(std::span<const MeshCell> chunk) {
  Rect16 box = kEmptyRect16;
  for (const MeshCell& cell : chunk) {
    if (!cell.shown) continue;
    for (int k = 0; k < 4; ++k) {
      box.left = std::min(box.left, cell.corners[k][0]);
      box.right = std::max(box.right, cell.corners[k][0]);
      box.top = std::min(box.top, cell.corners[k][1]);
      box.bottom = std::max(box.bottom, cell.corners[k][1]);
    }
  }
  return box;
}

template <class TestChunk>
bool AnyChunk(std::span<const MeshCell> cells, TestChunk&& test) {
  for (size_t first = 0; first < cells.size(); first += kMeshHitChunk) {
    // The last chunk may be short: 150 cells are taken as 64, 64 and 22.
    const std::span<const MeshCell> chunk = cells.subspan(first, std::min(kMeshHitChunk, cells.size() - first));
    const Rect16 box = ChunkBox(chunk);
    // A chunk without shown cells keeps the starting value of the box, which this check relies on
    // having left greater than right.
    if (box.left > box.right) continue;
    if (test(chunk, box)) return true;
  }
  return false;
}

// The walk's cells into one contiguous buffer (the mesh keeps them so; a
// walk over another holder copies them).
std::vector<MeshCell> CellsOf(const SampleWalk& samples) {
  std::vector<MeshCell> cells;
  samples.Visit([&](const uint8_t* bytes, size_t) {
    MeshCell cell;
    // Copying the bytes makes no assumption that the walk's pointer is aligned for a MeshCell.
    std::memcpy(&cell, bytes, sizeof cell);
    cells.push_back(cell);
    return true;
  });
  return cells;
}

}  // namespace

bool PictureMesh_HitCells(std::span<const MeshCell> cells, SketchPoint point) {
  return AnyChunk(cells, [&](std::span<const MeshCell> chunk, const Rect16& box) {
    if (point.x < box.left || point.x > box.right || point.y < box.top || point.y > box.bottom) return false;
    for (const MeshCell& cell : chunk) {
      if (!cell.shown) continue;
      const SketchPoint quad[4] = {Corner(cell, 0), Corner(cell, 1), Corner(cell, 2), Corner(cell, 3)};
      if (PointInPolygon(point, quad, 4)) return true;
    }
    return false;
  });
}

bool PictureMesh_CellsMeetRect(std::span<const MeshCell> cells, const Rect16& rect) {
  return AnyChunk(cells, [&](std::span<const MeshCell> chunk, const Rect16& box) {
    if (rect.right < box.left || rect.left > box.right || rect.bottom < box.top || rect.top > box.bottom) return false;
    for (const MeshCell& cell : chunk) {
      if (!cell.shown) continue;
      for (int k = 0; k < 4; ++k) {
        // Taking k + 1 modulo 4 closes the quad from corner 3 back to corner 0.
        if (SegmentHitsRect(rect, Corner(cell, k), Corner(cell, (k + 1) % 4))) return true;
      }
    }
    return false;
  });
}

bool PictureMesh_HitTestSamples(SketchPoint point, const GObj* holder, const ShapeWorkArea&,
                                const SampleWalk& samples) {
  const std::span<const MeshCell> own = PictureLocus_Cells(holder);
  // The walk is copied into a vector only when the holder has no cells of its own, which is also
  // the case for a holder that is no traced picture.
  if (!own.empty()) return PictureMesh_HitCells(own, point);
  const std::vector<MeshCell> cells = CellsOf(samples);
  return PictureMesh_HitCells(cells, point);
}

bool PictureMesh_SamplesIntersectRect(const Rect16& rect, const GObj* holder, const ShapeWorkArea&,
                                      const SampleWalk& samples) {
  const std::span<const MeshCell> own = PictureLocus_Cells(holder);
  if (!own.empty()) return PictureMesh_CellsMeetRect(own, rect);
  const std::vector<MeshCell> cells = CellsOf(samples);
  return PictureMesh_CellsMeetRect(cells, rect);
}

}  // namespace vgp
