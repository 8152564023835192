// Reading and writing the class data record of point arrays.

#include "VGPCore/kinds/loci/point_array_record.h"

#include <cstring>

#include "VGPCore/document/streams/result_codes.h"
#include "VGPCore/kinds/loci/point_array.h"
#include "VGPCore/kinds/records/class_data_codec.h"
#include "VGPCore/kinds/records/record_bytes.h"

namespace vgp {

namespace {

using record_bytes::GetF64;
using record_bytes::GetU16;
using record_bytes::GetU32;
using record_bytes::PutF64;
using record_bytes::PutU16;
using record_bytes::PutU32;

// Converts the stored settings of a point array between the live object, a plain data struct and a
// fixed 40-byte record. Encode and Decode work on bytes and the struct alone, while Read and Write
// move the struct from and to the object. The four are bundled with the record size in kCodec,
// which the transfer slot hands to the shared class data code.
constexpr int32_t kFirstFileVersion = 1;
constexpr int32_t kHighestFirstVersionForm = 5;
constexpr int32_t kHighestFirstVersionEndType = 3;
constexpr int32_t kKnownEndTypes = 4;

// The size does not depend on the version argument; the shorter form is accepted by the decoder
// but not written.
size_t RecordSize(int32_t) { return kPointArrayRecordBytes; }

// Folds the two flags of the object back into one type; the angle flag wins if both are set.
int32_t ParameterTypeOf(const PointArrayObject& array) {
  if (array.angleParameter) return kParameterTypeAngle;
  if (array.distanceParameter) return kParameterTypeDistance;
  return kParameterTypeScalar;
}

constexpr ClassDataCodec<PointArrayClassData> kCodec{&RecordSize, &PointArray_EncodeClassData,
                                                     &PointArray_DecodeClassData, &PointArray_ReadClassData,
                                                     &PointArray_WriteClassData};

}  // namespace

int32_t PointArray_EncodeClassData(const PointArrayClassData& data, int32_t fileVersion, std::span<uint8_t> out,
                                   size_t& written) {
  // Reset first, so a refused or failed encode reports no bytes.
  written = 0;
  if (fileVersion <= kFirstFileVersion &&
      (data.plotForm > kHighestFirstVersionForm || data.endType > kHighestFirstVersionEndType)) {
    return kResultNotSaveable;
  }
  if (out.size() < kPointArrayRecordBytes) return kResultCopyBufferTooSmall;
  uint8_t* p = out.data();
  // Bytes 26 to 31 and 36 to 39 are not filled by the writes below, so the clearing gives them a
  // fixed value of zero.
  std::memset(p, 0, kPointArrayRecordBytes);
  PutF64(p, data.rangeStart);
  PutF64(p + 8, data.rangeEnd);
  PutU32(p + 16, static_cast<uint32_t>(data.sampleCount));
  PutU16(p + 20, static_cast<uint16_t>(data.plotForm));
  PutU16(p + 22, static_cast<uint16_t>(data.endType));
  PutU16(p + 24, data.discrete ? 1 : 0);
  PutU16(p + 32, data.endHandles ? 1 : 0);
  PutU16(p + 34, static_cast<uint16_t>(data.parameterType));
  written = kPointArrayRecordBytes;
  return kResultOk;
}

int32_t PointArray_DecodeClassData(std::span<const uint8_t> body, PointArrayClassData& data) {
  // Accepts exactly 32 bytes, or 40 and more; a body of 36 is damaged. Extra bytes after the first
  // 40 are ignored and noted in the result.
  const bool shortForm = body.size() == kPointArrayShortRecordBytes;
  if (!shortForm && body.size() < kPointArrayRecordBytes) return kResultDamaged;
  const uint8_t* p = body.data();
  int32_t result = body.size() > kPointArrayRecordBytes ? kResultRecordLonger : kResultOk;
  data.rangeStart = GetF64(p);
  data.rangeEnd = GetF64(p + 8);
  data.sampleCount = static_cast<int32_t>(GetU32(p + 16));
  data.plotForm = GetU16(p + 20);
  data.endType = GetU16(p + 22);
  data.discrete = GetU16(p + 24) != 0 ? 1 : 0;
  // These two fields start at byte 32, just past the short form, so they take defaults there: end
  // handles on and a scalar parameter.
  data.endHandles = shortForm ? 1 : (GetU16(p + 32) != 0 ? 1 : 0);
  data.parameterType = shortForm ? kParameterTypeScalar : GetU16(p + 34);
  // An unknown end type fails the record, whereas an unknown form or parameter type is repaired:
  // form 7 becomes 4 and parameter type 3 becomes 0, each with a note. The struct is already
  // filled when this returns.
  if (data.endType >= kKnownEndTypes) return kResultObjectsDropped;
  if (data.plotForm > kPlotFormNone) {
    data.plotForm = kPlotFormNone;
    result = CombineResults(result, kResultValueChanged);
  }
  if (data.parameterType > kParameterTypeDistance) {
    data.parameterType = kParameterTypeScalar;
    result = CombineResults(result, kResultValueChanged);
  }
  return result;
}

PointArrayClassData PointArray_ReadClassData(const GObj* object) {
  const PointArrayObject* array = PointArrayOf(object);
  if (!array) return {};
  return {array->rangeStart, array->rangeEnd, array->sampleCount, array->plotForm,
          array->endType,    array->discrete, array->endHandles,  ParameterTypeOf(*array)};
}

void PointArray_WriteClassData(GObj* object, const PointArrayClassData& data) {
  PointArrayObject* array = PointArrayOf(object);
  if (!array) return;
  array->rangeStart = data.rangeStart;
  array->rangeEnd = data.rangeEnd;
  array->plotForm = data.plotForm;
  array->endType = data.endType;
  array->discrete = data.discrete;
  array->endHandles = data.endHandles;
  array->angleParameter = data.parameterType == kParameterTypeAngle ? 1 : 0;
  array->distanceParameter = data.parameterType == kParameterTypeDistance ? 1 : 0;
  // Comes last because changing the count recomputes the object, which must see the new range and
  // flags. With an equal count nothing is recomputed here.
  if (data.sampleCount != array->sampleCount) PointArray_ClampSampleCount(object, data.sampleCount);
}

int32_t PointArray_TransferClassData(GObj* object, void* stream) { return TransferClassData(object, stream, kCodec); }

}  // namespace vgp
