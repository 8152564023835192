#pragma once
// The size a vector picture (an enhanced metafile) asks to be shown at, read
// from its header: its frame in hundredths of a millimetre, and the reference
// device it was recorded on, which gives the resolution.

#include <cstddef>
#include <cstdint>

namespace vgp {

// The resolutions of a reference device of the given size: 96 by 96 for the
// common 320 by 240 millimetre reference, else 254 x pixels / (millimetres x
// 10) for each axis, rounded. False for a device without size.
bool GetMetafileDpi(int32_t widthMm, int32_t widthPixels, int32_t heightMm, int32_t heightPixels, int32_t& dpiX,
                    int32_t& dpiY);

// The logical size of the metafile in bytes: its frame in the reference
// device's pixels, rescaled to targetDpi unless keepDeviceUnits is set. False
// when the bytes do not begin with a whole metafile header or its device has
// no size.
bool GetMetafileLogicalSize(const uint8_t* bytes, size_t count, int32_t& height, int32_t targetDpi,
                            bool keepDeviceUnits, int32_t& width);

}  // namespace vgp
