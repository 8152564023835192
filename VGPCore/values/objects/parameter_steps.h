#pragma once
// Stepping the selected parameters with the keys or the menu: presses in
// quick succession in one direction make one series, which is one undo step.

#include <cstdint>
#include <vector>

#include "VGPCore/construction/sketch/gobj.h"

namespace vgp {

// A press no later than this after the previous one continues its series.
inline constexpr uint32_t kParameterSeriesMs = 750;
// The name of the undo step (string list 8).
inline constexpr uint16_t kStepParametersUndoName = 28;

// Steps every selected parameter by one step up or down and recomputes what
// depends on them; the number of parameters stepped.
int32_t StepSelectedParameters(bool up);
// Steps one parameter by `steps` steps and recomputes what depends on it, as
// the stepper of a parameter's caption and its motions do; with undo, its
// value before the step is one undo step of its own. False for anything but a
// parameter, or when the new value cannot be written.
bool NudgeParameter(bool withUndo, GObj* object, int32_t steps);
// One undo step holding the parameters' values as they are now; 0, or 100
// when memory is short.
int32_t RecordParameterValuesUndo(const std::vector<GObj*>& parameters);
// Forgets the series, as when a sketch closes.
void ResetParameterSeries();

}  // namespace vgp
