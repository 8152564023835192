// Reading and writing the class data records of coordinate systems and axes.

#include "VGPCore/kinds/coordinates/coordinate_class_data.h"

#include <algorithm>
#include <cstring>

#include "VGPCore/document/streams/record_transfer.h"
#include "VGPCore/kinds/records/record_bytes.h"

namespace vgp {

namespace {

using record_bytes::GetU16;
using record_bytes::PutU16;

constexpr size_t kGridFormOnlyBytes = 2;
constexpr size_t kCoordinateSystemBytes = 8;
constexpr size_t kAxisOrientationBytes = 2;
constexpr size_t kAxisBytes = 4;
constexpr uint16_t kGridFormCount = 3;
constexpr uint16_t kGridAppearanceCount = 2;

// How one kind's parameters travel: encoded for a version into a body of a
// capacity, decoded from a body, read from and written into the live object.
template <typename Parameters>
struct ClassDataCodec {
  size_t (*size)(int32_t fileVersion);
  int32_t (*encode)(const Parameters& data, int32_t fileVersion, std::span<uint8_t> out, size_t& written);
  int32_t (*decode)(std::span<const uint8_t> body, Parameters& data);
  Parameters (*read)(const GObj* object);
  void (*write)(GObj* object, const Parameters& data);
};

// An object side names the parameters record at its address, else the object.
template <typename Parameters>
Parameters* ParametersAt(const TransferSide& side) {
  return side.location == kLocationAddress && side.data ? reinterpret_cast<Parameters*>(side.data) : nullptr;
}

template <typename Parameters>
int32_t TransferClassData(GObj* object, void* stream, const ClassDataCodec<Parameters>& codec) {
  if (!object || !stream) return kResultInternal;
  RecordTransfer& transfer = *static_cast<RecordTransfer*>(stream);
  TransferSide& a = transfer.a;
  TransferSide& b = transfer.b;
  if (transfer.mode == kTransferMeasure) {
    b.length = b.form == kFormObject ? static_cast<int64_t>(sizeof(Parameters))
                                     : static_cast<int64_t>(codec.size(b.format.fileVersion));
    return kResultOk;
  }
  if (transfer.mode != kTransferMove) return kResultInternal;
  const bool fromFile = a.form != kFormObject, toFile = b.form != kFormObject;
  if (fromFile && (!a.data || a.length < 0)) return kResultInternal;
  if (toFile && !b.data) return kResultInternal;
  Parameters data{};
  int32_t result = kResultOk;
  if (fromFile) {
    const std::span<const uint8_t> body{a.data, static_cast<size_t>(a.length)};
    result = codec.decode(body, data);
    // A body whose content is refused leaves the destination as it is.
    if (IsFailure(result) || result == kResultObjectsDropped) return result;
    if (toFile) {
      // A record copied between stored forms is checked, then copied as it is.
      const size_t capacity = b.length >= 0 ? static_cast<size_t>(b.length) : body.size();
      if (capacity < body.size()) return kResultCopyBufferTooSmall;
      std::memcpy(b.data, body.data(), body.size());
      b.length = static_cast<int64_t>(body.size());
      return result;
    }
  } else if (const Parameters* given = ParametersAt<Parameters>(a)) {
    data = *given;
  } else {
    data = codec.read(object);
  }
  if (toFile) {
    const size_t wanted = codec.size(b.format.fileVersion);
    const size_t capacity = b.length >= 0 ? std::min(static_cast<size_t>(b.length), wanted) : wanted;
    size_t written = 0;
    result = codec.encode(data, b.format.fileVersion, {b.data, capacity}, written);
    if (!IsFailure(result)) b.length = static_cast<int64_t>(written);
    return result;
  }
  if (Parameters* target = ParametersAt<Parameters>(b)) {
    *target = data;
  } else {
    codec.write(object, data);
  }
  return result;
}

CoordinateSystemParameters ReadSystem(const GObj* object) {
  const CoordinateSystemObject* system = CoordinateSystemOf(object);
  if (!system) return {};
  return {system->gridForm, system->gridAppearance};
}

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
  Axis_Relayout(object);
}

int32_t EncodeAxis(const AxisParameters& data, int32_t, std::span<uint8_t> out, size_t& written) {
  return Axis_EncodeClassData(data, out, written);
}

constexpr ClassDataCodec<CoordinateSystemParameters> kSystemCodec{
    &CoordSystem_ClassDataSize, &EncodeSystem, &CoordSystem_DecodeClassData, &ReadSystem, &WriteSystem};
constexpr ClassDataCodec<AxisParameters> kAxisCodec{&Axis_ClassDataSize, &EncodeAxis, &Axis_DecodeClassData, &ReadAxis,
                                                    &WriteAxis};

}  // namespace

size_t CoordSystem_ClassDataSize(int32_t fileVersion) {
  return fileVersion <= kGridFormOnlyVersion ? kGridFormOnlyBytes : kCoordinateSystemBytes;
}

int32_t CoordSystem_EncodeClassData(const CoordinateSystemParameters& data, int32_t fileVersion, std::span<uint8_t> out,
                                    size_t& written) {
  written = 0;
  const size_t size = CoordSystem_ClassDataSize(fileVersion);
  if (out.size() < size) return kResultCopyBufferTooSmall;
  PutU16(out.data(), static_cast<uint16_t>(data.gridForm));
  if (size == kCoordinateSystemBytes) {
    PutU16(out.data() + 2, static_cast<uint16_t>(data.gridAppearance));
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
  data.trigonometric = body.size() >= kAxisBytes && GetU16(body.data() + 2) != 0 ? 1 : 0;
  return body.size() > kAxisBytes ? kResultRecordLonger : kResultOk;
}

int32_t CoordSystem_TransferClassData(GObj* object, void* stream) {
  return TransferClassData(object, stream, kSystemCodec);
}

int32_t Axis_TransferClassData(GObj* object, void* stream) { return TransferClassData(object, stream, kAxisCodec); }

}  // namespace vgp
