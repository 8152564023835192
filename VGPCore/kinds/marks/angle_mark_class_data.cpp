// Reading and writing the class data record of angle marks.

#include "VGPCore/kinds/marks/angle_mark_class_data.h"

#include "VGPCore/kinds/records/class_data_codec.h"
#include "VGPCore/kinds/records/record_bytes.h"

namespace vgp {

namespace {

using record_bytes::GetU16;
using record_bytes::PutU16;

// The colour slot's bytes as they are written.
constexpr uint8_t kColorSlot[4] = {0xFE, 0xFE, 0xFE, 0x00};

// The record has one fixed size, so the argument is ignored.
size_t StoredSize(int32_t) { return kAngleMarkClassDataBytes; }

int32_t Encode(const AngleMarkParameters& data, int32_t, std::span<uint8_t> out, size_t& written) {
  return AngleMark_EncodeClassData(data, out, written);
}

// An object of another kind yields the initial parameters, one stroke and no flags.
AngleMarkParameters Read(const GObj* object) {
  const AngleMarkObject* mark = AngleMarkOf(object);
  return mark ? AngleMarkParameters{mark->strokeCount, mark->flags} : AngleMarkParameters{};
}

// Sets only the two stored words. The sweep and the radii are derived, and AngleMark_Recompute
// fills them in from the parents and the style.
void Write(GObj* object, const AngleMarkParameters& data) {
  AngleMarkObject* mark = AngleMarkOf(object);
  if (!mark) return;
  mark->strokeCount = data.strokeCount;
  mark->flags = data.flags;
}

constexpr ClassDataCodec<AngleMarkParameters> kCodec{&StoredSize, &Encode, &AngleMark_DecodeClassData, &Read, &Write};

}  // namespace

int32_t AngleMark_EncodeClassData(const AngleMarkParameters& data, std::span<uint8_t> out, size_t& written) {
  written = 0;
  if (out.size() < kAngleMarkClassDataBytes) return kResultValueChanged;
  // The count keeps its low 16 bits, so three strokes become the bytes 03 00.
  PutU16(out.data(), static_cast<uint16_t>(data.strokeCount));
  PutU16(out.data() + 2, (data.flags & kAngleMarkArrowFlag) ? 1 : 0);
  // Two zero words fill bytes 4 to 7, which puts the colour slot at byte 8 and the end at 12.
  PutU16(out.data() + 4, 0);
  PutU16(out.data() + 6, 0);
  for (size_t i = 0; i < sizeof(kColorSlot); ++i) out[8 + i] = kColorSlot[i];
  written = kAngleMarkClassDataBytes;
  return kResultOk;
}

int32_t AngleMark_DecodeClassData(std::span<const uint8_t> body, AngleMarkParameters& data) {
  int32_t result = kResultOk;
  constexpr auto kSize = static_cast<int64_t>(kAngleMarkClassDataBytes);
  // A true return means the body cannot be read, and data is left untouched. For a longer body the
  // call returns false but leaves its note in result, which is why the end returns result and not
  // kResultOk.
  if (RecordTransfer_CheckLength(static_cast<int64_t>(body.size()), kSize, result, kSize)) return result;
  data.strokeCount = GetU16(body.data());
  data.flags = GetU16(body.data() + 2) & kAngleMarkArrowFlag;
  return result;
}

int32_t AngleMark_TransferClassData(GObj* object, void* stream) { return TransferClassData(object, stream, kCodec); }

}  // namespace vgp
