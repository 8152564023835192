// Registering the point-array kind, the locus solver and the path class of sampled curves.

#include "VGPCore/construction/commands/merge_split.h"
#include "VGPCore/construction/sketch/kind_table.h"
#include "VGPCore/construction/tables/named_rows.h"
#include "VGPCore/kinds/kind_registration.h"
#include "VGPCore/kinds/loci/locus_chain.h"
#include "VGPCore/kinds/loci/locus_path.h"
#include "VGPCore/kinds/loci/locus_solver.h"
#include "VGPCore/kinds/loci/point_array.h"
#include "VGPCore/kinds/loci/point_array_record.h"
#include "VGPCore/kinds/loci/transformed_point.h"
#include "VGPCore/kinds/shapes/shape_kind_slots.h"

namespace vgp {

namespace {

// Connects the point-array kind and its solvers to the shared tables and hooks. RegisterLocusKind
// fills one KindOperations table with the point-array routines and registers it, then adds the two
// solvers, the sampled-curve methods and the locus chain rebuilder. ReadDiscreteFlag is handed
// over as a hook too, and it answers false for an object that is not a point array.
bool ReadDiscreteFlag(const GObj* object) {
  const PointArrayObject* array = PointArrayOf(object);
  return array && array->discrete != 0;
}

}  // namespace

void RegisterLocusKind() {
  KindOperations array;
  array.instanceSize = sizeof(PointArrayObject);
  array.hitTest = &PointArray_HitTest;
  array.intersectsRect = &PointArray_IntersectsRect;
  array.init = &PointArray_Init;
  array.destroy = &PointArray_Destroy;
  array.transferClassData = &PointArray_TransferClassData;
  array.writeHook = &PointArray_CheckSavable;
  array.hasLabel = &PointArray_HasLabel;
  array.defaultOpacity = &PointArray_DefaultOpacity;
  array.styleTraits = &PointArray_StyleTraits;
  // The label routine fills this slot as well, so a change to PointArray_HasLabel alters both
  // answers.
  array.holdsPointPredicate = &PointArray_HasLabel;
  array.colorClass = &PointArray_ColorClass;
  array.objectCategory = &PointArray_Category;
  // The table is passed on here, so a new slot has to be set above this call.
  RegisterKindOperations(KindId{kPointArrayKind}, array);
  RegisterSolver(SolverId::Locus_Solve, &Locus_Solve);
  RegisterSolver(SolverId::TransformedPoint_Solve, &TransformedPoint_Solve);
  SetSampledCurveMethods(LocusPathMethods());
  SetDiscreteFlagReader(&ReadDiscreteFlag);
  SetLocusChainRebuilder(&Locus_RebuildChain);
}

}  // namespace vgp
