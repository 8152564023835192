#pragma once
// What a transformation dialog accepts from the sketch while it is open: a
// click on a point, a value, an angle mark or a straight object marks it as
// the centre, the vector, the angle, the distance or the ratio, switches the
// settings to use it, and rebuilds the preview at once.

#include <cstdint>

#include "VGPCore/construction/sketch/gobj.h"
#include "VGPCore/interaction/picking/pick_session.h"
#include "VGPCore/interaction/transform/transform_settings.h"

namespace vgp {

// Starts the pick session of a transformation dialog over the settings;
// onlySelected is the one object being transformed (null when several are):
// it cannot be picked as the centre.
void BeginTransformPicking(TransformSettings& settings, GObj* onlySelected);
// Ends the session and forgets the settings.
void EndTransformPicking();

// The session's callbacks, as the pick session calls them.
bool TransformPick_Accept(GObj* object, int32_t mode, uintptr_t data);
void TransformPick_Click(GObj* object, GObj* referenceText, int32_t mode, uintptr_t data, PickHandler* result);
int32_t TransformPick_Hover(GObj* previous, GObj* hovered, int32_t mode, uintptr_t data);

}  // namespace vgp
