#pragma once
// The entries from which a tool sketch is built: entry 0 carries nothing,
// then the givens (role 0), then the steps in construction order (role 2 an
// intermediate object, role 3 a result), each with the genus the tool records
// for it and the visibility its copy takes.

#include <cstdint>
#include <vector>

#include "VGPCore/construction/sketch/gobj.h"

namespace vgp {

enum ToolEntryRole : int32_t { kEntryGiven = 0, kEntryIntermediate = 2, kEntryResult = 3 };

// Visibility values of intermediate steps: 2 was shown, 3 was hidden; both
// count as hidden in the tool sketch.
inline constexpr int32_t kIntermediateWasShown = 2;
inline constexpr int32_t kIntermediateWasHidden = 3;

struct ToolEntry {
  GObj* object = nullptr;
  int32_t genus = 0;
  int32_t role = kEntryGiven;
  int32_t visibility = 0;
};

// entries[0] is empty; givens are entries 1..G, steps G+1..N.
using ToolEntries = std::vector<ToolEntry>;

}  // namespace vgp
