#pragma once
// The execute handlers of the command table, by execute index (0..79). Each
// takes the argument its row's state produced and works on the current
// sketch, which the command path has made the front sketch. Handlers whose
// command is not part of this build are null; choosing one beeps.

#include <cstdint>

namespace vgp {

using CommandExecuteHandler = void (*)(int32_t argument);

// The handler of an execute index; null when it has none.
CommandExecuteHandler CommandExecuteHandlerAt(int32_t index);
// Installs the handler of an execute index (the parts that own commands do);
// false outside the table.
bool SetCommandExecuteHandler(int32_t index, CommandExecuteHandler handler);
// Back to the built-in handlers (tests).
void ResetCommandExecuteHandlers();

// Execute indices the code names.
inline constexpr int32_t kQuitExecute = 6;
inline constexpr int32_t kUndoRedoExecute = 14;
inline constexpr int32_t kSelectAllExecute = 23;
inline constexpr int32_t kSnapExecute = 28;
inline constexpr int32_t kEraseTracesExecute = 32;
inline constexpr int32_t kToolboxExecute = 38;
inline constexpr int32_t kTextToolbarExecute = 44;
inline constexpr int32_t kMotionBarExecute = 49;
inline constexpr int32_t kMarkStyleExecute = 76;

// Shows (1) or hides (0) the motion controller bar, and brings its menu item
// up to date at once.
void Command_ToggleMotionBar(int32_t show);
void Command_Quit(int32_t argument);

}  // namespace vgp
