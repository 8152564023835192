// The Iterate command: marking the possible images, the pick session, the dialog and the confirmed iteration.

#include "VGPCore/interaction/iterate/iterate_command.h"

#include "VGPCore/construction/graph/marks.h"
#include "VGPCore/construction/sketch/construction_order.h"
#include "VGPCore/construction/sketch/selection.h"
#include "VGPCore/construction/sketch/sketch.h"
#include "VGPCore/construction/tables/construction_checks.h"
#include "VGPCore/construction/tables/named_rows.h"
#include "VGPCore/document/streams/error_messages.h"
#include "VGPCore/interaction/picking/pick_session.h"
#include "VGPCore/kinds/iteration/iteration_create.h"
#include "VGPCore/kinds/iteration/iteration_rule.h"
#include "platform/bridge/host_bridge.h"
#include "platform/services/string_list_table.h"

namespace vgp {

namespace {

constexpr int kPicking = 1;
constexpr int kIterateHelpTopic = 49;

bool IsValueObject(const GObj* object) { return GenusIsA(GenusRow{object->genus}, GenusRow{kMeasurementGenus}); }

// Command_Iterate calls this when the dialog closes, whether confirmed or not, and
// IterateMarkTargets calls it when it reports an error, so no mark outlives the command.
void ClearTargets() { Marks_Unset(kFirstFlagMarkSlot + kFlagMarkIterationTarget); }

int32_t ReloadDialog(void*) { return 1; }

// The data is the address of the dialog state on Command_Iterate's stack, so it holds only until
// EndPickSession.
void Pick(GObj* object, GObj*, int32_t, uintptr_t data, PickHandler* result) {
  auto* state = reinterpret_cast<IterateDialogState*>(data);
  if (!state || !object) return;
  IterateDialog_AssignImage(*state, object);
  if (result) *result = &ReloadDialog;
}

// The selection is walked from its head, the newest object, so the newest value wins. It is taken
// out of the selection so that it cannot become a pre-image too. The caller must have checked that
// there is a current sketch.
GObj* TakeDepthValue() {
  const Sketch* sketch = CurrentSketch();
  for (GObj* o = sketch->selectionHead; o && o != kNoLink; o = o->nextSelected) {
    if (IsValueObject(o)) {
      Selection_RemoveObject(o);
      return o;
    }
  }
  return nullptr;
}

}  // namespace

// Spreads the mark from parents to children in one pass over the sketch, which reaches indirect
// dependents only because an object's parents stand before it in that order.
int32_t IterateMarkTargets(const IterateModel& model) {
  const Sketch* sketch = CurrentSketch();
  if (!sketch) return -1;
  for (GObj* pre : model.preImages) SetFlagMark(pre, kFlagMarkIterationTarget);
  bool dependentPoint = false;
  bool dependentValue = false;
  for (GObj* o = sketch->firstObject; o && o != kNoLink; o = o->nextInOrder) {
    // The pre-images already carry the mark, so they are passed over here and do not count as
    // dependents of their own.
    if (HasFlagMark(o, kFlagMarkIterationTarget) || o->constraint == kButtonRow) continue;
    size_t count = 0;
    GObj* const* parents = ParentsOf(o, &count);
    bool marked = false;
    for (size_t i = 0; i < count && !marked; ++i) marked = HasFlagMark(parents[i], kFlagMarkIterationTarget);
    if (!marked) continue;
    SetFlagMark(o, kFlagMarkIterationTarget);
    // A hidden or undefined point is still marked, so the mark reaches its own children, but it
    // does not count as an image the user could pick.
    if (o->kind == kPointKind && o->defined && o->visibility == kObjectShown) {
      dependentPoint = true;
    } else if (IsValueObject(o)) {
      dependentValue = true;
    }
  }
  bool points = false;
  bool values = false;
  for (const GObj* pre : model.preImages) (pre->kind == kPointKind ? points : values) = true;
  int32_t error = 0;
  // Only the kinds among the pre-images need a dependent of the same kind. With points and values
  // selected and only a dependent value found, the error is the one for points; with neither
  // found, it is the one for both.
  if (points && !values && !dependentPoint) error = kIterateErrorPoints;
  if (values && !points && !dependentValue) error = kIterateErrorValues;
  if (points && values) {
    if (!dependentValue)
      error = dependentPoint ? kIterateErrorValues : kIterateErrorBoth;
    else if (!dependentPoint)
      error = kIterateErrorPoints;
  }
  if (error != 0) {
    ClearTargets();
    Error_Show(error, false);
  }
  return error;
}

// An image must be of the same sort as its pre-image, a point for a point and a value for a value.
// The current pre-image is read anew at each call, so the test follows the dialog as it moves on.
// Pre-images are marked too and may serve as images.
bool IteratePick_Accept(GObj* object, int32_t, uintptr_t data) {
  const auto* state = reinterpret_cast<const IterateDialogState*>(data);
  if (!state || !object || !HasFlagMark(object, kFlagMarkIterationTarget)) return false;
  const IterateModel& model = state->model;
  if (model.n == 0) return false;
  const GObj* current = model.preImages[model.currentPreImage];
  return current->kind == kPointKind ? object->kind == kPointKind : IsValueObject(object);
}

int32_t IteratePick_Hover(GObj*, GObj* hovered, int32_t, uintptr_t data) {
  auto* state = reinterpret_cast<IterateDialogState*>(data);
  if (!state || state->model.n == 0) return 0;
  IterateModel& model = state->model;
  const GObj* current = model.preImages[model.currentPreImage];
  // The general prompt stays unless the hovered object fits the sort of the current pre-image.
  int32_t item = model.promptKind;
  if (hovered && hovered->kind == kPointKind && current->kind == kPointKind) item = kHintImagePoint;
  if (hovered && IsValueObject(hovered) && current->kind != kPointKind) item = kHintImageValue;
  model.caption = GetListString(kIterateTextList, item);
  model.captionChanged = true;
  return 1;
}

void Command_Iterate(int32_t argument) {
  Sketch* sketch = CurrentSketch();
  if (!sketch) return;
  IterateDialogState state;
  // This comes before the model is set up, which would otherwise take a free parameter as a
  // pre-image or drop any other value from the selection.
  if (argument & kIterateToDepthArgument) state.model.depthValue = TakeDepthValue();
  // A failed set-up has made neither cells nor a preview, so there is nothing to release.
  if (IterateModel_Init(state.model) != 0) return;
  IterateDialog_InitState(state);
  IterateDialog_SyncOptions(state);
  if (IterateMarkTargets(state.model) != 0) {
    IterateModel_Release(state.model);
    return;
  }
  BeginPickSession(&IteratePick_Accept, &Pick, &IteratePick_Hover, nullptr, reinterpret_cast<uintptr_t>(&state));
  state.model.pickActive = true;
  const bool confirmed = Host().RunDialogOfKind(kPicking, nullptr, kDialogIterate, &state, kIterateHelpTopic);
  EndPickSession();
  state.model.pickActive = false;
  ClearTargets();
  if (!confirmed) {
    IterateModel_Release(state.model);
    return;
  }
  IterateModel_FillIdentity(state.model);
  // The build destroys the preview before it makes the final iteration, and does not store the
  // result in the model. The release below therefore leaves the new rule alone.
  GObj* rule = IterateModel_Build(state, false);
  IterateRememberTableChoice(state.options[kOptionGenerateTable].value != 0);
  IterateModel_Release(state.model);
  if (!rule) return;
  Selection_Clear();
  size_t count = 0;
  GObj* const* children = ChildrenOf(rule, &count);
  for (size_t i = 0; i < count; ++i) {
    if (IsDefinedAndShown(children[i])) Selection_Add(children[i]);
  }
}

}  // namespace vgp
