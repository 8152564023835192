#pragma once
// The routine that shows a just-set mark's feedback on the front view. It
// draws, so it lives in the drawing layer, which installs it at start-up; the
// core reaches it through the object-kind services' ShowMarkFeedback.

#include <cstddef>
#include <cstdint>

#include "VGPCore/construction/sketch/gobj.h"

namespace vgp {

// (marked objects, their count, the mark slot's group)
using MarkFeedbackRunner = void (*)(GObj* const* objects, size_t count, int32_t group);

// Installs the runner; nullptr leaves marks without feedback.
void SetMarkFeedbackRunner(MarkFeedbackRunner runner);
MarkFeedbackRunner MarkFeedbackRunnerInUse();

}  // namespace vgp
