// The built-in execute handlers of the command table and the handler table.

#include "VGPCore/interaction/execute_handlers.h"

#include <array>

#include "VGPCore/construction/commands/merge_split.h"
#include "VGPCore/construction/commands/undo_commands.h"
#include "VGPCore/construction/sketch/kind_table.h"
#include "VGPCore/construction/sketch/quit_request.h"
#include "VGPCore/construction/sketch/selection.h"
#include "VGPCore/construction/sketch/sketch.h"
#include "VGPCore/construction/tables/construction_checks.h"
#include "VGPCore/interaction/command_conditions.h"
#include "VGPCore/interaction/command_table.h"
#include "VGPCore/interaction/commands/coordinate_system_commands.h"
#include "VGPCore/interaction/commands/plot_curve_command.h"
#include "VGPCore/interaction/commands/plot_point_command.h"
#include "VGPCore/interaction/commands/plot_value_command.h"
#include "VGPCore/interaction/locus_command.h"
#include "VGPCore/interaction/menu_bindings.h"
#include "VGPCore/interaction/trace_commands.h"
#include "VGPCore/kinds/marks/tick_mark_operations.h"
#include "platform/bridge/host_bridge.h"

namespace vgp {

namespace {

constexpr int32_t kMotionBarCommandGroup = 8;
constexpr int32_t kUndoCommandGroups = (1 << 4) | (1 << 6);

void UndoRedo(int32_t argument) {
  if (UndoRedoRepeatedly(static_cast<uint32_t>(argument)) == 0 && CurrentIsFront()) {
    MarkCommandGroupsDirty(kUndoCommandGroups);
  }
}

void Split(int32_t argument) { Command_Split(argument & 0xFF, CommandShiftHeld()); }
void Merge(int32_t argument) { Command_Merge(argument & 0xFF); }

// Selects every shown object of the genus that can be selected, in
// construction order, in place of the selection.
void SelectAllOfGenus(int32_t genus) {
  Sketch* sketch = CurrentSketch();
  if (!sketch) return;
  Selection_Clear();
  for (GObj* o = sketch->firstObject; o; o = o->nextInOrder) {
    const ClassDescriptor* row = KindDescriptorOf(o);
    if (!row || !row->drawSelected || !IsDefinedAndShown(o)) continue;
    if (GenusIsA(GenusRow{o->genus}, GenusRow{genus})) Selection_Add(o);
  }
}

void EraseTracesCommand(int32_t) { EraseTraces(); }
void ShowToolbox(int32_t argument) { Host().ShowToolbox(argument == 0); }
void ShowTextToolbar(int32_t argument) { Host().ShowTextFormatBar(argument != 0); }

std::array<CommandExecuteHandler, kCommandExecuteHandlerCount> BuiltIn() {
  std::array<CommandExecuteHandler, kCommandExecuteHandlerCount> table = {};
  table[kQuitExecute] = &Command_Quit;
  table[kLocusExecute] = &Command_Locus;
  table[kUndoRedoExecute] = &UndoRedo;
  table[kSplitCommandHandler] = &Split;
  table[kMergeCommandHandler] = &Merge;
  table[kSelectAllExecute] = &SelectAllOfGenus;
  table[kSnapExecute] = &Command_SnapToGrid;
  table[kDefineCoordinateSystemExecute] = &Command_DefineCoordinateSystem;
  table[kShowGridExecute] = &Command_ShowGridOrAxes;
  table[kGridFormExecute] = &Command_SetGridForm;
  table[kGridPointsExecute] = &Command_GridPoints;
  table[kPlotPointsExecute] = &Command_PlotPoints;
  table[kPlotValueExecute] = &Command_PlotValue;
  table[kPlotCurveExecute] = &Command_PlotCurve;
  table[kEraseTracesExecute] = &EraseTracesCommand;
  table[kToolboxExecute] = &ShowToolbox;
  table[kTextToolbarExecute] = &ShowTextToolbar;
  table[kMotionBarExecute] = &Command_ToggleMotionBar;
  table[kMarkStyleExecute] = &Command_MarkStyle;
  return table;
}

std::array<CommandExecuteHandler, kCommandExecuteHandlerCount> g_handlers = BuiltIn();

}  // namespace

CommandExecuteHandler CommandExecuteHandlerAt(int32_t index) {
  if (index < 0 || index >= kCommandExecuteHandlerCount) return nullptr;
  return g_handlers[static_cast<size_t>(index)];
}

bool SetCommandExecuteHandler(int32_t index, CommandExecuteHandler handler) {
  if (index < 0 || index >= kCommandExecuteHandlerCount) return false;
  g_handlers[static_cast<size_t>(index)] = handler;
  return true;
}

void ResetCommandExecuteHandlers() { g_handlers = BuiltIn(); }

void Command_ToggleMotionBar(int32_t show) {
  Host().ShowMotionBar(show == 0);
  MarkCommandGroupDirty(kMotionBarCommandGroup);
  FlushCommandStates();
}

// Only a deliberate Quit writes the preferences; the application carries the
// request out on its next idle pass.
void Command_Quit(int32_t) { RaiseQuitRequest(1, 1); }

}  // namespace vgp
