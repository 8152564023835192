#pragma once
// The two ways a port can draw. Plain device drawing is aliased and can
// invert pixels (text, carets, clip regions, the comment records); the shape
// drawing is anti-aliased with alpha. A port is in exactly one of them, or in
// none while it has nothing to draw on.

#include <cstdint>

namespace vgp {

enum class DrawingMode : int32_t { kNone = 0, kGdi = 1, kGdiPlus = 2 };

}  // namespace vgp
