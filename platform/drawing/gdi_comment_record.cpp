// The bytes of the object comment records, written little-endian whatever the
// machine's own order.

#include "platform/drawing/gdi_comment_record.h"

#include <algorithm>

namespace vgp {
namespace {

template <size_t N>
void PutLittleEndian32(std::array<uint8_t, N>& out, size_t offset, uint32_t value) {
  for (size_t i = 0; i < 4; ++i) out[offset + i] = static_cast<uint8_t>(value >> (8 * i));
}

// The 16-bit coordinate widened with its sign, then written as its 32 bits.
template <size_t N>
void PutSigned32(std::array<uint8_t, N>& out, size_t offset, int16_t value) {
  PutLittleEndian32(out, offset, static_cast<uint32_t>(static_cast<int32_t>(value)));
}

template <size_t N>
void PutHeader(std::array<uint8_t, N>& out, uint32_t kind) {
  std::copy(kGdiCommentSignature.begin(), kGdiCommentSignature.end(), out.begin());
  PutLittleEndian32(out, 4, kind);
}

}  // namespace

GdiCommentBeginRecord BuildGdiCommentBegin(const Rect16& bounds) {
  GdiCommentBeginRecord record{};
  PutHeader(record, kGdiCommentBeginKind);
  PutSigned32(record, 8, bounds.left);
  PutSigned32(record, 12, bounds.top);
  PutSigned32(record, 16, bounds.right);
  PutSigned32(record, 20, bounds.bottom);
  PutLittleEndian32(record, 24, 0);
  return record;
}

GdiCommentEndRecord BuildGdiCommentEnd() {
  GdiCommentEndRecord record{};
  PutHeader(record, kGdiCommentEndKind);
  return record;
}

}  // namespace vgp
