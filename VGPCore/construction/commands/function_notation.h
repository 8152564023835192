#pragma once
// Switching a function between its two written forms, f(x) = ... and
// f: y = ..., as one undo step that carries the change to the function's
// derivatives, so that a function and its derivatives that agree keep
// agreeing through undo and redo.

#include <cstdint>

#include "VGPCore/construction/sketch/gobj.h"

namespace vgp {

// The undo name of the step (string list 8).
inline constexpr uint16_t kFunctionNotationUndoName = 33;

// Records the step and carries it out: 1, or 0 when no undo step could be
// had (nothing changes then).
int32_t RecordFunctionNotationUndo(GObj* value);
// Flips the object's notation, rebuilds its caption, and does the same for
// every derivative of it (the same in both directions).
void ToggleFunctionNotationStep(GObj* value);

}  // namespace vgp
