// The keyboard entry points of the sketch: characters and navigation keys.

#include "VGPCore/interaction/keyboard/sketch_keys.h"

#include "VGPCore/construction/sketch/sketch.h"
#include "VGPCore/construction/tables/named_rows.h"
#include "VGPCore/interaction/activity_mask.h"
#include "VGPCore/interaction/command_conditions.h"
#include "VGPCore/interaction/commands/page_navigation.h"
#include "VGPCore/interaction/commands/selection_commands.h"
#include "VGPCore/interaction/escape_key.h"
#include "VGPCore/interaction/keyboard/arrow_nudge.h"
#include "VGPCore/interaction/keyboard/sketch_characters.h"
#include "VGPCore/interaction/keyboard/text_lineup.h"
#include "VGPCore/interaction/keyboard/toolbox_cycling.h"
#include "VGPCore/interaction/keyboard/traversal.h"
#include "VGPCore/interaction/pointer/pointer_dispatch.h"
#include "VGPCore/interaction/pointer_state.h"
#include "VGPCore/interaction/state_rules.h"
#include "VGPCore/interaction/tools/construction_tool_machine.h"
#include "VGPCore/values/objects/parameters.h"

namespace vgp {

namespace {

constexpr int32_t kDeleteRow = 32;
constexpr int32_t kDeleteAlternativeRow = 114;

// Held by value, with each pointer null until SetSketchKeyRoutines fills it, which is why every
// call through it tests the pointer first.
SketchKeyRoutines g_routines;

bool TextEditOpen() { return ActivityRunning(activity::kTextEdit); }

GObj* OnlySelected(Sketch* sketch) {
  GObj* head = sketch->selectionHead;
  // In the selection list a null nextSelected marks the last entry, so a head that has one is the
  // only object selected.
  if (!head || head == kNoLink || head->nextSelected != nullptr) return nullptr;
  return head;
}

bool Arrow(bool shift, uint16_t code) {
  if (!IsPointerIdle()) return false;
  if (shift) {
    const bool withinGroup = code == kSketchKeyLeft || code == kSketchKeyRight;
    // Right and Down go forward, Left and Up backward. The key counts as taken even when the
    // toolbox stays where it was.
    CycleToolboxTool(withinGroup, code == kSketchKeyRight || code == kSketchKeyDown);
    return true;
  }
  switch (code) {
    case kSketchKeyLeft:
      return NudgeSelection(-1, 0);
    case kSketchKeyRight:
      return NudgeSelection(1, 0);
    case kSketchKeyUp:
      // Sketch y grows downward, so Up is -1. The default below is Down, since DispatchKey passes
      // only the four plain arrows.
      return NudgeSelection(0, -1);
    default:
      return NudgeSelection(0, 1);
  }
}

bool DeleteKey() {
  // This check can itself end armed tracking or a waiting tool, so a Delete that the command rows
  // then refuse may still have changed the pointer's state.
  if (!IsPointerIdle()) return false;
  // Either row being enabled is enough; both lead to the same command.
  if (!IsCommandRowEnabled(kDeleteRow) && !IsCommandRowEnabled(kDeleteAlternativeRow)) return false;
  Command_Delete(0);
  return true;
}

bool EnterKey(bool shift, Sketch* sketch) {
  // With the pointer busy, Shift+Enter falls through and acts as a plain Enter. With it idle the
  // key is taken even when fewer than two texts qualify and nothing moves.
  if (shift && IsPointerIdle()) {
    LineUpSelectedTexts();
    return true;
  }
  GObj* only = OnlySelected(sketch);
  if (!only) return false;
  // A parameter without an installed routine drops to the button test and then to false, leaving
  // the key untaken.
  if (!TextEditOpen() && IsParameter(only) && g_routines.startValueEdit) return g_routines.startValueEdit(only);
  if (only->kind == kButtonKind && g_routines.performButton) return g_routines.performButton(only);
  return false;
}

bool PageKey(uint16_t code) {
  switch (code) {
    case kSketchKeyHome:
      GoToAdjacentPage(kFirstPage);
      break;
    case kSketchKeyEnd:
      GoToAdjacentPage(kLastPage);
      break;
    case kSketchKeyPageUp:
      GoToAdjacentPage(kPreviousPage);
      break;
    default:
      GoToAdjacentPage(kNextPage);
      break;
  }
  // Taken whether or not there was another page to go to.
  return true;
}

bool DispatchKey(bool shift, uint16_t code, Sketch* sketch) {
  // Tested before the text edit, so Escape reaches HandleEscape even while an edit is open and is
  // never passed to editKey.
  if (code == kSketchKeyEscape) {
    HandleEscape();
    return true;
  }
  // With an edit open but no routine installed the key is still swallowed; otherwise Delete or an
  // arrow would act on the selected objects behind the text.
  if (TextEditOpen()) return g_routines.editKey ? g_routines.editKey(shift, code) : true;
  switch (code) {
    case kSketchKeyLeft:
    case kSketchKeyRight:
    case kSketchKeyUp:
    case kSketchKeyDown:
      return Arrow(shift, code);
    case kSketchKeyBackspace:
    case kSketchKeyDelete:
      return DeleteKey();
    case kSketchKeyEnter:
      return EnterKey(shift, sketch);
    case kSketchKeyTab:
      return TraverseObjects(shift);
    case kSketchKeyHome:
    case kSketchKeyEnd:
    case kSketchKeyPageUp:
    case kSketchKeyPageDown:
      return PageKey(code);
    default:
      // The Alt and Ctrl arrows belong to the text edit alone.
      return false;
  }
}

}  // namespace

void SetSketchKeyRoutines(const SketchKeyRoutines& routines) { g_routines = routines; }
const SketchKeyRoutines& SketchKeyRoutinesInUse() { return g_routines; }

// More than a query: it may close tracking and stop a tool. Call it only when the key is about to
// act, and before reading state that those steps could change.
bool IsPointerIdle() {
  if (!FrontSketch()) return false;
  // A reference, so the tests below see the state that EndToolTracking leaves behind, not the one
  // found on entry.
  PointerInteraction& pointer = Pointer();
  if (pointer.state == kPointerTrackerArmed) EndToolTracking(nullptr);
  // A construction tool that has taken no press yet gives way to the key.
  if (pointer.state == kPointerConstructing && ToolAwaitsFirstPress()) {
    FinishToolInteraction(true, true, false);
    // Set here so that the final test passes. A tool that already has its first press skips this
    // block, keeps its state and makes the answer false.
    pointer.state = kPointerIdle;
  }
  return pointer.state == kPointerIdle && TouchContactsDown() == 0;
}

bool IsCommandRowEnabled(int32_t row) {
  // Must come before the evaluation, or the row would be judged by conditions from an earlier
  // selection.
  UpdateCommandConditions();
  CommandState state;
  return EvaluateCommandRow(row, 0, state) != 0;
}

bool HandleSketchCharacter(char16_t character) {
  if (!FrontSketch()) return false;
  // Opened before dispatching because ApplySketchCharacter works on CurrentSketch(), which has to
  // be the front sketch by then.
  FrontSketchScope scope;
  bool handled = false;
  if (TextEditOpen()) {
    handled = g_routines.editCharacter ? g_routines.editCharacter(character) : true;
  } else {
    handled = ApplySketchCharacter(character);
  }
  // An unhandled character leaves the pointer's point alone, whereas HandleSketchKey resets it
  // after every key, handled or not.
  if (handled) ResetPointerPoint();
  return handled;
}

bool HandleSketchKey(bool shift, uint16_t code) {
  Sketch* front = FrontSketch();
  if (!front) return false;
  FrontSketchScope scope;
  const bool handled = DispatchKey(shift, code, front);
  ResetPointerPoint();
  return handled;
}

}  // namespace vgp
