#pragma once
// What the marker tool and the mark-style command do to tick marks: adding a
// mark where a path was clicked, sliding it along the path, cycling its
// stroke count and setting the style or direction of the selected marks.
// Every change is one undo step whose data is the mark, a parameter block
// and a value saying what kind of step it is.

#include <cstdint>

#include "VGPCore/base/rect16.h"
#include "VGPCore/construction/sketch/gobj.h"
#include "VGPCore/kinds/marks/tick_mark.h"

namespace vgp {

// Step values: a creation, a change of the block, and the bit of a reused
// mark that had been hidden and was shown again.
inline constexpr uint16_t kTickMarkCreationStep = 0;
inline constexpr uint16_t kTickMarkChangeStep = 1;
inline constexpr uint16_t kTickMarkReshownBit = 2;

// Undo-menu names of the two kinds of step.
inline constexpr int32_t kTickMarkCreatedName = 30;
inline constexpr int32_t kTickMarkChangedName = 31;

// Modifier bit of Shift on the pointer.
inline constexpr uint32_t kPointerShift = 0x2;
// The mark-style argument's bit while Shift is held: the choice stays with
// the selected marks.
inline constexpr int32_t kMarkStyleKeepDefault = 0x100;

// The path's nearest parameter to a screen point; false when the path has
// none to give.
bool TickMark_NearestParameter(SketchPoint point, const GObj* path, double& t);

// Adds a mark with the remembered count, style and direction where the path
// passes nearest the point (or takes back an equal mark already there),
// selects it (alone, unless Shift is held) and records the step. Null when
// the mark cannot be made.
GObj* TickMark_Create(GObj* path, SketchPoint point, uint32_t modifiers);

// The marker tool's drag of a mark: phase 2 (press) records a step holding
// the block as it is; phase 3 (drag) moves t to the path's parameter
// nearest the pointer.
inline constexpr int32_t kTickTrackPress = 2;
inline constexpr int32_t kTickTrackDrag = 3;
void TickMark_TrackPointer(int32_t phase, GObj* mark, SketchPoint point);

// One stroke more, back to one after four, as an undoable step. Without
// Shift (modifiers 0x123) the new count is what new marks get.
void TickMark_CycleStrokes(GObj* mark, uint32_t modifiers);

// Records a step of the mark with the new block (or the mark's own) and the
// value; with apply the block is put in place at once. When no step can be
// recorded the change is still made. Answers whether a step was recorded.
bool TickMark_RecordUndo(GObj* mark, const TickMarkParameters* block, uint16_t value, bool apply);

// Command 76 (rows 140 to 145): arguments 0..3 set the style, 4 and 5 the
// direction (1 and 0) of the selected tick marks, each changed mark one undo
// step; without kMarkStyleKeepDefault the choice is remembered for new marks.
void Command_MarkStyle(int32_t argument);

}  // namespace vgp
