// Reading and writing the class data record of tick marks.

#include "VGPCore/kinds/marks/tick_mark_class_data.h"

#include "VGPCore/kinds/records/class_data_codec.h"
#include "VGPCore/kinds/records/record_bytes.h"

namespace vgp {

namespace {

using record_bytes::GetF64;
using record_bytes::GetU16;
using record_bytes::PutF64;
using record_bytes::PutU16;

// Moves a tick mark's parameter block to and from its fixed-size file record. The codec table ties
// together the size, encode, decode, read and write steps, and TickMark_TransferClassData passes
// it to the shared transfer routine. The reserved word is written as zero and is not taken from
// the file.
size_t StoredSize(int32_t) { return kTickMarkClassDataBytes; }

int32_t Encode(const TickMarkParameters& data, int32_t, std::span<uint8_t> out, size_t& written) {
  return TickMark_EncodeClassData(data, out, written);
}

TickMarkParameters Read(const GObj* object) {
  const TickMarkObject* tick = TickMarkOf(object);
  return tick ? tick->parameters : TickMarkParameters{};
}

// Replaces the whole block except the reserved word, which the mark keeps from before.
void Write(GObj* object, const TickMarkParameters& data) {
  TickMarkObject* tick = TickMarkOf(object);
  if (!tick) return;
  const int32_t reserved = tick->parameters.reserved;
  tick->parameters = data;
  tick->parameters.reserved = reserved;
}

// The entries are positional, so their order must match ClassDataCodec.
constexpr ClassDataCodec<TickMarkParameters> kCodec{&StoredSize, &Encode, &TickMark_DecodeClassData, &Read, &Write};

}  // namespace

int32_t TickMark_EncodeClassData(const TickMarkParameters& data, std::span<uint8_t> out, size_t& written) {
  written = 0;
  if (out.size() < kTickMarkClassDataBytes) return kResultValueChanged;
  // The position takes bytes 0 to 7, and four 16-bit words follow at 8, 10, 12 and 14.
  PutF64(out.data(), data.t);
  PutU16(out.data() + 8, static_cast<uint16_t>(data.strokeCount));
  PutU16(out.data() + 10, static_cast<uint16_t>(data.style));
  // Any nonzero direction is stored as 1, since decoding looks at bit 0 only; a plain 2 would come
  // back as 0.
  PutU16(out.data() + 12, data.direction != 0 ? 1 : 0);
  PutU16(out.data() + 14, 0);
  written = kTickMarkClassDataBytes;
  return kResultOk;
}

int32_t TickMark_DecodeClassData(std::span<const uint8_t> body, TickMarkParameters& data) {
  int32_t result = kResultOk;
  constexpr auto kSize = static_cast<int64_t>(kTickMarkClassDataBytes);
  if (RecordTransfer_CheckLength(static_cast<int64_t>(body.size()), kSize, result, kSize)) return result;
  data.t = GetF64(body.data());
  data.strokeCount = GetU16(body.data() + 8);
  data.style = GetU16(body.data() + 10);
  data.direction = GetU16(body.data() + 12) & 1;
  return result;
}

int32_t TickMark_TransferClassData(GObj* object, void* stream) { return TransferClassData(object, stream, kCodec); }

}  // namespace vgp
