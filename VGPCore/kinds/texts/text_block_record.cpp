// The TextBlock sub-record: a caption's position and text as documents store it.

#include "VGPCore/kinds/texts/text_block_record.h"

#include <algorithm>

#include "VGPCore/document/streams/result_codes.h"
#include "VGPCore/kinds/records/record_bytes.h"

namespace vgp {
namespace {

using namespace record_bytes;

// Writes and reads a caption's position and text in two layouts, and trims a text at a given
// place. File versions up to 1 use a compact form with no tag; later ones add a tag and lengths in
// front. In both, a 16-bit count stands directly before the text, a zero byte follows it and the
// whole is padded to four bytes. Writer and reader must agree on this padding, because the reader
// derives from it where the following data starts.
constexpr size_t kTaggedTextOffset = 18;  // tag, length, fixed length, x, y, n
constexpr uint32_t kTaggedFixedLength = 4;
constexpr size_t kCompactTextOffset = 6;  // x, y, n

constexpr size_t RoundUp4(size_t n) { return (n + 3) & ~size_t{3}; }

}  // namespace

std::vector<uint8_t> WriteTextBlockRecord(const TextBlockRecordFields& fields, int32_t fileVersion) {
  // Longer texts cannot be counted in the record's word.
  const size_t n = std::min<size_t>(fields.text.size(), UINT16_MAX);
  std::vector<uint8_t> out;
  if (fileVersion <= 1) {
    out.assign(RoundUp4(kCompactTextOffset + n + 1), 0);
    PutI16(out.data(), fields.x);
    PutI16(out.data() + 2, fields.y);
    PutU16(out.data() + 4, static_cast<uint16_t>(n));
    std::copy_n(fields.text.begin(), n, out.begin() + kCompactTextOffset);
    return out;
  }
  // The extra byte is the terminating zero, supplied by the zero fill. A text of 6 gives 18 + 6 +
  // 1 = 25, made even as 26; that is the stored length, while the record itself takes 28 bytes.
  size_t length = kTaggedTextOffset + n + 1;
  length += length & 1;
  out.assign(RoundUp4(length), 0);
  PutU32(out.data(), kTextBlockRecordTag);
  PutU32(out.data() + 4, static_cast<uint32_t>(length));
  PutU32(out.data() + 8, kTaggedFixedLength);
  PutI16(out.data() + 12, fields.x);
  PutI16(out.data() + 14, fields.y);
  PutU16(out.data() + 16, static_cast<uint16_t>(n));
  std::copy_n(fields.text.begin(), n, out.begin() + kTaggedTextOffset);
  return out;
}

// The fields in out are changed only once all checks have passed, so a damaged record leaves them
// as they were.
int32_t ReadTextBlockRecord(std::span<const uint8_t> record, int32_t fileVersion, TextBlockRecordFields& out,
                            size_t& payloadOffset) {
  size_t textOffset = kCompactTextOffset, end = 0;
  if (fileVersion <= 1) {
    if (record.size() < kCompactTextOffset) return kResultDamaged;
    end = kCompactTextOffset + GetU16(record.data() + 4) + 1;
  } else {
    if (record.size() < kTaggedTextOffset || GetU32(record.data()) != kTextBlockRecordTag) return kResultDamaged;
    const uint32_t length = GetU32(record.data() + 4);
    const uint32_t fixed = GetU32(record.data() + 8);
    // The first test keeps fixed + 12 from wrapping in 32 bits: 0xFFFFFFF8 would otherwise become
    // 4 and pass the second.
    if (fixed > UINT32_MAX - 12 || length < fixed + 12 || length > record.size()) return kResultDamaged;
    textOffset = kTaggedTextOffset;
    end = length;
    // The length is the text part's, padded to an even size: one that
    // disagrees with the text's own count is damage, not a longer record.
    size_t expected = kTaggedTextOffset + GetU16(record.data() + 16) + 1;
    expected += expected & 1;
    if (length != expected) return kResultDamaged;
  }
  // The count is the word just before the text, at byte 4 in the compact layout and byte 16 in the
  // tagged one.
  const size_t n = GetU16(record.data() + textOffset - 2);
  if (textOffset + n + 1 > record.size()) return kResultDamaged;
  // An end of 26 puts the following data at 28. A record that stops short of its own padding is
  // refused.
  payloadOffset = RoundUp4(end);
  if (payloadOffset > record.size()) return kResultDamaged;
  out.x = GetI16(record.data());
  out.y = GetI16(record.data() + 2);
  if (fileVersion > 1) {
    out.x = GetI16(record.data() + 12);
    out.y = GetI16(record.data() + 14);
  }
  // Taken by count, so zero bytes inside the text survive.
  out.text.assign(reinterpret_cast<const char*>(record.data() + textOffset), n);
  return kResultOk;
}

// Cuts at the position and then drops spaces and equals signs before it: "AB = 3.5" at 5 becomes
// "AB". Position 0 succeeds without a change, and one at or past the end returns 0.
int TextBlock_TrimTextAt(TextBlockRecordFields& fields, uint32_t position) {
  if (position == 0) return 1;
  if (position >= fields.text.size()) return 0;
  size_t cut = position;
  while (cut > 0 && (fields.text[cut - 1] == ' ' || fields.text[cut - 1] == '=')) --cut;
  fields.text.resize(cut);
  return 1;
}

}  // namespace vgp
