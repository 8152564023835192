#pragma once
// The built-in pictures (resource browser items, parameter stepper arrows) as
// compiled-in PNG resources, loaded into pictures at their pixel size.

#include "platform/drawing/picture_layer.h"

namespace vgp {

// The picture of a resource named "IDR_PICICONRES_" and the icon's name, the
// case of the name ignored; null for a name that is not one of them.
PictureImage* LoadPictureIconResource(const char* resourceName);

}  // namespace vgp
