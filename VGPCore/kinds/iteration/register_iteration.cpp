// Registering the iteration rule and iterated image kinds with their solvers.

#include "VGPCore/construction/sketch/kind_table.h"
#include "VGPCore/construction/tables/named_rows.h"
#include "VGPCore/kinds/iteration/iterated_image.h"
#include "VGPCore/kinds/iteration/iteration_rule.h"
#include "VGPCore/kinds/iteration/iteration_rule_record.h"
#include "VGPCore/kinds/iteration/iteration_walk.h"
#include "VGPCore/kinds/kind_registration.h"
#include "VGPCore/kinds/tables/table_iteration.h"

namespace vgp {

namespace {

// Gives 0 for an object without an iteration rule record. The count leaves out the pre-images' own
// state, for which SolveRule adds a table row.
int64_t GeneratedCountOf(const GObj* rule) {
  const IterationRuleObject* r = IterationRuleOf(rule);
  return r ? r->generatedCount : 0;
}

}  // namespace

void RegisterIterationKinds() {
  // The members not set here keep the defaults of KindOperations; a rule, unlike an iterated
  // image, gets no hit test or styling entries.
  KindOperations rule;
  // The size must be that of the whole record, as the init, destroy and solver functions work on
  // the object as an IterationRuleObject.
  rule.instanceSize = sizeof(IterationRuleObject);
  rule.init = &IterationRule_Init;
  rule.destroy = &IterationRule_Destroy;
  rule.transferClassData = &IterationRule_TransferClassData;
  RegisterKindOperations(KindId{kIterationRuleKind}, rule);

  KindOperations image;
  image.instanceSize = sizeof(IteratedImageObject);
  image.hitTest = &IteratedImage_HitTest;
  image.intersectsRect = &IteratedImage_IntersectsRect;
  image.init = &IteratedImage_Init;
  image.destroy = &IteratedImage_Destroy;
  image.writeHook = &IteratedImage_CheckSavable;
  image.defaultOpacity = &IteratedImage_DefaultOpacity;
  image.styleTraits = &IteratedImage_StyleTraits;
  image.colorClass = &IteratedImage_ColorClass;
  image.objectCategory = &IteratedImage_Category;
  RegisterKindOperations(KindId{kIteratedImageKind}, image);

  // Each id must be paired with the function of the same name: the two rule solvers share a
  // signature, so a swap would compile and take the depth from the wrong place.
  RegisterSolver(SolverId::IterationRule_Solve, &IterationRule_Solve);
  RegisterSolver(SolverId::IterationRule_SolveWithDepthValue, &IterationRule_SolveWithDepthValue);
  RegisterSolver(SolverId::IteratedImage_Solve, &IteratedImage_Solve);
  SetIteratedImageResizer(&IteratedImage_Resize);
  SetIterationImageCounter(&GeneratedCountOf);
}

}  // namespace vgp
