#pragma once
// Presentations: buttons that run their child buttons all at once or one
// after another with pauses, and finish by stopping what still runs under
// them.

#include <cstdint>

#include "VGPCore/kinds/buttons/button_object.h"

namespace vgp {

// Runs the next steps of a sequence until a child keeps running or a pause
// is due; answers the first error of a child.
int32_t Presentation_RunSteps(ButtonObject* presentation);
// Stops every child still running under the presentation and ends it.
void Presentation_Finish(ButtonObject* presentation);
// Whether the button is the last child of a sequential presentation.
bool Presentation_IsLastStep(const ButtonObject* presentation, const ButtonObject* button);
// Starts a presentation that is not running; its result.
int32_t Presentation_Start(ButtonObject* presentation);

}  // namespace vgp
