#pragma once
// The parent orders of the older constructions: how a stored parent list is
// rearranged into the order today's construction rows take.

#include <cstdint>
#include <vector>

namespace vgp {

struct GObj;

inline constexpr int32_t kParentOrderKeep = 0;
inline constexpr int32_t kParentOrderMarkedRatioObjectFirst = 7;
inline constexpr int32_t kParentOrderMarkedRatioParameterFirst = 8;

// Rearranges in place: 0 keeps, 1 reverses, 2 (first, second, second), 3 moves
// the second to the end, 5 puts the last first and then all in order, 6 rotates
// the first three (third, first, second); 7 and 8 keep the order (the reader
// then rebuilds those marked-ratio dilations from the stored source, centre
// and value). False when the list holds fewer
// parents than the order rearranges (2 needs 2, 3 needs 2, 5 needs 1, 6 needs 3)
// or the order is unknown.
bool RearrangeLegacyParents(std::vector<GObj*>& parents, int32_t order);

}  // namespace vgp
