#pragma once
// The transient flags that the drawing passes set on an object around its
// drawing: highlighted, ghost, fading, drawn as selected, dimmed. They live in
// the object's header, which is never written to a file as it is.

#include <cstdint>

#include "VGPCore/construction/sketch/gobj.h"

namespace vgp {

inline constexpr uint8_t kDrawFlagHighlighted = 0x01;
inline constexpr uint8_t kDrawFlagPressedInverted = 0x02;
inline constexpr uint8_t kDrawFlagGhost = 0x04;
inline constexpr uint8_t kDrawFlagFading = 0x08;
inline constexpr uint8_t kDrawFlagDrawnSelected = 0x40;
inline constexpr uint8_t kDrawFlagDimmed = 0x80;

inline uint8_t DrawFlagsOf(const GObj* object) { return object->drawFlags; }
inline void SetDrawFlags(GObj* object, uint8_t flags) { object->drawFlags = flags; }

}  // namespace vgp
