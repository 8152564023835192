#pragma once
// The resize and rotate tracker of a selected picture's corner handles: armed
// while the pointer hovers a handle, it scales the picture freely, uniformly
// or turns it (the arrow tool's mode at the press), blends toward the
// picture's own aspect ratio while Shift is held, and records one undo step
// per drag.

#include <cstdint>

#include "VGPCore/base/rect16.h"
#include "VGPCore/construction/sketch/gobj.h"
#include "VGPCore/interaction/pointer_state.h"

namespace vgp {

// The cursor codes of a hovered and of a grabbed handle.
inline constexpr int32_t kPictureHandleCursor = 16;
inline constexpr int32_t kPictureResizeCursor = 17;

// On one of the picture's handles: 1, and with the outputs the handle is
// grabbed (cursor code 16, callback PictureTracker_Track). Off them 0.
int Picture_CreateTracker(GObj* object, SketchPoint point, int32_t* cursor, ToolTrackCallback* callback);
int32_t PictureTracker_Track(void* item, uint32_t* point, uint32_t modifiers, int32_t phase, int64_t* data,
                             int32_t* cursor);
// One drag step at the pointer.
void PictureTracker_Drag(SketchPoint pointer, GObj* object, uint32_t modifiers);

// The tracker's state as tests read it.
struct PictureTrackerView {
  bool tracking = false;
  int32_t handle = -1;
  int32_t aspectStep = 0;
  bool undoRecorded = false;
  bool retickArmed = false;
};
PictureTrackerView PictureTrackerState();
// Ends any tracking (tests, shutdown).
void ResetPictureTracker();

}  // namespace vgp
