#pragma once
// The resolution a PNG stores for its pixels (its pHYs chunk), so that a
// picture without one can take the screen setting instead of a guess.

#include <cstdint>
#include <span>

namespace vgp {

// True with the dots per inch when the bytes are a PNG with a resolution in
// metres; false for other files and for PNGs without one.
bool PngStoredDpi(std::span<const uint8_t> bytes, double& dpiX, double& dpiY);

}  // namespace vgp
