#pragma once
// The Transform menu's four items: translate, rotate and dilate open their
// dialog over the sketch's transformation settings with a live preview and
// picking in the sketch, and make the images as one undo step on OK; reflect
// makes them at once in the marked (or nearest) mirror.

#include <cstdint>

#include "VGPCore/interaction/transform/transform_settings.h"

namespace vgp {

// The command table's execute index of the four items (argument: the type).
inline constexpr int32_t kTransformExecute = 4;

// Help topics the dialogs open with.
inline constexpr int kTranslateHelpTopic = 2;
inline constexpr int kRotateHelpTopic = 3;

// 0, or the code of what was refused.
int32_t Command_Transform(int32_t type);
// Between the internal units (radians, pixels) and the sketch's display
// units, for the values the type's dialog shows.
void ConvertTransformSettings(TransformSettings& settings, bool toDisplay, int32_t type);

}  // namespace vgp
