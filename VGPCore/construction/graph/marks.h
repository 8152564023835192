#pragma once
// The marks of the current sketch: what transformations and graph commands
// take besides the selection. 25 slots hold marked objects, some alone (a
// centre, a mirror, a measurement), some in groups filled one slot after
// another (a vector of two points, an angle of three points or two lines, a
// ratio). The first slot of a group, its head, carries the group's state: the
// lowest state of its members. A mark keeps its object while the object lies
// deleted in the undo history, so undoing the deletion brings the mark back.
//
// Beside the slots, six flag marks: bits 0..5 of an object's flag-marks word,
// counted per sketch in the state word of mark entries 25..30.

#include <cstdint>

#include "VGPCore/construction/sketch/gobj.h"

namespace vgp {

inline constexpr int32_t kMarkSlotCount = 25;
inline constexpr int32_t kFirstFlagMarkSlot = 25;
inline constexpr int32_t kFlagMarkCount = 6;
// Set in an object's flag-marks word while any slot holds it.
inline constexpr int32_t kHeldInMarkSlot = 0x8000;

// Slot states.
inline constexpr int32_t kMarkEmpty = 0;
inline constexpr int32_t kMarkPresent = 3;  // 1 and 2: deleted into the undo history

// The slots.
enum MarkSlot : int32_t {
  kMarkCentre = 0,
  kMarkMirror = 1,
  kMarkVector = 2,  // head of 3, 4
  kMarkVectorStart = 3,
  kMarkVectorEnd = 4,
  kMarkAngleByPoints = 5,  // head of 6, 7 (the vertex), 8
  kMarkAngleVertex = 7,
  kMarkAngleByLines = 9,  // head of 10, 11
  kMarkAngleMeasurement = 12,
  kMarkAngleMark = 13,
  kMarkRatioValue = 14,
  kMarkRatioOfLines = 15,  // head of 16, 17
  kMarkRatioFirstLine = 16,
  kMarkRatioSecondLine = 17,
  kMarkRatioOfPoints = 18,  // head of 19, 20, 21
  kMarkRatioFirstPoint = 19,
  kMarkRatioSecondPoint = 20,
  kMarkRatioThirdPoint = 21,
  kMarkDistance = 22,
  kMarkSecondDistance = 23,
  kMarkCoordinateSystem = 24,
};

// Flag bits of the slot table.
namespace mark_flag {
inline constexpr uint32_t kGroupHead = 0x1;
inline constexpr uint32_t kHoldsObject = 0x2;
inline constexpr uint32_t kGroupLast = 0x4;
inline constexpr uint32_t kAngleFamily = 0x8;
inline constexpr uint32_t kRatioFamily = 0x10;
}  // namespace mark_flag

// Flag marks in use.
inline constexpr int32_t kFlagMarkCaptionRefresh = 2;  // value 4
inline constexpr int32_t kFlagMarkScriptStep = 5;      // value 32

struct MarkSlotRow {
  int32_t genus;  // 0: the slot holds no object of its own (a head)
  uint32_t flags;
};
// The static slot table.
const MarkSlotRow& MarkSlotRowAt(int32_t slot);

// Slot 0..24: marks the object (false when it is not of the slot's genus); slots
// 25..30 give the object flag mark slot - 25. The feedback object takes the
// first place of the feedback of slots 12, 14, 22 and 23.
bool Marks_Set(int32_t slot, GObj* object, GObj* feedback, bool showFeedback);
// Slot 0..24: empties it; 25..30: takes the flag mark from every object of the
// sketch. Neither updates the group's head.
void Marks_Unset(int32_t slot);
// True when the head of the slot's group is marked.
bool Marks_IsSet(int32_t slot);
// The object a command should use (see the slots), or null; with allowHidden
// objects the user hid count, objects the system hid never do.
GObj* Marks_Get(bool allowHidden, int32_t slot);
// A change of an object's life: 0 destroyed, 1 and 2 deleted into the undo
// history (the deletion kind), 3 linked into the sketch again.
void Marks_ObjectStateChanged(GObj* object, int32_t event);
// Whether a playing script lets an object of its step list lose its script
// mark when the object changes (event as above): the script playback
// installs its answer, which also keeps its own list in step; without one
// the mark goes.
using ScriptStepRelease = int32_t (*)(int32_t event, GObj* object);
void SetScriptStepRelease(ScriptStepRelease release);

// The sketch's count of objects that carry a flag mark.
int32_t FlagMarkCount(int32_t mark);
bool HasFlagMark(const GObj* object, int32_t mark);
// Gives the object the flag mark (counted once); answers whether it was new.
bool SetFlagMark(GObj* object, int32_t mark);
// Takes the flag mark from the object; answers whether it had it.
bool ClearFlagMark(GObj* object, int32_t mark);

}  // namespace vgp
