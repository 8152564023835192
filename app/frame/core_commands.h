#pragma once
// Running the core's menu items from the main window, the commands of the
// core's table whose work the shell does (new, open, save, close, page
// setup, print preview, print, About, and the arc interior that the item's
// pop-up chooses), and the status-bar prompt of each command id.

#include <QString>
#include <cstdint>
#include <functional>

namespace vgp {

// The first and last window command ids of bound core items (0x9000 + slot).
inline constexpr uint32_t kFirstCoreItemCommand = 0x9000;
inline constexpr uint32_t kLastCoreItemCommand = 0xAFFF;

// Runs the item at a binding slot with the front sketch current: pending
// command states first, running activities stopped (motions, text editing and
// pop-ups stay), the item's state checked again, then its handler; the dirty
// area is drawn afterwards. False when it was not bound or not run.
bool ExecuteCoreCommand(uint16_t slot);
// Runs the item bound to a row the same way; false when no item carries the row.
bool ExecuteCoreCommandRow(int32_t row);

// Installs the execute handlers whose work the shell does: each hands the
// window command it stands for to `post`, which the main window carries out
// once the core has returned (a command may close the very document it was
// chosen for).
void InstallShellCommandHandlers(std::function<void(uint32_t command)> post);
void RemoveShellCommandHandlers();

// The arc-interior item carries a pop-up of two choices that run the same
// item: the first builds the sector of each selected arc, the second its
// circular segment. Each sets the choice before running the item; a run
// takes the choice and leaves the sector chosen again.
void SetArcInteriorVariant(bool sector);
bool ArcInteriorVariant();

}  // namespace vgp
