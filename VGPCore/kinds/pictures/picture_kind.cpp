// Registering picture objects with the kind table and the picture table's
// routines with the core's start-up.

#include "VGPCore/kinds/pictures/picture_kind.h"

#include "VGPCore/construction/sketch/core_lifecycle_services.h"
#include "VGPCore/construction/sketch/kind_table.h"
#include "VGPCore/construction/tables/named_rows.h"
#include "VGPCore/kinds/pictures/picture_insertion.h"
#include "VGPCore/kinds/pictures/picture_object.h"
#include "VGPCore/kinds/pictures/picture_records.h"
#include "VGPCore/kinds/pictures/picture_store.h"
#include "VGPCore/kinds/pictures/picture_table.h"

namespace vgp {

// Connects pictures to the core: it fills the table of operations for their kind, then registers a
// solver for each way a picture can hang on points and one for crops, the undo handlers, and the
// routines the picture table works with.
void RegisterPictureKind() {
  KindOperations picture;
  // PictureOf casts a GObj to a PictureObject, so an instance needs room for the whole struct and
  // not just its header.
  picture.instanceSize = sizeof(PictureObject);
  picture.drawScaled = &Picture_DrawScaled;
  picture.hitTest = &Picture_HitTest;
  picture.intersectsRect = &Picture_IntersectsRect;
  picture.init = &Picture_Init;
  picture.destroy = &Picture_Destroy;
  picture.transferGeometry = &Picture_TransferGeometry;
  picture.writeHook = &Picture_WriteHook;
  picture.transform = &Picture_Transform;
  picture.transferClassData = &Picture_TransferClassData;
  picture.styleTraits = &Picture_StyleTraits;
  picture.colorClass = &Picture_ColorClass;
  RegisterKindOperations(KindId{kPictureKind}, picture);
  RegisterSolver(SolverId::Picture_SolvePoint, &Picture_SolvePoint);
  RegisterSolver(SolverId::Picture_SolvePointScaled, &Picture_SolvePointScaled);
  RegisterSolver(SolverId::Picture_SolveTwoPoints, &Picture_SolveTwoPoints);
  RegisterSolver(SolverId::Picture_SolveThreePoints, &Picture_SolveThreePoints);
  RegisterSolver(SolverId::Picture_SolveCrop, &Picture_SolveCrop);
  RegisterPictureUndo();
  // The table compares and hashes pictures through these, which is how pictures with equal pixels
  // can share one handle.
  SetPictureTableSource({&PictureData_Equal, &PictureData_Hash, &PictureData_Free}, &PictureRegistry_Free);
}

}  // namespace vgp
