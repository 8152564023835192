// Stepping the selected parameters in series that undo as one step.

#include "VGPCore/values/objects/parameter_steps.h"

#include <vector>

#include "VGPCore/construction/commands/motion_undo.h"
#include "VGPCore/construction/graph/recompute.h"
#include "VGPCore/construction/sketch/selection.h"
#include "VGPCore/construction/sketch/sketch.h"
#include "VGPCore/construction/sketch/sketch_services.h"
#include "VGPCore/values/objects/parameters.h"
#include "platform/services/platform_services.h"

namespace vgp {
namespace {

// Steps parameters and joins quick presses into one undo step. A press collects the selected
// parameters, records their old values unless it continues the running series, steps them,
// recomputes, and then stores sketch, selection, direction and deadline in the shared g_series for
// the next press to compare. Nudging a single parameter leaves that series alone.
struct StepSeries {
  const Sketch* sketch = nullptr;
  int32_t selectionCounter = 0;
  bool up = false;
  uint32_t deadline = 0;
};

StepSeries g_series;

// The chain is copied into a vector because recording undo relinks the same workLink fields.
std::vector<GObj*> SelectedParameters() {
  std::vector<GObj*> parameters;
  GObj* last = nullptr;
  for (GObj* object = SelectionToChain(&last); object; object = object->workLink) {
    if (IsParameter(object)) parameters.push_back(object);
  }
  return parameters;
}

// The signed difference keeps working when the tick counter wraps: deadline 0x10 less now
// 0xFFFFFFF0 is 32, still ahead.
bool ContinuesSeries(const Sketch* sketch, bool up, uint32_t now) {
  return g_series.sketch == sketch && g_series.selectionCounter == sketch->selectionCounter && g_series.up == up &&
         static_cast<int32_t>(g_series.deadline - now) > 0;
}

}  // namespace

int32_t RecordParameterValuesUndo(const std::vector<GObj*>& parameters) {
  GObj* chain = nullptr;
  // Linking from the back leaves the chain in the vector's order.
  for (auto it = parameters.rbegin(); it != parameters.rend(); ++it) {
    (*it)->motionState = kValueChanged;
    (*it)->workLink = chain;
    chain = *it;
  }
  const int32_t result =
      RecordMotionUndo(UndoDescription{kStepParametersUndoName, kNoDisplayCode, false, nullptr}, chain);
  // The mark only serves the recording, so it is taken off whether or not that succeeded.
  for (GObj* parameter : parameters) parameter->motionState = kNotMoving;
  return result;
}

int32_t StepSelectedParameters(bool up) {
  Sketch* sketch = CurrentSketch();
  if (!sketch) return 0;
  const uint32_t now = Platform().GetTickCount();
  const std::vector<GObj*> parameters = SelectedParameters();
  if (parameters.empty()) return 0;
  // The values before the series, recorded as one step.
  if (!ContinuesSeries(sketch, up, now)) RecordParameterValuesUndo(parameters);
  SketchServices& services = SketchServicesInUse();
  for (GObj* parameter : parameters) {
    services.NotifyMotionsObjectChanged(parameter);
    StepParameter(up ? 1 : -1, parameter);
  }
  // Recomputing waits until every parameter is stepped, so an object that depends on several does
  // not mix old and new values.
  for (GObj* parameter : parameters) {
    RecomputeObject(parameter, nullptr, false);
    RecomputeDependents(parameter);
  }
  g_series = {sketch, sketch->selectionCounter, up, now + kParameterSeriesMs};
  return static_cast<int32_t>(parameters.size());
}

bool NudgeParameter(bool withUndo, GObj* object, int32_t steps) {
  if (!object || !IsParameter(object)) return false;
  if (withUndo && RecordParameterValuesUndo({object}) != 0) return false;
  SketchServicesInUse().NotifyMotionsObjectChanged(object);
  if (!StepParameter(steps, object)) return false;
  RecomputeObject(object, nullptr, false);
  RecomputeDependents(object);
  return true;
}

void ResetParameterSeries() { g_series = {}; }

}  // namespace vgp
