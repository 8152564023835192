#pragma once
// A caption's live references under the arrow: hovering one lights it and the
// object it names; pressing it makes the object flash (fading in and out on
// the sketch tick, nine steps round) until the button goes up; releasing it on
// a reference to an action button presses the button.

#include <cstdint>

#include "VGPCore/construction/sketch/gobj.h"

namespace vgp {

// One step of the flash: the object's level (0 hidden), how long it lasts and
// whether the object is highlighted meanwhile.
struct ReferenceFlashStep {
  float level;
  float seconds;
  bool highlight;
};
inline constexpr int kReferenceFlashSteps = 9;
extern const ReferenceFlashStep kReferenceFlashCycle[kReferenceFlashSteps];

// The step a flash starts at: a shown object fades out first (the sixth), a
// hidden one fades in (the first), a hidden button starts at the ninth.
int32_t FirstFlashStep(const GObj* object);

// Arms the tracker when the point lies on a reference of a referring text;
// answers whether it did.
bool ArmTextReferenceTracker(GObj* text, SketchPoint point);
int32_t TextReferenceTracker(void* item, uint32_t* point, uint32_t modifiers, int32_t phase, int64_t* data,
                             int32_t* cursor);
// Stops a running flash and puts the object back as it was.
void StopReferenceFlash();

}  // namespace vgp
