#pragma once
// The gate in front of every user action. The large memory reserve may have
// been spent by the last action; before the next press or command it is made
// again, and when that is impossible the action is refused with the
// out-of-memory message rather than started without a safety margin.

#include <cstdint>

namespace vgp {

// 0 when the large reserve is in place (re-created when it was missing and the
// small one still exists); 1 after showing the out-of-memory error (100) when
// it cannot be had. The caller drops the press or command on 1.
int32_t EnsureMemoryReserve();

}  // namespace vgp
