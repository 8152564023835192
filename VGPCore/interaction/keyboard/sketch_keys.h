#pragma once
// The keyboard input of the sketch: characters and navigation keys that the
// view hands to the core. While a text is edited in place the edit takes
// everything; otherwise characters act on the selected parameters, point
// arrays, iterations and tables, and navigation keys nudge, walk, delete,
// line up, change the tool, turn pages or cancel. Every handler works on the
// front sketch and leaves the pointer's current point reset, so that the
// next pointer move refreshes the hover feedback.

#include <cstdint>
#include <string_view>

#include "VGPCore/construction/sketch/gobj.h"
#include "VGPCore/interaction/keyboard/sketch_key_codes.h"

namespace vgp {

bool HandleSketchCharacter(char16_t character);
bool HandleSketchKey(bool shift, uint16_t code);

// True when the front sketch exists, no pointer interaction is under way and
// no touch contact is down. An armed tracker is closed first, and a
// construction tool still waiting for its first press is stopped first.
bool IsPointerIdle();
// The enabled state of a command row for the front sketch's selection as it
// is now, after the pending command-state refresh.
bool IsCommandRowEnabled(int32_t row);

// What the keys reach of parts that come later: the in-place text edit, the
// edit of a parameter's value, action buttons and iterations. Each routine
// answers whether it acted; without one the key finds nothing to act on.
struct SketchKeyRoutines {
  bool (*editCharacter)(char16_t character) = nullptr;  // a text edit is open
  bool (*editKey)(bool shift, uint16_t code) = nullptr;
  bool (*startValueEdit)(GObj* parameter) = nullptr;  // the parameter shows its value
  bool (*performButton)(GObj* button) = nullptr;
  // Performs the shown, defined buttons whose shortcut is the character.
  bool (*pressShortcut)(char16_t character) = nullptr;
  bool (*reseedIterations)() = nullptr;  // the selected iterations
  bool (*changeIterationDepth)(GObj* iteration, int32_t by) = nullptr;
};
void SetSketchKeyRoutines(const SketchKeyRoutines& routines);
const SketchKeyRoutines& SketchKeyRoutinesInUse();

}  // namespace vgp
