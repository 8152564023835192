#pragma once
// Where the next undo step starts from as far as the label sequences go: the
// sequences as a user action finds them. Naming objects between steps (a
// menu naming what it would act on) moves them too, and undoing a step gives
// back only the letters the step itself used.

#include <array>

#include "VGPCore/construction/sketch/sketch.h"

namespace vgp {

using LabelSequences = std::array<AutoLabelSequence, kAutoLabelSequenceCount>;

// The sketch's sequences as they are now.
LabelSequences LabelSequencesOf(const Sketch* sketch);

// The sketch's sequences as they are now become the start of its next step.
void NoteStepStart(const Sketch* sketch);

}  // namespace vgp
