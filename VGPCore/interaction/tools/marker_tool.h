#pragma once
// The marker tool's clicks and drags on marks and on the paths they go on:
// a click on a straight object or a circle adds a tick mark there, a click
// on a tick mark gives it one stroke more and a drag slides it along its
// path, a press on an angle mark gives it one arc more. The tool works
// through the pointer dispatch's tracker: hovering arms the tracker for the
// object under the pointer.

#include <cstdint>

#include "VGPCore/base/geometry_utils.h"
#include "VGPCore/construction/sketch/gobj.h"

namespace vgp {

// The states of one press.
enum MarkerState : int32_t {
  kMarkerOnPath = 1,
  kMarkerOnTickMark = 2,
  kMarkerAddedTickMark = 4,
  kMarkerChangedTickMark = 5,
  kMarkerChangedAngleMark = 6,
  kMarkerSlidingTickMark = 9,
  kMarkerEnded = 10,
};

// Cursor and status codes of the hover.
inline constexpr int32_t kMarkerDrawCursor = 23;
inline constexpr int32_t kMarkerPressCursor = 24;
inline constexpr int32_t kMarkerPathCursor = 26;
inline constexpr int32_t kMarkerTickMarkCursor = 28;
inline constexpr int32_t kMarkerAngleMarkCursor = 30;

// The object under the point that the marker acts on: a tick mark, an angle
// mark, a straight object or a circle; null for anything else.
GObj* MarkerHitTest(uint32_t modifiers, SketchPoint point);
// The hover step of the tool: arms the tracker over an object it acts on,
// or ends an armed one.
void MarkerTool_Hover(uint32_t modifiers, uint32_t point);
// The tracker (ToolTrackCallback) of one press.
int32_t MarkerTool_Track(void* item, uint32_t* point, uint32_t modifiers, int32_t phase, int64_t* data,
                         int32_t* cursor);
// The state of the press in progress.
int32_t MarkerTool_State();

}  // namespace vgp
