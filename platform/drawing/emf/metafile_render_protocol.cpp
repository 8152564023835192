// The messages between the program and its metafile converter.

#include "platform/drawing/emf/metafile_render_protocol.h"

#include "platform/drawing/picture_limits.h"

namespace vgp {

namespace {

// Encodes and checks the fixed 16-byte headers of both directions, each four little-endian 32-bit
// words starting with a magic number that tells request from reply. The request parser limits what
// may be asked for; the reply checker can be run again as bytes arrive, since it keeps no state
// and judges only the bytes so far against the expected size.
constexpr uint32_t kRequestMagic = 0x3146'4D51;  // "QMF1"
constexpr uint32_t kReplyMagic = 0x3150'4D51;    // "QMP1"

void PutLe32(uint8_t* p, uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(v >> (8 * i));
}
uint32_t Le32(const uint8_t* p) {
  return uint32_t{p[0]} | (uint32_t{p[1]} << 8) | (uint32_t{p[2]} << 16) | (uint32_t{p[3]} << 24);
}

std::array<uint8_t, kMetafileMessageHeaderSize> Header(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
  std::array<uint8_t, kMetafileMessageHeaderSize> out{};
  PutLe32(out.data(), a);
  PutLe32(out.data() + 4, b);
  PutLe32(out.data() + 8, c);
  PutLe32(out.data() + 12, d);
  return out;
}

}  // namespace

std::array<uint8_t, kMetafileMessageHeaderSize> EncodeMetafileRequest(const MetafileRequest& request) {
  return Header(kRequestMagic, request.width, request.height, request.byteCount);
}

bool ParseMetafileRequest(std::span<const uint8_t> header, MetafileRequest& request) {
  if (header.size() < kMetafileMessageHeaderSize || Le32(header.data()) != kRequestMagic) return false;
  // The fields are filled before the limits are checked, so after a false result they may hold
  // refused values.
  request.width = Le32(header.data() + 4);
  request.height = Le32(header.data() + 8);
  request.byteCount = Le32(header.data() + 12);
  return PictureSizeAllowed(request.width, request.height) && request.byteCount > 0 &&
         request.byteCount <= kMaxConvertedMetafileBytes;
}

std::array<uint8_t, kMetafileMessageHeaderSize> EncodeMetafileReply(MetafileReplyStatus status, uint32_t width,
                                                                    uint32_t height) {
  return Header(kReplyMagic, static_cast<uint32_t>(status), width, height);
}

uint64_t DrawnReplyLength(uint32_t width, uint32_t height) {
  // Widened before multiplying, because the pixel bytes can pass 32 bits. A 2 x 3 picture takes 16
  // + 2 * 3 * 4 = 40 bytes.
  return kMetafileMessageHeaderSize + uint64_t{width} * height * 4;
}

MetafileReplyCheck CheckMetafileReply(std::span<const uint8_t> reply, uint32_t width, uint32_t height) {
  if (reply.size() < kMetafileMessageHeaderSize) return MetafileReplyCheck::kIncomplete;
  if (Le32(reply.data()) != kReplyMagic) return MetafileReplyCheck::kMalformed;
  const uint32_t status = Le32(reply.data() + 4);
  // The size must be echoed for either status, so a refusal with another size is malformed too.
  if (Le32(reply.data() + 8) != width || Le32(reply.data() + 12) != height) return MetafileReplyCheck::kMalformed;
  if (status == static_cast<uint32_t>(MetafileReplyStatus::kNotDrawable)) {
    // A refusal carries no pixels, so it is complete at exactly the header's length.
    return reply.size() == kMetafileMessageHeaderSize ? MetafileReplyCheck::kNotDrawable
                                                      : MetafileReplyCheck::kMalformed;
  }
  if (status != static_cast<uint32_t>(MetafileReplyStatus::kDrawn)) return MetafileReplyCheck::kMalformed;
  const uint64_t whole = DrawnReplyLength(width, height);
  // For a 2 x 3 picture, 16 to 39 bytes are incomplete, 40 are a drawing and 41 are malformed.
  if (reply.size() < whole) return MetafileReplyCheck::kIncomplete;
  return reply.size() == whole ? MetafileReplyCheck::kDrawn : MetafileReplyCheck::kMalformed;
}

}  // namespace vgp
