#pragma once
// How a kind's class data moves over a RecordTransfer, given how its
// parameters are sized, encoded and decoded for a file and read from and
// written into a live object. An object side at its own location is the live
// object; one with an address is the parameters record of its kind. Measuring
// answers the stored size for the file side's version, or the parameters'
// size for an object side.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <vector>

#include "VGPCore/construction/sketch/gobj.h"
#include "VGPCore/document/streams/record_transfer.h"
#include "VGPCore/document/streams/result_codes.h"

namespace vgp {

// Hands a record of variable length, made in memory, to the stored side: a
// side that gives its capacity must hold the whole record.
inline int32_t CopyRecordBytesOut(TransferSide& side, const std::vector<uint8_t>& bytes, int32_t result) {
  if (!side.data) return kResultInternal;
  if (side.length >= 0 && static_cast<size_t>(side.length) < bytes.size()) return kResultCopyBufferTooSmall;
  std::memcpy(side.data, bytes.data(), bytes.size());
  side.length = static_cast<int64_t>(bytes.size());
  return result;
}

template <typename Parameters>
struct ClassDataCodec {
  size_t (*size)(int32_t fileVersion);
  int32_t (*encode)(const Parameters& data, int32_t fileVersion, std::span<uint8_t> out, size_t& written);
  int32_t (*decode)(std::span<const uint8_t> body, Parameters& data);
  Parameters (*read)(const GObj* object);
  void (*write)(GObj* object, const Parameters& data);
};

template <typename Parameters>
Parameters* ClassDataParametersAt(const TransferSide& side) {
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
  } else if (const Parameters* given = ClassDataParametersAt<Parameters>(a)) {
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
  if (Parameters* target = ClassDataParametersAt<Parameters>(b)) {
    *target = data;
  } else {
    codec.write(object, data);
  }
  return result;
}

}  // namespace vgp
