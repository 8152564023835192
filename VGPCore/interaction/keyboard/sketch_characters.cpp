// '+', '-', '!' and the button shortcuts on the selection.

#include "VGPCore/interaction/keyboard/sketch_characters.h"

#include <vector>

#include "VGPCore/construction/sketch/selection.h"
#include "VGPCore/construction/sketch/sketch.h"
#include "VGPCore/construction/sketch/sketch_services.h"
#include "VGPCore/construction/tables/named_rows.h"
#include "VGPCore/interaction/commands/table_commands.h"
#include "VGPCore/interaction/keyboard/sketch_keys.h"
#include "VGPCore/kinds/loci/point_array.h"
#include "VGPCore/kinds/tables/table_object.h"
#include "VGPCore/values/objects/parameter_steps.h"
#include "VGPCore/values/objects/parameters.h"

namespace vgp {

namespace {

// Newest first, as the list itself runs; both null and kNoLink end it. Copying the objects out
// lets PlusOrMinus change them without following nextSelected links meanwhile.
std::vector<GObj*> SelectedObjects(Sketch* sketch) {
  std::vector<GObj*> objects;
  for (GObj* o = sketch->selectionHead; o && o != kNoLink; o = o->nextSelected) objects.push_back(o);
  return objects;
}

bool IsIteration(const GObj* object) {
  return object->kind == kIteratedImageKind || object->constraint == kIterationTableRow;
}

// A point array's sample count by a third more or a quarter fewer, kept
// between the kind's floor and the preferences' maximum.
bool StepSamples(GObj* array, bool more) {
  const PointArrayObject* record = PointArrayOf(array);
  const int32_t before = record->sampleCount;
  // Invalidated once as the array stands and once after the step, so that the areas of both the
  // old and the new samples are drawn again.
  SketchServicesInUse().InvalidateObject(array);
  PointArray_StepSampleCount(array, more);
  SketchServicesInUse().InvalidateObject(array);
  // The record is fetched again for the comparison. An array already at its limit keeps its count
  // and does not count as applied.
  return PointArrayOf(array)->sampleCount != before;
}

bool PlusOrMinus(Sketch* sketch, bool more) {
  bool applied = false;
  bool anyParameter = false;
  std::vector<GObj*> iterations;
  for (GObj* o : SelectedObjects(sketch)) {
    if (IsParameter(o)) {
      // Only noted here: StepSelectedParameters takes no object and steps the whole selection, so
      // a call for each parameter would step them all several times.
      anyParameter = true;
    } else if (o->kind == kPointArrayKind) {
      applied |= StepSamples(o, more);
    } else if (IsIteration(o)) {
      iterations.push_back(o);
    } else if (o->kind == kTableKind && o->constraint == kTableRow) {
      applied |= Table_StepEntries(o, more);
    }
  }
  if (anyParameter) applied |= StepSelectedParameters(more) > 0;
  const SketchKeyRoutines& routines = SketchKeyRoutinesInUse();
  // The routine changes every selected iteration's rule once.
  if (!iterations.empty() && routines.changeIterationDepth) {
    // One call with the newest selected iteration, by +1 or -1. The |= evaluates its right side
    // even when something was applied before.
    applied |= routines.changeIterationDepth(iterations.front(), more ? 1 : -1);
  }
  return applied;
}

}  // namespace

bool ApplySketchCharacter(char16_t character) {
  Sketch* sketch = CurrentSketch();
  if (!sketch) return false;
  const SketchKeyRoutines& routines = SketchKeyRoutinesInUse();
  if (character == u'!') return routines.reseedIterations && routines.reseedIterations();
  if (character == u'+' || character == u'-') {
    // Without a selection '+' and '-' end here and never reach pressShortcut below, so neither can
    // press a button.
    if (!sketch->selectionHead || sketch->selectionHead == kNoLink) return false;
    return PlusOrMinus(sketch, character == u'+');
  }
  return routines.pressShortcut && routines.pressShortcut(character);
}

}  // namespace vgp
