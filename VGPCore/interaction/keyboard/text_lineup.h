#pragma once
// Shift+Enter lines the selected texts, values and buttons up in a column
// under the first one selected, in the order of selection: a column already
// stacked opens up by one pixel at once, anything else glides into a column
// with a gap of two pixels over half a second. The move is one undo step.

#include <cstdint>

namespace vgp {

inline constexpr uint16_t kLineUpUndoName = 29;
inline constexpr int32_t kLineUpGap = 2;
inline constexpr int32_t kLineUpGlideSteps = 10;
inline constexpr int32_t kLineUpWidestRestack = 200;  // gaps from here on start again at 2
inline constexpr int64_t kLineUpGlideMs = 500;

// The number of objects lined up (0 when fewer than two qualify; memory
// short for the undo step: nothing moves).
int32_t LineUpSelectedTexts();

}  // namespace vgp
