#pragma once
// The Define Drawing Function command: a function read off the top edge of a
// selected drawing in the coordinate system to use.

#include <cstdint>

#include "VGPCore/construction/sketch/gobj.h"

namespace vgp {

// Asked before a drawing whose outline is a solid rectangle is made a
// function (its height is the same everywhere).
inline constexpr int32_t kSolidDrawingQuestion = 440;

// Whether the drawing's pixels give a profile that varies, that is, whether
// it has transparent pixels around its opaque ones. In force: a scan of the
// drawing's alpha on the worker pool; tests may install their own (nullptr
// puts the scan back).
using DrawingProfileTest = bool (*)(const GObj* drawing);
void SetDrawingProfileTest(DrawingProfileTest test);

// Execute 77: the function of the selected picture, made as one undo step and
// then the only selection; a solid picture is made one only when the user
// says so.
void Command_DefineDrawingFunction(int32_t argument);

}  // namespace vgp
