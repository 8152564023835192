#pragma once
// How the core begins a long operation: now by the program's clock, named by
// an item of the long-operation texts (0 derivatives, 1 opening, 2 saving,
// 3 copying, 4 preparing custom tools, 5 downloading).

#include <cstdint>

#include "platform/bridge/long_operation.h"

namespace vgp {

// The record starts now with nothing shown, and the continue flag is set
// again. range: steps of the progress bar (0 or less: none).
void LongOperation_Begin(int32_t messageItem, int32_t range, bool cancellable, LongOperation& out);

}  // namespace vgp
