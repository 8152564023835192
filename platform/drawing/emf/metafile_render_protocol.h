#pragma once
// What passes between the program and its metafile converter over the pipe.
// The program sends a request header (magic, width, height, byte count) and
// the metafile's bytes; the converter answers with a reply header (magic,
// status, width, height) and, when it drew the metafile, exactly width x
// height pixels, 32-bit 0xAARRGGBB, little-endian, top row first. A reply of
// any other size is refused: the converter is trusted with nothing.

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace vgp {

inline constexpr size_t kMetafileMessageHeaderSize = 16;
// The largest metafile the converter is handed.
inline constexpr uint32_t kMaxConvertedMetafileBytes = uint32_t{1} << 28;

enum class MetafileReplyStatus : uint32_t { kDrawn = 0, kNotDrawable = 1 };

struct MetafileRequest {
  uint32_t width = 0;
  uint32_t height = 0;
  uint32_t byteCount = 0;
};

std::array<uint8_t, kMetafileMessageHeaderSize> EncodeMetafileRequest(const MetafileRequest& request);
// False for a header that is not ours or asks for a size no picture may have.
bool ParseMetafileRequest(std::span<const uint8_t> header, MetafileRequest& request);

std::array<uint8_t, kMetafileMessageHeaderSize> EncodeMetafileReply(MetafileReplyStatus status, uint32_t width,
                                                                    uint32_t height);

enum class MetafileReplyCheck {
  kIncomplete,   // fewer bytes than the reply must have: wait for more, or refuse at its end
  kDrawn,        // a whole drawing of the size asked for
  kNotDrawable,  // the converter could not read or draw the metafile
  kMalformed,    // not our reply, another size, or more bytes than it may have
};

// The reply's bytes so far, checked against the size asked for.
MetafileReplyCheck CheckMetafileReply(std::span<const uint8_t> reply, uint32_t width, uint32_t height);
// The whole length a drawn reply of the size has.
uint64_t DrawnReplyLength(uint32_t width, uint32_t height);

}  // namespace vgp
