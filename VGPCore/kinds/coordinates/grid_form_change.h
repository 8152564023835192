#pragma once
// Changing a coordinate system's grid form and its axes' trigonometric flags
// after it was made, as one undoable step. A change between square and
// rectangular grids also changes how the y unit point is built: tied to the
// x unit for a square grid, with a distance of its own for a rectangular one.

#include <cstdint>

#include "VGPCore/construction/sketch/gobj.h"

namespace vgp {

// Undo section types: a change to grid form 0, 1 or 2, and of the flags alone.
inline constexpr uint8_t kGridFormSection = 10;
inline constexpr uint8_t kGridFlagsSection = 13;

// The section: the values the step puts in place, swapped with the current
// ones each time it is applied.
struct GridChangeRecord {
  GObj* system;
  int32_t gridForm;
  int32_t systemVisibility;
  GObj* point;  // the y unit point whose construction changes, or null
  double pointX;
  double pointY;
  int32_t pointVisibility;
  int32_t pointRow;
  int32_t selectFlag;  // 1: the point becomes the only selected object (once)
  int32_t xTrigonometric;
  int32_t yTrigonometric;
  // The point's distance as it was stored, put back exactly on undo and
  // redo: worked out again from where the point stands it may differ in
  // its last digit. Unknown (0) until the step is first applied.
  int32_t pointParameterKept;
  double pointParameter;
};

// Tests (query) or makes the change to the form and the two flags. 1 when the
// change is allowed (made, or nothing to make); 0 when the axes' rows refuse
// the form, or when no undo step can be had for a change (nothing changes).
int32_t CoordSystem_SetGridForm(GObj* system, bool query, int32_t yFlag, int32_t form, int32_t xFlag);

// Applies a section for do, undo and redo alike.
int32_t CoordSystem_UndoGridForm(uint8_t* data, size_t length, bool undo);
// Installs the section handler of types 10 to 13.
void RegisterGridFormUndo();

// Applying a change between polar and another form to a system the user hid
// shows it for a moment, blinked by this routine, which hides it again once
// the blink is over. The blink belongs to the interaction code, which
// installs it; null removes it (and the system is not shown at all).
using HiddenGridFlash = void (*)(GObj* system);
void SetHiddenGridFlash(HiddenGridFlash flash);

// One axis's trigonometric flag: through an undoable grid change when the
// axis belongs to a coordinate system, else at once with every grid on the
// axis laid out again. 0 when the flag was already so.
int32_t Axis_ChangeTrigUnits(GObj* axis, int32_t flag);

}  // namespace vgp
