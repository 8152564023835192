// Reading and writing the class data records of coordinate systems and axes.

#include "VGPCore/kinds/coordinates/coordinate_class_data.h"

#include <algorithm>
#include <cstring>

#include "VGPCore/kinds/records/class_data_codec.h"
#include "VGPCore/kinds/records/record_bytes.h"

namespace vgp {

namespace {

using record_bytes::GetU16;
using record_bytes::PutU16;

// Converts the stored settings of coordinate systems and axes to and from the bodies kept in
// documents. For each kind a codec bundles five routines: size, encode, decode, read from the
// object and write to the object. The two transfer functions at the end hand the codec to
// TransferClassData. Encoders and decoders work on plain parameter records, so only the read and
// write routines touch live objects, and the write routines also refresh what depends on the new
// values.
constexpr size_t kGridFormOnlyBytes = 2;
constexpr size_t kCoordinateSystemBytes = 8;
constexpr size_t kAxisOrientationBytes = 2;
constexpr size_t kAxisBytes = 4;
constexpr uint16_t kGridFormCount = 3;
constexpr uint16_t kGridAppearanceCount = 2;

CoordinateSystemParameters ReadSystem(const GObj* object) {
  const CoordinateSystemObject* system = CoordinateSystemOf(object);
  if (!system) return {};
  return {system->gridForm, system->gridAppearance};
}

// Both fields are stored before the spacing is worked out, because Grid_UpdateSpacing reads them
// back through Grid_GeometryOf. An undefined system skips that step; CoordSystem_Recompute lays
// the grid out once both axes are defined.
void WriteSystem(GObj* object, const CoordinateSystemParameters& data) {
  CoordinateSystemObject* system = CoordinateSystemOf(object);
  if (!system) return;
  system->gridForm = data.gridForm;
  system->gridAppearance = data.gridAppearance;
  if (object->defined) Grid_UpdateSpacing(object);
}

int32_t EncodeSystem(const CoordinateSystemParameters& data, int32_t fileVersion, std::span<uint8_t> out,
                     size_t& written) {
  return CoordSystem_EncodeClassData(data, fileVersion, out, written);
}

AxisParameters ReadAxis(const GObj* object) {
  const AxisObject* axis = AxisOf(object);
  if (!axis) return {};
  return {axis->horizontal, axis->trigonometric};
}

void WriteAxis(GObj* object, const AxisParameters& data) {
  AxisObject* axis = AxisOf(object);
  if (!axis) return;
  axis->horizontal = data.horizontal;
  axis->trigonometric = data.trigonometric;
  // Must follow both assignments: the tick data marked stale here depends on orientation and mode
  // alike.
  Axis_Relayout(object);
}

// The version is ignored: the length of out alone decides between the 2-byte and 4-byte body, so a
// caller writing an older document must pass a span of just 2 bytes.
int32_t EncodeAxis(const AxisParameters& data, int32_t, std::span<uint8_t> out, size_t& written) {
  return Axis_EncodeClassData(data, out, written);
}

constexpr ClassDataCodec<CoordinateSystemParameters> kSystemCodec{
    &CoordSystem_ClassDataSize, &EncodeSystem, &CoordSystem_DecodeClassData, &ReadSystem, &WriteSystem};
constexpr ClassDataCodec<AxisParameters> kAxisCodec{&Axis_ClassDataSize, &EncodeAxis, &Axis_DecodeClassData, &ReadAxis,
                                                    &WriteAxis};

}  // namespace

// Version 4 gives 2 bytes and version 5 gives 8.
size_t CoordSystem_ClassDataSize(int32_t fileVersion) {
  return fileVersion <= kGridFormOnlyVersion ? kGridFormOnlyBytes : kCoordinateSystemBytes;
}

int32_t CoordSystem_EncodeClassData(const CoordinateSystemParameters& data, int32_t fileVersion, std::span<uint8_t> out,
                                    size_t& written) {
  // Cleared first, so a caller that gets the too-small result sees a length of 0.
  written = 0;
  const size_t size = CoordSystem_ClassDataSize(fileVersion);
  if (out.size() < size) return kResultCopyBufferTooSmall;
  PutU16(out.data(), static_cast<uint16_t>(data.gridForm));
  if (size == kCoordinateSystemBytes) {
    PutU16(out.data() + 2, static_cast<uint16_t>(data.gridAppearance));
    // The last two words carry no setting, but are zeroed so that old buffer contents don't reach
    // the document.
    PutU16(out.data() + 4, 0);
    PutU16(out.data() + 6, 0);
  }
  written = size;
  return kResultOk;
}

int32_t CoordSystem_DecodeClassData(std::span<const uint8_t> body, CoordinateSystemParameters& data) {
  if (body.size() == kGridFormOnlyBytes) {
    const uint16_t form = GetU16(body.data());
    if (form >= kGridFormCount) return kResultDamaged;
    data.gridForm = form;
    data.gridAppearance = kGridLines;
    return kResultOk;
  }
  if (body.size() < kCoordinateSystemBytes) return kResultObjectsDropped;
  const uint16_t form = GetU16(body.data());
  if (form >= kGridFormCount) return kResultObjectsDropped;
  int32_t result = body.size() > kCoordinateSystemBytes ? kResultRecordLonger : kResultOk;
  uint16_t appearance = GetU16(body.data() + 2);
  // Unlike a bad form, a bad appearance doesn't reject the body: form 2 with appearance 7 in
  // exactly 8 bytes is kept as form 2 drawn with lines, and still returns the note.
  if (appearance >= kGridAppearanceCount) {
    appearance = kGridLines;
    result = kResultRecordLonger;
  }
  data.gridForm = form;
  data.gridAppearance = appearance;
  return result;
}

size_t Axis_ClassDataSize(int32_t fileVersion) {
  return fileVersion < kAxisModeVersion ? kAxisOrientationBytes : kAxisBytes;
}

int32_t Axis_EncodeClassData(const AxisParameters& data, std::span<uint8_t> out, size_t& written) {
  written = 0;
  if (out.size() < kAxisOrientationBytes) return kResultCopyBufferTooSmall;
  PutU16(out.data(), data.horizontal != 0 ? 1 : 0);
  // A span of 3 bytes also lands here, since half a word can't be stored. Even when the result
  // reports a changed value, the orientation has been written and written is 2.
  if (out.size() < kAxisBytes) {
    written = kAxisOrientationBytes;
    return data.trigonometric != 0 ? kResultValueChanged : kResultOk;
  }
  PutU16(out.data() + 2, data.trigonometric != 0 ? 1 : 0);
  written = kAxisBytes;
  return kResultOk;
}

int32_t Axis_DecodeClassData(std::span<const uint8_t> body, AxisParameters& data) {
  if (body.size() < kAxisOrientationBytes) return kResultDamaged;
  data.horizontal = GetU16(body.data()) != 0 ? 1 : 0;
  // The length test comes first, so the second word is read only when it is complete; a 3-byte
  // body gives 0.
  data.trigonometric = body.size() >= kAxisBytes && GetU16(body.data() + 2) != 0 ? 1 : 0;
  return body.size() > kAxisBytes ? kResultRecordLonger : kResultOk;
}

int32_t CoordSystem_TransferClassData(GObj* object, void* stream) {
  return TransferClassData(object, stream, kSystemCodec);
}

int32_t Axis_TransferClassData(GObj* object, void* stream) { return TransferClassData(object, stream, kAxisCodec); }

}  // namespace vgp
