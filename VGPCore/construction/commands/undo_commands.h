#pragma once
// The undo and redo commands: their menu texts and stepping through the
// history one step or all steps at a time.

#include <cstddef>
#include <cstdint>
#include <string>

namespace vgp {

// Command word bits of the undo and redo commands.
inline constexpr uint32_t kUndoCommandRedo = 0x1;
inline constexpr uint32_t kUndoCommandAllSteps = 0x200;
// Undo-all and redo-all take at least this long per step, so that the user
// sees each step and can stop it.
inline constexpr uint32_t kUndoAllStepMs = 50;

// The menu item text of the undo (command 69) or redo (71) command for the
// current sketch, at most 255 characters.
std::u16string DescribeUndoCommand(int32_t command);
// Undoes or redoes one step, or all steps: the first at once, the others
// one by one in the idle passes (a step animation that input stops); answers
// 0, 101 when there was nothing to do, or the first step's error.
int32_t UndoRedoRepeatedly(uint32_t commandWord);

}  // namespace vgp
