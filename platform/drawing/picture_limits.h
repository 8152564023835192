#pragma once
// How large a picture may be. Sizes read from files are checked against these
// before anything is allocated or narrowed: a picture object keeps its sizes
// in 16 bits, and no decoder is asked for more memory than this.

#include <cstdint>

namespace vgp {

inline constexpr int32_t kMaxPictureSide = 32767;
inline constexpr int64_t kMaxPicturePixels = int64_t{1} << 26;  // 256 MB of ARGB
// What a decoder may allocate for one image, in megabytes.
inline constexpr int kPictureDecodeLimitMb = 288;

inline bool PictureSizeAllowed(int64_t width, int64_t height) {
  return width > 0 && height > 0 && width <= kMaxPictureSide && height <= kMaxPictureSide &&
         width * height <= kMaxPicturePixels;
}

}  // namespace vgp
