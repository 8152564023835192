// The grid of a traced picture, its cells, fold tolerance classes, colour stamps and creation defaults.

#include "VGPCore/kinds/picture_loci/picture_mesh.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "VGPCore/construction/sketch/preferences_record.h"
#include "VGPCore/construction/tables/named_rows.h"
#include "VGPCore/kinds/loci/point_array.h"
#include "VGPCore/kinds/loci/point_array_record.h"
#include "VGPCore/kinds/paths/path_parameters.h"
#include "VGPCore/kinds/pictures/picture_object.h"
#include "VGPCore/kinds/shapes/shape_kinds.h"

namespace vgp {

namespace {

// Derives the mesh grid from the picture's size and the sample count, and reads and writes what a
// traced picture keeps in its point array: cells, fold tolerance and colour stamp. The solver and
// the outline both take their grid from MeshGridFor, so they agree on where a cell lies in the
// array. The tolerance lives as raw bytes in the parameter block and the stamp in the bytes of
// startDirection. PictureLocus_InitArray sets up a new object, and needs its source picture to be
// in place among the parents beforehand.
constexpr double kClassTolerances[4] = {0.001, 0.25, 0.6, 0.0};
// Traced pictures sample no kind of their own.
constexpr int32_t kNoSampledKind = 20;

bool IsPictureLocus(const GObj* object) {
  return object && object->kind == kPointArrayKind && object->constraint == kPictureImageRow;
}

}  // namespace

MeshGrid MeshGridFor(int32_t w, int32_t h, int32_t n) {
  if (w <= 0 || h <= 0 || n < 0) return {};
  // n = 0 makes the cell size infinite: the rules below still give one cell.
  const double cellSide = std::sqrt(double(w) * double(h) / double(n));
  // A 400 by 100 picture with 100 samples has cells of side 20, giving 20 columns and 5 rows.
  const double columns = double(w) / cellSide;
  // The limit is applied before the cast, since converting a double too large for the integer is
  // undefined.
  const int32_t c = std::max(1, static_cast<int32_t>(std::min(columns, double(INT32_MAX))));
  // Raising the rows to 1 can exceed the samples: 1000 by 1 pixels with 10 samples give 100
  // columns and 1 row. MeshGridFits turns such a grid down.
  const int32_t r = std::max(1, n / c);
  return {c, r};
}

GObj* PictureLocus_SourcePicture(const GObj* object) {
  if (!IsPictureLocus(object)) return nullptr;
  auto* source = static_cast<GObj*>(PointerList_At(object->parents, 1));
  return source && source->kind == kPictureKind ? source : nullptr;
}

bool PictureLocus_GridSize(const GObj* object, int32_t& columns, int32_t& rows) {
  // Cleared first, so a caller sees an empty grid after a failure.
  columns = rows = 0;
  const PointArrayObject* array = PointArrayOf(object);
  const GObj* source = PictureLocus_SourcePicture(object);
  if (!array || !source || !object->defined || !source->defined) return false;
  const PictureObject* picture = PictureOf(source);
  const MeshGrid grid = MeshGridFor(picture->pixelWidth, picture->pixelHeight, array->sampleCount);
  columns = grid.columns;
  rows = grid.rows;
  return grid.columns > 0;
}

std::span<MeshCell> PictureLocus_Cells(GObj* object) {
  PointArrayObject* array = IsPictureLocus(object) ? PointArrayOf(object) : nullptr;
  if (!array || !array->samples || array->stride != sizeof(MeshCell) || array->sampleCount <= 0) return {};
  // Spans all samples, which may be more than the grid's cells; the solver hides the surplus.
  return {reinterpret_cast<MeshCell*>(array->samples), static_cast<size_t>(array->sampleCount)};
}

std::span<const MeshCell> PictureLocus_Cells(const GObj* object) {
  return PictureLocus_Cells(const_cast<GObj*>(object));
}

double PictureLocus_Tolerance(const GObj* object) {
  if (!object || object->parameterBlock == 0) return 0;
  size_t count = 0;
  // The block is measured before the copy, so one too short for a double reads as no tolerance.
  if (PointerList_Info(object->parameterBlock, &count) * kArenaWordBytes < sizeof(double)) return 0;
  double tolerance = 0;
  std::memcpy(&tolerance, PointerList_Data(object->parameterBlock), sizeof tolerance);
  // Infinity and NaN count as 0, which turns the fold test off.
  return std::isfinite(tolerance) ? tolerance : 0;
}

int32_t ToleranceClassOf(double tolerance) {
  // Zero is tested first, because it would otherwise pass the next comparison and become class 0.
  if (tolerance == 0) return 3;
  if (tolerance <= kClassTolerances[0]) return 0;
  if (tolerance <= kClassTolerances[1]) return 1;
  return 2;
}

int32_t PictureLocus_ToleranceClass(const GObj* object) {
  return IsPictureLocus(object) ? ToleranceClassOf(PictureLocus_Tolerance(object)) : -1;
}

bool PictureLocus_SetToleranceClass(GObj* object, int32_t toleranceClass) {
  if (!IsPictureLocus(object) || toleranceClass < 0 || toleranceClass > 3 || object->parameterBlock == 0) return false;
  size_t count = 0;
  if (PointerList_Info(object->parameterBlock, &count) * kArenaWordBytes < sizeof(double)) return false;
  // Overwrites the value in place and recomputes nothing; the mesh follows at the next solve.
  std::memcpy(PointerList_Data(object->parameterBlock), &kClassTolerances[toleranceClass], sizeof(double));
  return true;
}

ListHandle PictureLocus_MakeToleranceBlock(double tolerance) {
  ListHandle list = 0;
  if (!PointerList_AllocCounted(1, &list, 1)) return 0;
  std::memcpy(PointerList_Data(list), &tolerance, sizeof tolerance);
  return list;
}

MeshColourStamp PictureLocus_ColourStamp(const PointArrayObject& array) {
  // Equal sizes keep both stamp copies within startDirection. Whatever else writes that field
  // changes the stamp.
  static_assert(sizeof(MeshColourStamp) == sizeof(array.startDirection));
  MeshColourStamp stamp;
  std::memcpy(static_cast<void*>(&stamp), &array.startDirection, sizeof stamp);
  return stamp;
}

void PictureLocus_SetColourStamp(PointArrayObject& array, const MeshColourStamp& stamp) {
  std::memcpy(&array.startDirection, &stamp, sizeof stamp);
}

bool PictureLocus_InitArray(PointArrayObject& array, const PointArrayClassData* copy) {
  GObj& object = array.header;
  const GObj* source = PictureLocus_SourcePicture(&object);
  if (!source) return false;
  object.color = 0;
  array.sampledKind = kNoSampledKind;
  array.endType = kPathEndSegment;
  array.plotForm = kPlotFormNone;
  array.rangeStart = 0;
  array.rangeEnd = 1;
  array.shape = kShapePictureMeshes;
  array.withColor = 0;
  array.endHandles = 0;
  array.work = ShapeWorkArea{source, source->genus, 0, false};
  // Zeros differ from a nonzero sample count, so the first solve samples the colours.
  PictureLocus_SetColourStamp(array, {});
  if (copy) {
    array.sampleCount = PointArray_ClampedCount(array, copy->sampleCount);
    return true;
  }
  const PictureObject* picture = PictureOf(source);
  // The product is taken in 64 bits: 60000 by 60000 pixels would overflow 32.
  const int64_t pixels = int64_t{picture->pixelWidth} * picture->pixelHeight;
  int64_t n = std::min<int64_t>(pixels, kMostPictureMeshCells);
  n = std::min<int64_t>(n, GlobalPreferences().maximumSamples);
  // The minimum is applied last and so wins over both upper limits. A 300 by 200 picture has 60000
  // pixels and starts from 50000, or from the preference if that is lower.
  array.sampleCount = static_cast<int32_t>(std::max<int64_t>(n, PointArray_MinimumSampleCount(array)));
  return true;
}

}  // namespace vgp
