#pragma once
// The mesh of a traced picture (a point array of row 113): its grid size,
// its cells, the fold tolerance classes, the stamps that say when the cell
// colours were last sampled, and the object's creation defaults.
//
// The grid's "at least one" rules can ask for more cells than the object has
// samples (a long thin picture with few samples, or a count of 0 read from a
// file). Such a grid does not fit: it is never written, and the object stays
// undefined.

#include <cstdint>
#include <span>

#include "VGPCore/construction/sketch/gobj.h"
#include "platform/drawing/mesh/mesh_quad.h"

namespace vgp {

struct PointArrayObject;
struct PointArrayClassData;

// A cell of the mesh is a quad of the renderers.
using MeshCell = MeshQuad;

// The most cells a new traced picture asks for.
inline constexpr int32_t kMostPictureMeshCells = 50000;
// The fold tolerance a new traced picture starts with (class 2).
inline constexpr double kDefaultFoldTolerance = 0.6;
// Vertices beyond this distance from the origin leave their cells undefined.
inline constexpr double kMeshCoordinateLimit = 30000;

struct MeshGrid {
  int32_t columns = 0;
  int32_t rows = 0;
  int64_t Cells() const { return int64_t{columns} * rows; }
};

// Columns c = w / sqrt(w h / n) and rows r = n / c, both truncated and at
// least 1; {0, 0} for a picture without pixels or a negative count.
MeshGrid MeshGridFor(int32_t pixelWidth, int32_t pixelHeight, int32_t sampleCount);
// Whether the grid fits inside the sample array.
inline bool MeshGridFits(const MeshGrid& grid, int32_t sampleCount) {
  return grid.columns > 0 && grid.rows > 0 && grid.Cells() <= sampleCount;
}

// The grid of a traced picture; false when the object or its source picture
// is undefined, or the object is no traced picture.
bool PictureLocus_GridSize(const GObj* object, int32_t& columns, int32_t& rows);

// The cells of a traced picture in storage order (empty for any other object
// and before the first computation).
std::span<MeshCell> PictureLocus_Cells(GObj* object);
std::span<const MeshCell> PictureLocus_Cells(const GObj* object);

// The picture whose pixels the mesh shows (the second parent); null when it
// is missing or of another kind.
GObj* PictureLocus_SourcePicture(const GObj* object);

// The fold tolerance kept in the parameter block; 0 when there is none.
double PictureLocus_Tolerance(const GObj* object);
// Class 3 for exactly 0, 0 up to 0.001, 1 up to 0.25, 2 above; -1 for an
// object that is no traced picture.
int32_t PictureLocus_ToleranceClass(const GObj* object);
int32_t ToleranceClassOf(double tolerance);
// The tolerance of a class 0 to 3 (0.001, 0.25, 0.6, 0); false for another
// class or an object without a tolerance block.
bool PictureLocus_SetToleranceClass(GObj* object, int32_t toleranceClass);
// A parameter block holding the tolerance; 0 without memory.
ListHandle PictureLocus_MakeToleranceBlock(double tolerance);

// The sample count and the source picture's change count when the colours
// were last sampled (kept where other point arrays keep a start direction).
struct MeshColourStamp {
  int32_t sampleCount = 0;
  int32_t changeCount = 0;
};
MeshColourStamp PictureLocus_ColourStamp(const PointArrayObject& array);
void PictureLocus_SetColourStamp(PointArrayObject& array, const MeshColourStamp& stamp);

// Creation defaults of a traced picture: the sample count is the picture's
// width times height, at most 50,000 and at most the maximum sample count,
// unless a copy being read or pasted brings its own. False when the source
// picture is missing.
bool PictureLocus_InitArray(PointArrayObject& array, const PointArrayClassData* copy);

}  // namespace vgp
