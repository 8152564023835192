#pragma once
// Turning a selection into the entries of a tool: which objects are givens,
// which are steps, and the most general type each given may have.

#include <cstdint>

#include "VGPCore/interaction/custom_tools/tool_entries.h"

namespace vgp {

// Five consecutive stamps above the sketch's visit stamp.
struct ToolStamps {
  int32_t selected = 0;
  int32_t Derived() const { return selected + 1; }
  int32_t Given() const { return selected + 2; }
  int32_t Intermediate() const { return selected + 3; }
  int32_t Result() const { return selected + 4; }
};

struct ToolCounts {
  int32_t givens = 0;
  int32_t steps = 0;
};

// Clears every object's visit field and reserves the five stamps.
ToolStamps ReserveToolStamps();

// Stamps the current sketch's objects: selected, derived, given,
// intermediate, result. Shown undefined objects that the selection defines
// are taken as results only when the user agrees (asked once).
ToolCounts ClassifyToolObjects(const ToolStamps& stamps);

// The entries of the classified objects: the givens in selection order, then
// givens pulled in from outside the selection in construction order, then
// the steps in construction order. Empty when memory is short.
ToolEntries BuildToolEntries(const ToolStamps& stamps, const ToolCounts& counts);

// Gives every given the most general genus that all its uses allow.
void Tool_GeneraliseGivens(int32_t givenCount, int32_t objectCount, ToolEntries& entries);

// A requirement combined with what a given already has; 98 when no type
// satisfies both (the caller then takes the given's own genus).
inline constexpr int32_t kNoCommonType = 98;
int32_t CombineGenusRequirements(int32_t has, int32_t required);

}  // namespace vgp
