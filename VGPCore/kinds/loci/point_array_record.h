#pragma once
// The class data record of point arrays (kind 6): the range, count, form,
// end type and flags that a document keeps of a locus or plot. The samples
// are never stored; the solver rebuilds them after reading.

#include <cstddef>
#include <cstdint>
#include <span>

#include "VGPCore/construction/sketch/gobj.h"

namespace vgp {

// What the record carries, and what PointArray_Init takes as the copy of an
// object being read, pasted or copied.
struct PointArrayClassData {
  double rangeStart = 0;
  double rangeEnd = 0;
  int32_t sampleCount = 0;
  int32_t plotForm = 0;
  int32_t endType = 0;
  int32_t discrete = 0;
  int32_t endHandles = 1;
  int32_t parameterType = 0;  // 0 scalar, 1 angle, 2 distance
};

inline constexpr size_t kPointArrayRecordBytes = 40;
// Older writers stop before the end handles and the parameter type.
inline constexpr size_t kPointArrayShortRecordBytes = 32;

// 13 when the first file version cannot hold the form or end type.
int32_t PointArray_EncodeClassData(const PointArrayClassData& data, int32_t fileVersion, std::span<uint8_t> out,
                                   size_t& written);
// 39 for a record of neither length, 12 for an end type no reader knows; a
// plot form of 5 or more is lowered to 4 with note 5.
int32_t PointArray_DecodeClassData(std::span<const uint8_t> body, PointArrayClassData& data);

PointArrayClassData PointArray_ReadClassData(const GObj* object);
void PointArray_WriteClassData(GObj* object, const PointArrayClassData& data);

// The kind's record-transfer slot.
int32_t PointArray_TransferClassData(GObj* object, void* stream);

}  // namespace vgp
