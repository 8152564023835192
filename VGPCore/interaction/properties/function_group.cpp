// The property group of functions read off a drawing: how smoothly the drawing
// is sampled, and whether the function is written y = ... . The smoothing
// follows the page's slider at once; OK records it as one undo step with the
// notation, cancel puts the smoothing back.

#include <algorithm>

#include "VGPCore/construction/commands/data_function_samples.h"
#include "VGPCore/construction/commands/function_notation.h"
#include "VGPCore/construction/graph/recompute.h"
#include "VGPCore/construction/sketch/object_kind_services.h"
#include "VGPCore/construction/tables/named_rows.h"
#include "VGPCore/interaction/properties/property_group_handlers.h"

namespace vgp {

namespace {

constexpr int32_t kLastSmoothing = kSmoothingLevels - 1;

bool KnownMode(int32_t mode) { return mode >= kPropGather && mode <= kPropCancel; }

struct AtGather {
  const GObj* object = nullptr;
  int32_t smoothing = 0;
} g_atGather;

// The level a field asks for: above 6 counts as 7, below 1 as 0.
int32_t LevelOf(const PropertyField& field) {
  return static_cast<int32_t>(std::clamp<int64_t>(field.value.integer, 0, kLastSmoothing));
}

void SetSmoothingNow(GObj* object, int32_t level) {
  if (!SetDataFunctionSmoothing(level, object)) return;
  if (!InToolScriptMode()) RecomputeDependents(object);
}

bool WrittenWithY(GObj* object) {
  const int32_t* named = ObjectKindServicesInUse().FunctionNotationFlag(object);
  return named && *named == 0;
}

}  // namespace

bool FunctionGroup_Update(GObj* object, PropertyField* f) {
  if (!object || !f || object->constraint != kDataFunctionRow) return false;
  if (f[kFunctionSmoothing].state == kPropFieldHidden) return false;
  const int32_t level = LevelOf(f[kFunctionSmoothing]);
  if (level == DataFunctionSmoothing(object)) return false;
  SetSmoothingNow(object, level);
  return true;
}

int32_t FunctionGroup(int32_t mode, GObj* object, PropertyField* f) {
  if (!KnownMode(mode)) return mode - 1;
  if (object->constraint != kDataFunctionRow) return 0;
  if (mode == kPropGather) {
    g_atGather = {object, DataFunctionSmoothing(object)};
    f[kFunctionSmoothing] = {0, kPropFieldChoiceAll, 0, {.integer = g_atGather.smoothing}, kLastSmoothing, 0};
    const bool hasNotation = ObjectKindServicesInUse().FunctionNotationFlag(object) != nullptr;
    f[kFunctionWithY] = {
        0, hasNotation ? kPropFieldEnabled : kPropFieldHidden, 0, {.integer = WrittenWithY(object) ? 1 : 0}, 1, 0};
    return 0;
  }
  const int32_t before = g_atGather.object == object ? g_atGather.smoothing : DataFunctionSmoothing(object);
  g_atGather = {};
  if (mode == kPropCancel) {
    SetSmoothingNow(object, before);
    return 0;
  }
  const int32_t level = LevelOf(f[kFunctionSmoothing]);
  if (level != before) {
    // The slider already changed the object: it goes back so that the change
    // is made once more as a step the user can undo.
    SetDataFunctionSmoothing(before, object);
    if (InToolScriptMode() || RecordSmoothingUndo(level, object) == 0) SetSmoothingNow(object, level);
  }
  const bool withY = f[kFunctionWithY].value.integer != 0;
  if (f[kFunctionWithY].state != kPropFieldHidden && withY != WrittenWithY(object)) {
    if (InToolScriptMode() || RecordFunctionNotationUndo(object) == 0) ToggleFunctionNotationStep(object);
  }
  return 0;
}

}  // namespace vgp
