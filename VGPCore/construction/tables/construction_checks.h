#pragma once
// Type questions over the genus tree and the checks that a list of parents fits a
// way of construction. Creation, file reading, tools and scripts all ask these
// before an object is built, so a wrong parent can never reach a solver.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "VGPCore/construction/tables/construction_ids.h"
#include "VGPCore/construction/tables/construction_table.h"

namespace vgp {

// True when genus a descends from genus b or is b. For a union b: when a descends
// from either member. A union a descends from nothing but itself. Rows outside the
// table (sentinels, result rules) descend from nothing.
bool GenusIsA(GenusRow a, GenusRow b);

// The nearest genus both descend from. Unions have no ancestors: two different
// genera of which one is a union give object (1). Root (0) as a gives b. A row
// outside the table gives object (1).
GenusRow CommonGenus(GenusRow a, GenusRow b);

// True when parents of these genera, in this order, fit the row's genera template.
// A parent that fits no code writes the mismatch line to the diagnostic sink; too
// few parents fail without a line. A row outside the table fails.
bool CheckParentGenera(std::span<const GenusRow> parentGenera, ConstraintRow row);

// The diagnostic line of a parent that does not fit (position counted from 1).
std::string ParentGeneraMismatchLine(ConstraintRow row, int expected, GenusRow found, int position);

// Only the first eight parents take part in the distinct-parents rules.
inline constexpr size_t kDistinctParentsChecked = 8;

// True when the parents (compared by identity) satisfy a distinct-parents rule:
// 0 always; 255 all pairwise different; 1 at least three different parents; any
// other value names up to two groups of positions, the low byte first and the high
// byte when not zero, bit p + 1 standing for position p, whose parents must be
// pairwise different.
template <typename Parent>
bool DistinctParentsHold(uint16_t rule, std::span<const Parent> parents) {
  const size_t n = std::min(parents.size(), kDistinctParentsChecked);
  auto pairwiseDifferent = [&](unsigned positions) {
    for (size_t i = 0; i < n; ++i) {
      if (!(positions & (1u << i))) continue;
      for (size_t j = i + 1; j < n; ++j) {
        if ((positions & (1u << j)) && parents[i] == parents[j]) return false;
      }
    }
    return true;
  };
  if (rule == kDistinctNone) return true;
  if (rule == kDistinctAll) return pairwiseDifferent(0xFFu);
  if (rule == kDistinctAtLeastThree) {
    size_t different = 0;
    for (size_t i = 0; i < n; ++i) {
      if (std::find(parents.begin(), parents.begin() + i, parents[i]) == parents.begin() + i) ++different;
    }
    return different >= 3;
  }
  const unsigned low = rule & 0xFFu;
  const unsigned high = (rule >> 8) & 0xFFu;
  if (!pairwiseDifferent(low >> 1)) return false;
  return high == 0 || pairwiseDifferent(high >> 1);
}

// The distinct-parents rule of a row applied to its parents; false for a row
// outside the table.
template <typename Parent>
bool CheckDistinctParents(ConstraintRow row, std::span<const Parent> parents) {
  const ConstraintRecord* record = ConstraintRecordAt(row);
  return record != nullptr && DistinctParentsHold(record->distinctRule, parents);
}

}  // namespace vgp
