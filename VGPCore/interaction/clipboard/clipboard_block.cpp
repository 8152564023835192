// Writing and checking the clipboard block of copied objects.

#include "VGPCore/interaction/clipboard/clipboard_block.h"

#include "VGPCore/document/streams/result_codes.h"

namespace vgp {

namespace {

void PutU32(std::vector<uint8_t>& out, uint32_t v) {
  // Lowest byte first: 0x01020304 is written as 04 03 02 01.
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
void PutI16(std::vector<uint8_t>& out, int16_t v) {
  // Negative coordinates travel as their two's complement bits: -2 becomes FE FF, and GetI16
  // restores it.
  const auto u = static_cast<uint16_t>(v);
  out.push_back(static_cast<uint8_t>(u));
  out.push_back(static_cast<uint8_t>(u >> 8));
}
uint32_t GetU32(const uint8_t* p) {
  // Widened before shifting, so the top byte never reaches a sign bit.
  return uint32_t{p[0]} | (uint32_t{p[1]} << 8) | (uint32_t{p[2]} << 16) | (uint32_t{p[3]} << 24);
}
int16_t GetI16(const uint8_t* p) { return static_cast<int16_t>(static_cast<uint16_t>(p[0] | (p[1] << 8))); }

}  // namespace

std::vector<uint8_t> MakeClipboardScriptBlock(const Rect16& bounds, std::span<const uint8_t> stream) {
  std::vector<uint8_t> block;
  block.reserve(kClipboardBlockMinimum + stream.size());
  // The length and four coordinates take 12 bytes. The stream follows directly, and the reader
  // finds it at kClipboardBlockMinimum.
  PutU32(block, kClipboardHeaderLength);
  PutI16(block, bounds.left);
  PutI16(block, bounds.top);
  PutI16(block, bounds.right);
  PutI16(block, bounds.bottom);
  block.insert(block.end(), stream.begin(), stream.end());
  return block;
}

int32_t SplitClipboardScriptBlock(std::span<const uint8_t> block, Rect16& bounds, std::span<const uint8_t>& stream) {
  // The size is tested first, so the header reads stay inside the block. On failure both outputs
  // are untouched.
  if (block.size() < kClipboardBlockMinimum || GetU32(block.data()) != kClipboardHeaderLength) {
    return kErrClipboardBlockMalformed;
  }
  const uint8_t* header = block.data() + 4;
  bounds = Rect16{GetI16(header), GetI16(header + 2), GetI16(header + 4), GetI16(header + 6)};
  // This is a view into `block`, valid only while those bytes live; it may be empty.
  stream = block.subspan(kClipboardBlockMinimum);
  return 0;
}

int32_t PasteFailureMessage(int32_t result) {
  // Only failures below kResultOutOfMemory are replaced; other results pass through.
  return IsFailure(result) && result < kResultOutOfMemory ? kErrClipboardUnreadable : result;
}

}  // namespace vgp
