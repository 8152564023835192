// Making a locus: its chain as its parents list, its creation and its first sampling.

#include "VGPCore/kinds/loci/locus_create.h"

#include "VGPCore/construction/graph/object_creation.h"
#include "VGPCore/construction/graph/recompute.h"
#include "VGPCore/construction/labels/label_display.h"
#include "VGPCore/construction/sketch/kind_table.h"
#include "VGPCore/construction/tables/named_rows.h"
#include "VGPCore/document/streams/result_codes.h"
#include "VGPCore/kinds/loci/locus_chain.h"
#include "VGPCore/kinds/picture_loci/picture_mesh.h"
#include "VGPCore/kinds/shapes/shape_kinds.h"

namespace vgp {

namespace {

// Picks the row by the source's kind; whatever is neither picture nor point is treated as a path.
int32_t TransformedRow(const GObj* source) {
  if (source->kind == kPictureKind) return kPictureImageRow;
  return source->kind == kPointKind ? kPointImageRow : kPathImageRow;
}

GObj* CreateLocusRow(int32_t row, GObj* path, GObj* traced, GObj* driver, bool recordUndo, int32_t& error,
                     uint16_t* resultFlags) {
  error = 0;
  // A null traced object ends up as a null kind, so one test below covers both.
  const ClassDescriptor* kind = traced ? KindDescriptorOf(traced) : nullptr;
  if (!kind || !driver) {
    error = kNoLocusError;
    return nullptr;
  }
  const int32_t shape = static_cast<int32_t>(kind->shape);
  // Samples of picture meshes and texts are not packed by this build.
  if (!ShapeKind_CanBeTraced(shape, traced->kind) || (shape > kShapePointArrays && shape != kShapePictures)) {
    error = kCannotTraceError;
    return nullptr;
  }
  int32_t listError = 0;
  ListHandle parents = Locus_BuildChain(path, driver, traced, listError);
  if (!parents) {
    // The list error separates a failed allocation from objects that form no chain.
    error = listError ? kResultOutOfMemory : kNoLocusError;
    return nullptr;
  }
  // A picture's image is a mesh, with a fold tolerance of its own.
  ListHandle block = 0;
  // Only the picture row gets a block; other rows pass 0. If it cannot be made, the parents list
  // is still owned here and must be freed.
  if (row == kPictureImageRow && !(block = PictureLocus_MakeToleranceBlock(kDefaultFoldTolerance))) {
    PointerList_Free(&parents);
    error = kResultOutOfMemory;
    return nullptr;
  }
  uint16_t flags = 0;
  // Hands over the parents list and the block; neither is touched here afterwards.
  GObj* locus =
      CreateConstrainedObject(kObjectShown, ConstraintRow{row}, parents, nullptr, block, true, recordUndo, &flags);
  if (!locus) {
    error = kResultOutOfMemory;
    return nullptr;
  }
  // An equal locus that existed already is returned as it stands, without a first sampling or a
  // label.
  if (flags == kCreatedNew) {
    RecomputeAndRedrawObject(locus);
    if (locus->kind == kPointKind) ShowLabelIfWanted(locus);
  }
  if (resultFlags) *resultFlags = flags;
  return locus;
}

}  // namespace

GObj* Locus_Create(GObj* path, GObj* traced, GObj* driver, bool recordUndo, int32_t& error, uint16_t* resultFlags) {
  // A null driver falls to the parameter row here and is then refused with kNoLocusError.
  const int32_t row = driver && driver->kind == kPointKind ? kPathLocusRow : kParameterLocusRow;
  return CreateLocusRow(row, path, traced, driver, recordUndo, error, resultFlags);
}

GObj* Locus_CreateTransformed(GObj* source, GObj* image, GObj* preImage, bool recordUndo, int32_t& error,
                              uint16_t* resultFlags) {
  // Tested first because choosing the row reads the source's kind.
  if (!source) {
    error = kNoLocusError;
    return nullptr;
  }
  // The source takes the path's place and the pre-image the driver's, so the chain is laid out
  // like that of a path locus.
  return CreateLocusRow(TransformedRow(source), source, image, preImage, recordUndo, error, resultFlags);
}

}  // namespace vgp
