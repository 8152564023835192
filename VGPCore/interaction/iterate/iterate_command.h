#pragma once
// The Iterate command: the mapping model, the objects that may serve as
// images, the pick session that assigns them, the Iterate dialog and the
// final iteration with its one undo step.

#include <cstdint>

#include "VGPCore/construction/sketch/gobj.h"
#include "VGPCore/interaction/iterate/iterate_model.h"

namespace vgp {

inline constexpr int32_t kIterateExecute = 61;
// The argument bit of "Iterate To Depth": the newest selected value gives the depth.
inline constexpr int32_t kIterateToDepthArgument = 256;
// The flag mark of the objects that may be picked as images.
inline constexpr int32_t kFlagMarkIterationTarget = 0;

void Command_Iterate(int32_t argument);

// Marks the pre-images and everything that depends on them (never an action
// button through its parents) and checks that images exist: 0, or the error
// 145 to 147 (the marks are then cleared).
int32_t IterateMarkTargets(const IterateModel& model);
// The pick session's tests, for the dialog and the tests.
bool IteratePick_Accept(GObj* object, int32_t mode, uintptr_t data);
int32_t IteratePick_Hover(GObj* previous, GObj* hovered, int32_t mode, uintptr_t data);

}  // namespace vgp
