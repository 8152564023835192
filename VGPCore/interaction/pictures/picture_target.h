#pragma once
// Which picture a paste or a drop would replace: the picture under the drop
// point, or the one object selected, when it shows a picture.

#include "VGPCore/base/rect16.h"
#include "VGPCore/construction/sketch/gobj.h"

namespace vgp {

// 1 with the object hit (or selected) and the primary picture whose pixels
// it shows; 0 when there is none. A point under the drop point answers 0:
// a drop there hangs a new picture on it instead.
int Picture_FindTarget(const SketchPoint* position, GObj** object, GObj** picture);

// The hit filter of drops: points and objects that show a picture.
int Picture_TargetFilter(GObj* object, uint32_t* point, intptr_t userData);

}  // namespace vgp
