#pragma once
// The class data of angle marks (file record 2318): the stroke count and the
// arrow flag in 12 little-endian bytes, the last four a colour slot that is
// written but never read.

#include <cstddef>
#include <cstdint>
#include <span>

#include "VGPCore/construction/sketch/gobj.h"
#include "VGPCore/kinds/marks/angle_mark.h"

namespace vgp {

inline constexpr uint32_t kAngleMarkClassDataRecord = 2318;
inline constexpr size_t kAngleMarkClassDataBytes = 12;

// 5 (and nothing written) when out cannot hold the 12 bytes. The flags are
// written as 0 or 1.
int32_t AngleMark_EncodeClassData(const AngleMarkParameters& data, std::span<uint8_t> out, size_t& written);
// 39 for a body shorter than 12 bytes; a longer one is read with the note 4.
// Only bit 0 of the flags counts.
int32_t AngleMark_DecodeClassData(std::span<const uint8_t> body, AngleMarkParameters& data);

// The kind's class-data slot over a RecordTransfer (the stream argument).
int32_t AngleMark_TransferClassData(GObj* object, void* stream);

}  // namespace vgp
