#pragma once
// The one-line description of what an animate button does to one target, as
// the animation page lists it: how a point moves or how a parameter changes,
// with its direction, speed and range in the sketch's units.

#include <cstddef>
#include <cstdint>
#include <span>

#include "VGPCore/construction/sketch/gobj.h"
#include "VGPCore/values/records/animation_setting_record.h"

namespace vgp {

// The room a description is written into, the terminator included.
inline constexpr size_t kAnimationDescriptionCapacity = 100;

// Writes the description of target `index` (1-based) into `out`, which holds
// kAnimationDescriptionCapacity characters, terminated; answers its length.
// An index without a target or record, or a target that is neither a point
// nor a value, gives the empty text.
size_t DescribeAnimationSetting(int32_t index, char16_t* out, std::span<GObj* const> targets,
                                std::span<const AnimationSetting> settings);

// The directive callback of the description (context: the target and its
// record); answers the full length of the letter's text.
size_t ExpandAnimationDescriptionLetter(char16_t letter, int32_t index, void* context, size_t capacity, char16_t* out);

}  // namespace vgp
