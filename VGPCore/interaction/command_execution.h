#pragma once
// Running commands: a chosen menu item, or a row without its item (shortcuts,
// application commands). Before anything runs, the large memory reserve is
// made again, the pointer and touch input are asked whether a command may
// run now, and the row's state is evaluated again, so that a menu shown
// before the selection changed can never run a command that is disabled now.

#include <cstdint>

namespace vgp {

// Whether the row may run now: the memory reserve (unless the row runs
// without it), then the pointer (an armed tracker is ended, any other
// interaction refuses) and touch contacts.
bool IsCommandRowExecutable(int32_t row);
// Runs the item bound at the slot with the state it has now; false when it
// was refused (disabled, no handler, or not executable now).
bool ExecuteMenuItem(uint16_t slot);
// Runs a row through its bound item; false when it has none or was refused.
// The no-command row opens the help index.
bool ExecuteCommandRow(int32_t row);

// Opens a help topic (the link code installs it); the help index is topic 1.
using HelpTopicRoutine = void (*)(int32_t topic);
void SetHelpTopicRoutine(HelpTopicRoutine routine);

}  // namespace vgp
