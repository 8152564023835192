// The built-in execute handlers of the command table and the handler table.

#include "VGPCore/interaction/execute_handlers.h"
#include "VGPCore/interaction/textedit/text_merge.h"

#include <array>

#include "VGPCore/construction/commands/merge_split.h"
#include "VGPCore/construction/commands/undo_commands.h"
#include "VGPCore/construction/sketch/kind_table.h"
#include "VGPCore/construction/sketch/quit_request.h"
#include "VGPCore/construction/sketch/selection.h"
#include "VGPCore/construction/sketch/sketch.h"
#include "VGPCore/construction/tables/construction_checks.h"
#include "VGPCore/interaction/buttons/button_creation.h"
#include "VGPCore/interaction/calculate/calculate_command.h"
#include "VGPCore/interaction/calculate/color_by_value_command.h"
#include "VGPCore/interaction/calculate/plot_function_command.h"
#include "VGPCore/interaction/clipboard/clipboard_commands.h"
#include "VGPCore/interaction/command_conditions.h"
#include "VGPCore/interaction/command_table.h"
#include "VGPCore/interaction/commands/color_commands.h"
#include "VGPCore/interaction/commands/construct_commands.h"
#include "VGPCore/interaction/commands/coordinate_system_commands.h"
#include "VGPCore/interaction/commands/derivative_command.h"
#include "VGPCore/interaction/commands/drawing_function_command.h"
#include "VGPCore/interaction/commands/intersection_commands.h"
#include "VGPCore/interaction/commands/online_link_command.h"
#include "VGPCore/interaction/commands/picture_commands.h"
#include "VGPCore/interaction/commands/plot_curve_command.h"
#include "VGPCore/interaction/commands/plot_point_command.h"
#include "VGPCore/interaction/commands/plot_table_data.h"
#include "VGPCore/interaction/commands/plot_value_command.h"
#include "VGPCore/interaction/commands/selection_commands.h"
#include "VGPCore/interaction/commands/table_commands.h"
#include "VGPCore/interaction/commands/text_style_command.h"
#include "VGPCore/interaction/custom_tools/script_playback.h"
#include "VGPCore/interaction/custom_transforms/transformation_commands.h"
#include "VGPCore/interaction/document_options/document_options_command.h"
#include "VGPCore/interaction/iterate/iterate_command.h"
#include "VGPCore/interaction/iterate/iteration_changes.h"
#include "VGPCore/interaction/locus_command.h"
#include "VGPCore/interaction/menu_bindings.h"
#include "VGPCore/interaction/motion/motion_commands.h"
#include "VGPCore/interaction/properties/preferences_command.h"
#include "VGPCore/interaction/properties/property_sheet.h"
#include "VGPCore/interaction/trace_commands.h"
#include "VGPCore/interaction/transform/transform_command.h"
#include "VGPCore/kinds/marks/tick_mark_operations.h"
#include "VGPCore/values/objects/parameter_steps.h"
#include "platform/bridge/host_bridge.h"

namespace vgp {

namespace {

// This is a plain group number for MarkCommandGroupDirty, unlike the bit mask below.
constexpr int32_t kMotionBarCommandGroup = 8;
// A mask with one bit per command group, for MarkCommandGroupsDirty: groups 4 and 6 give 16 + 64 =
// 80. Passing a plain group number there would mark the wrong groups.
constexpr int32_t kUndoCommandGroups = (1 << 4) | (1 << 6);

// The argument goes on unchanged except for its type, so a negative one would arrive as a very
// large unsigned number. The groups are marked only when the call returns 0 and the current sketch
// is the front one.
void UndoRedo(int32_t argument) {
  if (UndoRedoRepeatedly(static_cast<uint32_t>(argument)) == 0 && CurrentIsFront()) {
    MarkCommandGroupsDirty(kUndoCommandGroups);
  }
}

// Only the low byte of the argument is used, so 0x0102 and 0x0002 both reach Command_Split as 2.
// The Shift state is read when the command runs and is not part of the argument.
void Split(int32_t argument) { Command_Split(argument & 0xFF, CommandShiftHeld()); }
// Takes the low byte as Split does, but Shift plays no part.
void Merge(int32_t argument) { Command_Merge(argument & 0xFF); }
// Unlike Split and Merge, this passes the whole argument on, with no bits masked away.
void Transform(int32_t type) { Command_Transform(type); }

// The unnamed argument is there only to fit the handler type. The work is the same EraseTraces
// call that Escape ends with.
void EraseTracesCommand(int32_t) { EraseTraces(); }
// Turns the argument round: 0 passes true to StepSelectedParameters and any other value passes
// false.
void StepParameters(int32_t down) { StepSelectedParameters(down == 0); }
// The two host wrappers read their argument in opposite senses. Here 0 passes true to the host, so
// 1 passes false.
void ShowToolbox(int32_t argument) { Host().ShowToolbox(argument == 0); }
// Here a nonzero argument passes true, the reverse of ShowToolbox, so the two can't share one
// wrapper.
void ShowTextToolbar(int32_t argument) { Host().ShowTextFormatBar(argument != 0); }

// Returns a fresh table by value, used both for the initial contents of g_handlers and for the
// reset, so a handler added here takes part in both.
std::array<CommandExecuteHandler, kCommandExecuteHandlerCount> BuiltIn() {
  // The empty braces set every slot to null, so an index not assigned below stays without a
  // handler instead of holding garbage.
  std::array<CommandExecuteHandler, kCommandExecuteHandlerCount> table = {};
  // Each function assigned here must have exactly the type void(int32_t). One with other
  // parameters needs a small wrapper, as Split does to add the Shift state.
  table[kQuitExecute] = &Command_Quit;
  table[kLocusExecute] = &Command_Locus;
  table[kIterateExecute] = &Command_Iterate;
  table[kIterationDepthExecute] = &Command_IterationDepth;
  table[kUndoRedoExecute] = &UndoRedo;
  table[kSplitCommandHandler] = &Split;
  table[kMergeCommandHandler] = &Merge;
  // Merging text has its own slot and gets its argument whole, without passing through Merge and
  // its low-byte mask.
  table[kMergeTextCommandHandler] = &Command_MergeTextToPoint;
  table[kSelectAllExecute] = &Command_SelectAll;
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
  table[kDerivativeExecute] = &DerivativeCommand;
  table[kAddTableRowsExecute] = &Command_AddTableRows;
  table[kRemoveTableRowsExecute] = &Command_RemoveTableRows;
  table[kPlotTableDataExecute] = &Command_PlotTableData;
  table[kTransformExecute] = &Transform;
  table[kCalculateExecute] = &Command_Calculate;
  table[kColorByValueExecute] = &Command_ColorByValue;
  table[kPlotFunctionExecute] = &Command_PlotFunction;
  table[kNewParameterExecute] = &Command_NewParameter;
  // From here on slots are given by bare execute index. A later assignment silently replaces an
  // earlier one, so before using a new number check it against the named constants above too: 6,
  // for example, is already kQuitExecute.
  table[0] = &Command_Construct;
  table[1] = &Command_ConstructStraights;
  table[2] = &Command_Intersect;
  table[3] = &Command_PointOnObject;
  table[5] = &Command_Mark;
  table[8] = &Command_OpenOnlineLink;
  table[11] = &Command_Hide;
  table[12] = &Command_ShowAllHidden;
  table[18] = &Command_AnimateExecute;
  table[19] = &Command_ToggleTrace;
  table[20] = &Command_MotionSpeedExecute;
  table[21] = &Command_Delete;
  // One handler serves both directions of the selection command, so the argument has to tell them
  // apart.
  table[24] = &Command_SelectParentsOrChildren;
  table[25] = &Command_CreateActionButton;
  table[33] = &Command_StopMotionsExecute;
  table[34] = &Command_PauseMotionsExecute;
  table[35] = &Command_ToggleLabels;
  table[36] = &Command_Preferences;
  table[37] = &ShowSelectionProperties;
  table[39] = &Command_SetLineOrPointStyle;
  table[41] = &Command_MeasureEquation;
  table[42] = &Command_DocumentOptions;
  table[43] = &Command_TextStyle;
  table[45] = &Command_StopAllSketchesExecute;
  table[48] = &Command_ChooseColor;
  table[53] = &Command_Cut;
  table[54] = &Command_Copy;
  table[55] = &Command_Paste;
  table[56] = &Command_ClearSelection;
  table[65] = &Command_LabelObjects;
  table[66] = &Command_MeasureCoordinatePair;
  table[67] = &Command_MeasurePointValue;
  table[68] = &Command_IntersectPaths;
  table[69] = &Command_ChangeLayer;
  // This goes through the local wrapper, which turns the argument into the flag
  // StepSelectedParameters takes.
  table[70] = &StepParameters;
  table[71] = &Command_ChangeResolution;
  table[73] = &DefineCustomTransformation;
  table[74] = &EditCustomTransformations;
  table[75] = &Command_CropPicture;
  table[77] = &Command_DefineDrawingFunction;
  return table;
}

// Filled by a function call during static initialization. Code in another file that installs a
// handler from its own static initializer could run first and have its entry overwritten, so
// install handlers once the program has started.
std::array<CommandExecuteHandler, kCommandExecuteHandlerCount> g_handlers = BuiltIn();

}  // namespace

// Null has two meanings here, an index out of range or an empty slot, and callers can't tell
// which. With a count of 80, for example, -1 and 80 are refused while 79 is looked up.
CommandExecuteHandler CommandExecuteHandlerAt(int32_t index) {
  if (index < 0 || index >= kCommandExecuteHandlerCount) return nullptr;
  return g_handlers[static_cast<size_t>(index)];
}

// The result tells only whether the index was in range. A null handler is accepted and empties the
// slot. The old handler is not handed back, so a caller that wants to restore it must first fetch
// it with CommandExecuteHandlerAt.
bool SetCommandExecuteHandler(int32_t index, CommandExecuteHandler handler) {
  if (index < 0 || index >= kCommandExecuteHandlerCount) return false;
  g_handlers[static_cast<size_t>(index)] = handler;
  return true;
}

// Replaces the whole table, so handlers installed through SetCommandExecuteHandler are lost and
// slots that are null in BuiltIn become null again.
void ResetCommandExecuteHandlers() { g_handlers = BuiltIn(); }

void Command_ToggleMotionBar(int32_t show) {
  Host().ShowMotionBar(show == 0);
  // The group has to be marked before the flush, which then brings the menu up to date within this
  // call instead of leaving it for later.
  MarkCommandGroupDirty(kMotionBarCommandGroup);
  FlushCommandStates();
}

// Only a deliberate Quit writes the preferences; the application carries the
// request out on its next idle pass.
void Command_Quit(int32_t) {
  // Playback is stopped before the request is raised. As the quit is carried out only on a later
  // idle pass, a script left playing could otherwise run on in between.
  if (IsScriptPlaying()) StopScriptPlayback(true, false, false);
  RaiseQuitRequest(1, 1);
}

}  // namespace vgp
