#pragma once
// What a text or a table may quote of a measurement or value object: its
// label, its name, its number with the unit, its number with a sign in front,
// or its whole caption. Functions offer their label and their caption.

#include <cstdint>

#include "VGPCore/construction/sketch/gobj.h"

namespace vgp {

// Part codes as texts store them.
inline constexpr int32_t kValuePartNumber = 0;  // requested as 0: normalised to 12
inline constexpr int32_t kValuePartCaption = 1;
inline constexpr int32_t kValuePartLabel = 10;
inline constexpr int32_t kValuePartName = 11;
inline constexpr int32_t kValuePartPlainNumber = 12;
inline constexpr int32_t kValuePartSignedNumber = 13;
inline constexpr int32_t kValuePartCalculation = 14;

// The part a request comes to for this object.
int32_t NormalizeValuePart(const GObj* object, int32_t part);

// The text-host slot of kinds 7 and 11.
const void* ValueObject_TextHostOps(const GObj* object);

}  // namespace vgp
