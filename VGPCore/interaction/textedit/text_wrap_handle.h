#pragma once
// The wrap handle of a selected text: the 6 by 6 pixel square at its lower
// right corner. Dragged, it sets the width at which the text wraps (at least
// 10 pixels); the text's place and width before the drag are one undo step.

#include <cstdint>

#include "VGPCore/construction/sketch/gobj.h"
#include "VGPCore/interaction/pointer_state.h"

namespace vgp {

inline constexpr int32_t kWrapHandleSize = 6;
inline constexpr int32_t kNarrowestWrap = 10;
inline constexpr uint16_t kTextPositionUndoName = 20;
inline constexpr uint8_t kUndoTextPosition = 20;

// A selected free or referring text shows the handle.
bool IsWrapHandleCandidate(const GObj* text);
bool IsOnWrapHandle(const GObj* text, SketchPoint point);
// The width the text wraps at now: its column's, else its box less the margins.
int32_t TextWrapWidthOf(GObj* text);
// The tracker of the handle (armed by the hover over it).
int32_t TextWrapTracker(void* item, uint32_t* point, uint32_t modifiers, int32_t phase, int64_t* data, int32_t* cursor);
// Arms the tracker when the point is on a candidate's handle; answers whether it did.
bool ArmTextWrapTracker(GObj* text, SketchPoint point);

void RegisterTextPositionUndo();

}  // namespace vgp
