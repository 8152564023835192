// Reading and writing the class data record of iteration rules.

#include "VGPCore/kinds/iteration/iteration_rule_record.h"

#include <cstring>

#include "VGPCore/document/streams/result_codes.h"
#include "VGPCore/kinds/records/class_data_codec.h"
#include "VGPCore/kinds/records/record_bytes.h"

namespace vgp {

namespace {

using record_bytes::GetU16;
using record_bytes::GetU32;
using record_bytes::PutU16;
using record_bytes::PutU32;

// One size answers for every file version, so the version argument goes unused.
size_t RecordSize(int32_t) { return kIterationRuleRecordBytes; }

// TransferClassData gets what is particular to iteration rules from here: the size, the two byte
// conversions, and the read and write of a live rule.
constexpr ClassDataCodec<IterationRuleCreation> kCodec{&RecordSize, &IterationRule_EncodeClassData,
                                                       &IterationRule_DecodeClassData, &IterationRule_ReadClassData,
                                                       &IterationRule_WriteClassData};

}  // namespace

int32_t IterationRule_EncodeClassData(const IterationRuleCreation& data, int32_t, std::span<uint8_t> out,
                                      size_t& written) {
  // Zeroed before the size check, so a buffer that is too small leaves a count of 0 beside the
  // error code.
  written = 0;
  if (out.size() < kIterationRuleRecordBytes) return kResultCopyBufferTooSmall;
  uint8_t* p = out.data();
  // No field is stored in bytes 0-1, 10-11 or 20-23, so clearing gives them a fixed value. Bytes
  // 0-1 must stay zero: the decoder takes the depth from them when the one at 16 is 0.
  std::memset(p, 0, kIterationRuleRecordBytes);
  PutU16(p + 2, data.random ? 1 : 0);
  PutU16(p + 4, data.finalOnly ? 1 : 0);
  PutU16(p + 6, data.preImageCount);
  PutU16(p + 8, data.mapCount);
  PutU32(p + 12, data.seed);
  PutU32(p + 16, data.depth);
  written = kIterationRuleRecordBytes;
  return kResultOk;
}

int32_t IterationRule_DecodeClassData(std::span<const uint8_t> body, IterationRuleCreation& data) {
  // A short record is refused before data is touched.
  if (body.size() < kIterationRuleRecordBytes) return kResultDamaged;
  const uint8_t* p = body.data();
  data.random = GetU16(p + 2) != 0 ? 1 : 0;
  data.finalOnly = GetU16(p + 4) != 0 ? 1 : 0;
  data.preImageCount = GetU16(p + 6);
  data.mapCount = GetU16(p + 8);
  data.seed = GetU32(p + 12);
  // With 0 here and 5 in the first two bytes, the depth comes out as 5.
  data.depth = GetU32(p + 16);
  // Older writers kept the depth in 16 bits at the front.
  if (data.depth == 0) data.depth = GetU16(p);
  // The extra bytes change only the result code; data is already filled.
  return body.size() > kIterationRuleRecordBytes ? kResultRecordLonger : kResultOk;
}

IterationRuleCreation IterationRule_ReadClassData(const GObj* rule) {
  const IterationRuleObject* r = IterationRuleOf(rule);
  if (!r) return {};
  // Filled by position, so this follows the member order of IterationRuleCreation, not the byte
  // order of the record.
  return {r->preImageCount, r->mapCount, r->depth, r->finalOnly, r->random, r->seed};
}

void IterationRule_WriteClassData(GObj* rule, const IterationRuleCreation& data) {
  IterationRuleObject* r = IterationRuleOf(rule);
  // The counts shape the parents list; a live rule keeps its own.
  if (!r || data.preImageCount != r->preImageCount || data.mapCount != r->mapCount) return;
  r->finalOnly = data.finalOnly ? 1 : 0;
  r->random = data.random ? 1 : 0;
  r->seed = data.seed;
  // The depth is not assigned here like the other fields; a changed one goes through
  // IterationRule_SetDepth, after the flags and seed are in place.
  if (data.depth != r->depth) {
    uint32_t depth = data.depth;
    IterationRule_SetDepth(rule, depth);
  }
}

int32_t IterationRule_TransferClassData(GObj* object, void* stream) {
  return TransferClassData(object, stream, kCodec);
}

}  // namespace vgp
