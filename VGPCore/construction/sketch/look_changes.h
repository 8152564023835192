#pragma once
// How often objects changed how they look, counted apart for the objects a
// drag or a motion moves and for the others. A picture kept of what did not
// move between two drags holds while the count of the others stands still;
// a count that moved while nothing was dragged means a motion ran.
//
// Every sketch counts together: a change anywhere only costs a kept picture
// its next use, never a wrong pixel.

#include <cstdint>

namespace vgp {

struct LookChangeCounts {
  uint64_t still = 0;
  uint64_t moving = 0;
};

namespace look_changes_detail {
inline LookChangeCounts g_counts;
}  // namespace look_changes_detail

inline const LookChangeCounts& LookChanges() { return look_changes_detail::g_counts; }

// Counted where objects are recomputed, restyled and made dirty: one
// addition, cheap enough for every object of a recompute pass.
inline void CountLookChange(bool moving) {
  LookChangeCounts& counts = look_changes_detail::g_counts;
  ++(moving ? counts.moving : counts.still);
}

}  // namespace vgp
