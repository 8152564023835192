#pragma once
// The class data of tick marks (file record 2319): the mark's t, stroke
// count, style and direction in 16 little-endian bytes.

#include <cstddef>
#include <cstdint>
#include <span>

#include "VGPCore/construction/sketch/gobj.h"
#include "VGPCore/kinds/marks/tick_mark.h"

namespace vgp {

inline constexpr uint32_t kTickMarkClassDataRecord = 2319;
inline constexpr size_t kTickMarkClassDataBytes = 16;

// 5 (and nothing written) when out cannot hold the 16 bytes.
int32_t TickMark_EncodeClassData(const TickMarkParameters& data, std::span<uint8_t> out, size_t& written);
// 39 for a body shorter than 16 bytes; a longer one is read with the note 4.
// Only bit 0 of the direction counts. The reserved word is left as it was.
int32_t TickMark_DecodeClassData(std::span<const uint8_t> body, TickMarkParameters& data);

// The kind's class-data slot over a RecordTransfer (the stream argument).
int32_t TickMark_TransferClassData(GObj* object, void* stream);

}  // namespace vgp
