#pragma once
// The state handlers of the command table: what a command shows and does for
// the current sketch and selection. Most rows share RunStateRules, which runs
// the row's state-rule program over the CommandConditions; the others are
// short functions over windows, documents, undo lists and the current tool.

#include <cstdint>

namespace vgp {

// What a state handler answers besides the enabled flag.
struct CommandState {
  int16_t display = 0;  // item of the command-name list
  int16_t mode = 0;     // how the shell composes the text
  int16_t executeIndex = 0;
  int32_t argument = 0;
};

// (binding slot, row, row parameter, out state) -> enabled.
using CommandStateHandler = int32_t (*)(uint16_t slot, int32_t row, uint16_t parameter, CommandState& out);

// Display modes the code sets.
enum CommandDisplayMode : int16_t {
  kDisplayPlain = 0,
  kDisplaySelectionGenus = 1,
  kDisplayUndoRedo = 5,
  kDisplaySplit = 6,
  kDisplayMerge = 7,
  kDisplayCheck = 10,
  kDisplayNoCheck = 11,
};

// Whether the value stands in the relation byte.
bool CheckRelation(uint8_t relation, int32_t value);
// State handler 1: runs the row's program at the offset.
int32_t RunStateRules(uint16_t slot, int32_t row, uint16_t offset, CommandState& out);

// The state handler of an index (0..21); null outside the table.
CommandStateHandler CommandStateHandlerAt(int32_t index);
// Evaluates a row's state as its binding at the slot would.
int32_t EvaluateCommandRow(int32_t row, uint16_t slot, CommandState& out);

}  // namespace vgp
