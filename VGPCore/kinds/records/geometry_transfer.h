#pragma once
// The kinds' geometry records through the kind table's transfer slot: stored
// as their fixed little-endian bodies, loaded with the records' length rules
// (39 for a short body, which leaves the object untouched; 4 for a longer
// one), or exchanged with the buffer, which undo and motions use to swap an
// object's positions.

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "VGPCore/construction/sketch/kind_table.h"
#include "VGPCore/kinds/records/geometry_records.h"

namespace vgp {

// encode(span<uint8_t> out) writes the object's body and answers its size;
// decode(span<const uint8_t> body) takes a body into the object and answers
// the record result. Bodies up to Capacity bytes.
template <size_t Capacity, class Encode, class Decode>
int32_t TransferGeometryRecord(GeometryTransfer& transfer, size_t size, Encode&& encode, Decode&& decode) {
  if (size > Capacity) return kGeometryRecordMalformed;
  switch (transfer.mode) {
    case GeometryTransferMode::kMeasure:
      transfer.length = size;
      return kGeometryRecordOk;
    case GeometryTransferMode::kStore:
      if (!transfer.buffer || transfer.capacity < size) return kGeometryRecordMalformed;
      transfer.length = encode(std::span<uint8_t>(transfer.buffer, size));
      return transfer.length == size ? kGeometryRecordOk : kGeometryRecordMalformed;
    case GeometryTransferMode::kLoad:
      if (!transfer.buffer) return kGeometryRecordMalformed;
      return decode(std::span<const uint8_t>(transfer.buffer, transfer.length));
    case GeometryTransferMode::kExchange: {
      if (!transfer.buffer || transfer.capacity < size || transfer.length < size) return kGeometryRecordMalformed;
      std::array<uint8_t, Capacity> held{};
      if (encode(std::span<uint8_t>(held.data(), size)) != size) return kGeometryRecordMalformed;
      const int32_t result = decode(std::span<const uint8_t>(transfer.buffer, size));
      if (result == kGeometryRecordMalformed) return result;
      for (size_t i = 0; i < size; ++i) transfer.buffer[i] = held[i];
      transfer.length = size;
      return result;
    }
  }
  return kGeometryRecordMalformed;
}

}  // namespace vgp
