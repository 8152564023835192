#pragma once
// Changing iterations that exist: the depth ("+" and "-", the Increase and
// Decrease Iterations commands) and new random positions ("!") of the rules
// of the selected iterated images and iteration tables.

#include <cstdint>

#include "VGPCore/construction/sketch/gobj.h"

namespace vgp {

inline constexpr int32_t kIterationDepthExecute = 72;

enum IterationChange : int32_t {
  kIterationChangeDepth = 0,
  kIterationChangeSeed = 2,
};

// Applies the operation once to each rule of the selection; 0 depth by
// amount, 2 a new random seed (random positions switched on first), others
// IterationRule_SetProperty. True when anything changed; each change is one
// undo step.
bool Iteration_ChangeSelected(int32_t operation, int32_t amount);
// Records as one undo step the change of the rule from the settings given
// (as they were before an edit made elsewhere, by the properties sheet) to
// its settings now; nothing when they are the same or the rule is a tool's
// given. True when a step was recorded.
struct IterationSettings {
  uint32_t depth = 0;
  uint32_t seed = 0;
  uint32_t random = 0;
  uint32_t finalOnly = 0;
};
bool Iteration_RecordSettingsUndo(GObj* rule, const IterationSettings& before);
// Execute handler 72: argument 0 one deeper, any other one shallower.
void Command_IterationDepth(int32_t argument);
// Whether the selection holds a fixed-depth rule that can go shallower (its
// depth above 1), or any fixed-depth rule when asked for an increase.
bool Iteration_SelectionCanDecrease(bool forIncrease);
// Installs the command state and the keys' routines ("+", "-" and "!").
void InstallIterationCommands();
void RemoveIterationKeys();

}  // namespace vgp
