#pragma once
// Pick sessions: while a dialog is open, the sketch's pointer is lent to it.
// The object under the pointer that the dialog would accept is highlighted,
// and a click hands it to the dialog. With reference picking on, an object
// named by a reference inside a caption is picked through the reference.
// One session exists at a time; the shell's picking filter drives it.

#include <cstdint>

#include "VGPCore/base/rect16.h"
#include "VGPCore/construction/sketch/gobj.h"

namespace vgp {

struct Sketch;

// What the dialog runs after a pick, with its own context; nonzero asks the
// dialog to reload its controls from its record.
using PickHandler = int32_t (*)(void* context);

// (object, mode, user data) -> accepted.
using PickAcceptTest = bool (*)(GObj* object, int32_t mode, uintptr_t data);
// (object, the text whose reference was picked or null, mode, user data, out handler).
using PickCallback = void (*)(GObj* object, GObj* referenceText, int32_t mode, uintptr_t data, PickHandler* result);
// (previously hovered, newly hovered or null, mode, user data) -> result.
using PickHoverCallback = int32_t (*)(GObj* previous, GObj* hovered, int32_t mode, uintptr_t data);
// (last rejected object or null, 0, mode, user data, out handler).
using PickEmptyCallback = void (*)(GObj* lastRejected, int32_t unused, int32_t mode, uintptr_t data,
                                   PickHandler* result);

// Stores the callbacks, clears the mode, reference picking and the hover,
// takes away any highlight an earlier session left and tells the new hover
// callback that the old hover ended.
void BeginPickSession(PickAcceptTest accept, PickCallback pick, PickHoverCallback hover, PickEmptyCallback empty,
                      uintptr_t data);
// Clears the hover and turns reference picking on.
void EnableReferencePicking();
// True while an object is hovered.
bool TrackPickHover(SketchPoint point);
// True when the click was handled; the handler the callback gave comes back
// through the out place (null when it gave none).
bool PickAtPointer(PickHandler* result, SketchPoint point);
// The hover callback's answer, 0 when nothing was hovered.
int32_t ClearPickHover();
// A dialog's change of what it accepts; the hovered object stays hovered only
// when it is still accepted.
void SetPickMode(int32_t mode);
// Ends the session without telling the hover callback.
void EndPickSession();

// Between Begin and End.
bool PickSessionActive();
int32_t PickSessionMode();
GObj* PickSessionHoveredObject();
// The text whose reference is hovered, null when the object itself is.
GObj* PickSessionHoveredText();

// Shows the one object that a dialog control, a menu item or a link refers
// to: shown when hidden, its label shown when it has a proper name, and
// highlighted; null restores the previous one. Answers the previous one.
GObj* HighlightReferencedObject(GObj* object);
// Forgets the highlighted object without touching it (its sketch is going).
void ForgetReferencedObject();
// The same when the highlighted object lives in the sketch that is going.
void ForgetReferencedObjectIn(const Sketch* sketch);

}  // namespace vgp
