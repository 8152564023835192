#pragma once
// The live preview of a transformation dialog: the images as the settings
// stand, undone and made again on every change, so that exactly one preview
// is shown at a time and none is left when the dialog closes.

#include "VGPCore/interaction/transform/transform_settings.h"

namespace vgp {

// Removes the preview shown (undoing back to the history as it was before
// it and selecting what was selected then); then, while the settings' live
// preview flag is set, chooses the row, builds the parents quietly and makes
// the provisional images.
void RefreshTransformPreview(TransformSettings& settings);
// Takes the preview away, if one is shown.
void RemoveTransformPreview();

}  // namespace vgp
