#pragma once
// The core's side of the sketch view's mouse events: a press decides from the
// tool, the modifiers and what lies under the pointer which interaction it
// starts; moves carry it on, the release or an abort ends it; with no button
// down, moves give hover feedback. The view makes the document's sketch
// current around every call and passes the point packed (x low, y high).

#include <cstdint>

#include "VGPCore/construction/sketch/gobj.h"

namespace vgp {

namespace pointer_modifier {
inline constexpr uint32_t kShift = 0x123;  // the view sets all four bits together
inline constexpr uint32_t kExtend = 0x2;   // what selection and tools test of Shift
inline constexpr uint32_t kSnap = 0x1;
inline constexpr uint32_t kRightButton = 0x4;
inline constexpr uint32_t kProperties = 0x8;
inline constexpr uint32_t kAlt = 0x10;
inline constexpr uint32_t kDoubleClickPress = 0x40;
}  // namespace pointer_modifier

// The tool classes of the press and the hover dispatch.
enum ToolClass : int32_t {
  kArrowToolClass = 0,
  kConstructionToolClass = 1,
  kInformationToolClass = 2,
  kTextToolClass = 3,
  kMarkerToolClass = 4,
  kNoToolClass = 5,
};
int32_t PressToolClass(int32_t tool);
int32_t HoverToolClass(int32_t tool);

void HandlePointerDown(uint32_t modifiers, uint32_t point);
void HandlePointerMove(uint32_t modifiers, uint32_t point);
void HandlePointerUp(uint32_t modifiers, uint32_t point);
void HandlePointerDoubleClick(uint32_t modifiers, uint32_t point);
void AbortPointerState();
void ResetPointerPoint();
// The state machine's release and move steps.
void FinishPointerPress(uint32_t modifiers, uint32_t point, bool real);
void ContinuePointerDrag(uint32_t modifiers);
void ShowHoverFeedback(uint32_t modifiers);

// Back to a fresh dispatch: no press recorded (tests, shutdown).
void ResetPointerDispatch();

}  // namespace vgp
