#pragma once
// The header of an enhanced metafile read from its bytes: whether bytes are a
// metafile at all, and the size in pixels the metafile takes as a picture
// (its frame, in hundredths of a millimetre, through the resolution of the
// reference device it was made on, rescaled to the screen's).

#include <cstdint>
#include <span>

namespace vgp {

struct EmfHeaderInfo {
  int32_t frameLeft = 0;  // the frame in 0.01 mm
  int32_t frameTop = 0;
  int32_t frameRight = 0;
  int32_t frameBottom = 0;
  int32_t devicePixelsX = 0;  // the reference device
  int32_t devicePixelsY = 0;
  int32_t deviceMillimetresX = 0;
  int32_t deviceMillimetresY = 0;
};

// False for bytes that do not begin with a whole metafile header (record type
// 1, the " EMF" signature, a header and total size that the bytes hold).
bool ReadEmfHeader(std::span<const uint8_t> bytes, EmfHeaderInfo& header);
inline bool IsEnhancedMetafile(std::span<const uint8_t> bytes) {
  EmfHeaderInfo header;
  return ReadEmfHeader(bytes, header);
}

// The picture size of the metafile: its frame in pixels of the reference
// device, and unless keepDeviceUnits, rescaled to targetDpi. False when the
// header gives no positive size.
bool EmfLogicalSize(const EmfHeaderInfo& header, int32_t targetDpi, bool keepDeviceUnits, int32_t& width,
                    int32_t& height);

}  // namespace vgp
