#pragma once
// The transient flags that change how an object is drawn: highlighted (the
// object the pointer, a link or a played step points at), ghost, fading
// (dimmed by the program's fade level), drawn as selected, dimmed. They live
// in the object's header and are never written to a file. Whoever sets one
// clears it again; the setters here redraw the object when its look changes.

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
inline bool HasDrawFlag(const GObj* object, uint8_t flag) { return (object->drawFlags & flag) != 0; }

// Sets or clears one flag (or several) on the object; when that changes the
// flags, the object's area of the current sketch is made dirty so that the
// next paint shows it. Answers whether all of the flags were set before.
bool SetObjectDrawFlag(GObj* object, uint8_t flag, bool on);

// The same for every object of a chain through the work links (null ends
// it), as a batch that fades or blinks together marks its members.
void SetChainDrawFlag(GObj* chain, uint8_t flag, bool on);

}  // namespace vgp
