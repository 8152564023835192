#pragma once
// The transient flags that the drawing passes set on an object around its
// drawing: highlighted, ghost, fading, drawn as selected, dimmed. They are not
// part of the object's stored record, so they are kept here by object.

#include <cstdint>

#include "VGPCore/construction/sketch/gobj.h"

namespace vgp {

inline constexpr uint8_t kDrawFlagHighlighted = 0x01;
inline constexpr uint8_t kDrawFlagPressedInverted = 0x02;
inline constexpr uint8_t kDrawFlagGhost = 0x04;
inline constexpr uint8_t kDrawFlagFading = 0x08;
inline constexpr uint8_t kDrawFlagDrawnSelected = 0x40;
inline constexpr uint8_t kDrawFlagDimmed = 0x80;

uint8_t DrawFlagsOf(const GObj* object);
// Flags 0 forget the object.
void SetDrawFlags(const GObj* object, uint8_t flags);
void ClearAllDrawFlags();

}  // namespace vgp
