#pragma once
// The motion engine of the current sketch: its list of motions (newest
// first), starting and stopping them (stops are deferred while a pass walks
// the list), one step of all of them per sketch tick, pause, speed and
// direction commands, and the ActivityMask bits that say motions run (2)
// and are paused (4).

#include <cstdint>

#include "VGPCore/construction/graph/undo_record.h"
#include "VGPCore/construction/sketch/selection.h"
#include "VGPCore/interaction/motion/motion.h"

namespace vgp {

struct DragRecords;

// The command groups that read whether something moves.
inline constexpr int32_t kMotionCommandGroup = 7;
inline constexpr int32_t kPauseCommandGroup = 8;
inline constexpr uint32_t kMovingCommandGroups = (1u << kMotionCommandGroup) | (1u << kPauseCommandGroup);
// What the menus are asked for again once a motion or a drag has moved
// objects: whether something moves, and the selection's rules, which measure
// where the selected objects are (whether two paths meet, three points line
// up) and so are out of date once any of them moved on its own.
inline constexpr uint32_t kCommandGroupsAfterMoving = kMovingCommandGroups | (1u << kSelectionCommandGroup);

// A motion of the kind on the object, initialised (direction forward);
// null when memory is short.
Motion* Motion_Create(int32_t kind, GObj* object, GObj* second, int32_t mode, double speed);
void Motion_Free(Motion* motion);

// Starts the motion, owned by the button (may be null); newObjects is set
// when it drives an object no other motion drove. On error the motion is
// freed and the button's action ended.
int32_t StartMotion(Motion* motion, GObj* button, bool* newObjects);
void StopMotion(Motion* motion);
void StopOneMotion(Motion* motion);
void StopMotionsOfButton(GObj* button);
// Every motion of the current sketch, touch drags included: the sketch is
// going away.
void StopAllMotions();
void FlushDeferredStops();
// One step of every motion; non-zero keeps the tick running.
int32_t StepMotions();

// The current sketch's motions, newest first.
Motion* MotionList();
bool MotionsPaused();
// Motions of the current sketch other than touch drags.
int32_t RunningMotionCount();
// The program's count of such motions in all sketches.
int32_t ProgramRunningMotionCount();
int32_t MotionFrameCounter();

// The motions a command acts on, linked through their collected links: all
// of them oldest first, or those that move a selected object or anything it
// hangs on, in selection order.
Motion* CollectMotions(bool selectedOnly);
void SetMotionSpeed(bool selectedOnly, double value, bool relative);
void ReverseMotions(bool selectedOnly);
// Bit 1: only the selected motions; bit 0: select the stopped motions'
// shown, defined objects.
void Command_StopMotions(int32_t flags);
void Command_PauseMotions();
void Command_StopAllSketches();
bool GetMotionSpeedRange(bool selectedOnly, double* smallest, double* largest, bool* reversible);

void HoldMotionsOf(GObj* object);
// Holds the motions of every object the drag moves, so that they wait for
// the drop instead of fighting the pointer.
void HoldMotionsOfDragged(const DragRecords& records);
void ReleaseHeldMotions();
Motion* FindMotionFor(const GObj* object, bool valueFlag);
// An object changed or is going away: the motions it concerns stop; a
// motion whose button it is forgets the button.
void NotifyMotionsObjectChanged(GObj* object, bool otherKinds, bool parameterKind);
void SyncMotionActivityMask();

// Marks the objects of the motions for the moving-object set (only the new
// motions' with onlyNew, which then are no longer new); answers how many.
int32_t MarkMotionObjects(bool onlyNew, GObj** first);

// The undo step of the motions just started: the objects they move and the
// chain's shown, defined objects. 0 or 100.
int32_t RecordMotionStartUndo(GObj* chain, int16_t displayCode, uint16_t nameCode);

}  // namespace vgp
