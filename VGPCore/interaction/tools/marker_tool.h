#pragma once
// The marker tool: a freehand pen with some geometric sense. A drag from
// empty space draws ink, and with Shift while ink is shown erases it; a click
// on a straight object or a circle adds a tick mark there, a click on a tick
// mark gives it one stroke more and a drag slides it along its path, a press
// on an angle mark gives it one arc more; a drag from a point where straight
// objects meet, or from a straight object across another one, marks the
// angle between them. The tool works through the pointer dispatch's tracker:
// hovering arms the tracker for what lies under the pointer (or nothing).
//
// Ink strokes follow one another while ink is shown (ActivityMask 0x20);
// anything else the tool does, a change of tool or a command ends the ink,
// and ending it commits what was drawn to the sketch.

#include <cstdint>

#include "VGPCore/base/geometry_utils.h"
#include "VGPCore/construction/sketch/gobj.h"

namespace vgp {

struct MarkerStroke;

// The states of one press.
enum MarkerState : int32_t {
  kMarkerOnStraight = 0,  // may start an angle gesture, or become a click
  kMarkerOnPath = 1,
  kMarkerOnTickMark = 2,
  kMarkerAddedTickMark = 4,
  kMarkerChangedTickMark = 5,
  kMarkerChangedAngleMark = 6,
  kMarkerDrawingAngle = 7,
  kMarkerDrawingInk = 8,
  kMarkerSlidingTickMark = 9,
  kMarkerEnded = 10,
};

// Cursor and status codes.
inline constexpr int32_t kMarkerDrawCursor = 23;
inline constexpr int32_t kMarkerPressCursor = 24;
inline constexpr int32_t kMarkerEraseCursor = 25;
inline constexpr int32_t kMarkerPathCursor = 26;
inline constexpr int32_t kMarkerStraightCursor = 27;
inline constexpr int32_t kMarkerTickMarkCursor = 28;
inline constexpr int32_t kMarkerAngleCursor = 29;
inline constexpr int32_t kMarkerAngleMarkCursor = 30;

// The modifier bit that erases while ink is shown (one of Shift's bits).
inline constexpr uint32_t kMarkerEraseModifier = 0x100;

// The object under the point that the marker acts on: a point, a tick mark,
// an angle mark, a straight object or a circle; null for anything else.
GObj* MarkerHitTest(uint32_t modifiers, SketchPoint point);
// The hover step of the tool: arms the tracker over what lies under the
// pointer and sets the cursor code.
void MarkerTool_Hover(uint32_t modifiers, uint32_t point);
// The tracker (ToolTrackCallback) of one press.
int32_t MarkerTool_Track(void* item, uint32_t* point, uint32_t modifiers, int32_t phase, int64_t* data,
                         int32_t* cursor);
// The state of the press in progress.
int32_t MarkerTool_State();
// The angle gesture in progress, or null.
const MarkerStroke* MarkerTool_Stroke();
// Installs the ending of ink as the way ActivityMask 0x20 is stopped.
void InstallMarkerTool();

}  // namespace vgp
