// Running commands through the command table.

#include "VGPCore/interaction/command_execution.h"
#include "VGPCore/construction/commands/look_undo.h"

#include "VGPCore/construction/sketch/memory_reserve_gate.h"
#include "VGPCore/construction/sketch/sketch.h"
#include "VGPCore/interaction/activity_mask.h"
#include "VGPCore/interaction/command_table.h"
#include "VGPCore/interaction/execute_handlers.h"
#include "VGPCore/interaction/menu_bindings.h"
#include "VGPCore/interaction/pointer_state.h"
#include "platform/bridge/host_bridge.h"
#include "platform/services/platform_services.h"

namespace vgp {

namespace {

// Runs a command from a bound menu slot or from a row number. A row is first resolved to its slot,
// and then both ways meet in ExecuteMenuItem, which ends a text edit if the row does not keep it,
// evaluates the row's state again and calls its handler. The front sketch is made current around
// this work and the previous one is put back afterwards.
constexpr int32_t kHelpIndexTopic = 1;
constexpr unsigned kRefusalBeep = 0;

HelpTopicRoutine g_openHelp = nullptr;

void Refuse() { Platform().MessageBeep(kRefusalBeep); }

}  // namespace

void SetHelpTopicRoutine(HelpTopicRoutine routine) { g_openHelp = routine; }

// Asking is not free of effects: it can rebuild the reserve and end an armed tracker, even when
// touch contacts then refuse the row. A row that runs while busy skips the pointer and touch tests
// but not the reserve.
bool IsCommandRowExecutable(int32_t row) {
  const CommandRecord* record = CommandRowAt(row);
  if (!record) return false;
  if (!(record->flags & command_flag::kNoReserveCheck) && EnsureMemoryReserve() != 0) return false;
  if (record->flags & command_flag::kRunsWhileBusy) return true;
  PointerInteraction& pointer = Pointer();
  if (pointer.state == kPointerTrackerArmed) {
    EndToolTracking(nullptr);
  } else if (pointer.state != kPointerIdle) {
    return false;
  }
  return TouchContactsDown() == 0;
}

bool ExecuteMenuItem(uint16_t slot) {
  const MenuItemBinding* binding = BoundItem(slot);
  if (!binding) return false;
  const int32_t row = static_cast<int32_t>(binding->row);
  const CommandRecord* record = CommandRowAt(row);
  if (!(record->flags & command_flag::kKeepsTextEdit) && ActivityRunning(activity::kTextEdit)) {
    Sketch* previous = nullptr;
    SetCurrentSketch(FrontSketch(), &previous);
    EndFrontTextEdit(true);
    SetCurrentSketch(previous);
  }
  // The menu may have been shown for another selection: the state of now decides.
  if (!ReevaluateBoundItem(slot)) {
    Refuse();
    return false;
  }
  if (!IsCommandRowExecutable(row)) return false;
  const CommandExecuteHandler handler = CommandExecuteHandlerAt(binding->executeIndex);
  if (!handler) {
    Refuse();
    return false;
  }
  Sketch* previous = nullptr;
  SetCurrentSketch(FrontSketch(), &previous);
  // Undo and Redo run without a LookChange, and without a sketch there is no undo head to read.
  if (row == kUndoCommandRow || row == kRedoCommandRow || !CurrentSketch()) {
    handler(binding->argument);
  } else {
    // Whatever the command changes of looks on the side (a label shown to
    // name what it made, the letters that took) goes with its step.
    LookChange looks;
    const UndoRecord* head = CurrentSketch()->undoHead;
    handler(binding->argument);
    // The handler may leave no current sketch, so this is tested again.
    if (CurrentSketch()) looks.CommitFollowing(head, kLabelUndoName);
  }
  SetCurrentSketch(previous);
  return true;
}

bool ExecuteCommandRow(int32_t row) {
  if (row == kNoCommandRow) {
    if (g_openHelp) g_openHelp(kHelpIndexTopic);
    return true;
  }
  uint16_t slot = 0;
  if (!LookupBoundMenuItem(row, slot)) return false;
  Sketch* previous = nullptr;
  SetCurrentSketch(FrontSketch(), &previous);
  StopActivitiesExcept(kKeepWhileRunningCommandRow);
  bool ran = false;
  // Testing here first makes a disabled row fail without the beep that ExecuteMenuItem gives.
  if (ReevaluateBoundItem(slot) && IsCommandRowExecutable(row)) {
    ran = ExecuteMenuItem(slot);
    if (ran) Host().FlushDirtyRegion(true);
  }
  SetCurrentSketch(previous);
  return ran;
}

}  // namespace vgp
