// Writing and reading the construction data record through the rows' parameter-stream routines.

#include "VGPCore/document/file/construction_data_record.h"

#include <algorithm>
#include <cstring>
#include <optional>

#include "VGPCore/construction/tables/file_codes.h"
#include "VGPCore/document/streams/little_endian.h"
#include "VGPCore/document/streams/result_codes.h"
#include "VGPCore/kinds/buttons/button_record.h"
#include "VGPCore/kinds/points/point_parameter_stream.h"
#include "VGPCore/kinds/transforms/transform_param_streams.h"

namespace vgp {

namespace {

// Moves an object's parameter block to and from its stored record. Writing copies the object's
// block into a ParameterBlockObject, picks a routine from a fixed table by the stream id of the
// construction row, and lets that routine transfer the words. Reading first checks that the
// payload names the expected row, then runs the routine from the same table in the other direction
// into a fresh block. ParameterBlockObject_MakeList turns such a block back into an arena list for
// an object.
template <ParamStreamId Id>
int32_t TransformStream(RecordTransfer& transfer) {
  return TransformParameterStream(Id, transfer);
}

// A list of items of a fixed size: only whole items travel, numbers as whole
// doubles and bytes as they are.
template <ParamStreamId Id>
int32_t ListStream(RecordTransfer& transfer) {
  constexpr int64_t kItemBytes = ListStreamItemBytes(Id);
  // Stops an id without a positive item size at compile time, before it could become a division by
  // zero below.
  static_assert(kItemBytes > 0);
  // Integer division drops a trailing partial item: with items of 24 bytes, a block of 50 bytes
  // travels as 50 / 24 * 24 = 48.
  const int64_t size = ParameterBlock_Size(transfer) / kItemBytes * kItemBytes;
  return TransferParameterBlock(transfer, size, false,
                                ListStreamHoldsNumbers(Id) ? CopyWholeDoubles : CopyParameterBytes);
}

struct StreamEntry {
  ParamStreamId id;
  ParameterStreamRoutine routine;
};

// ParameterStreamOf takes the first entry with a matching id, so each id needs one row here; an id
// without a row yields null, which the writer refuses and the reader drops.
constexpr StreamEntry kStreams[] = {
    {ParamStreamId::kPathParameter, &PointOnPath_StreamParameter},
    {ParamStreamId::kTransform1, &TransformStream<ParamStreamId::kTransform1>},
    {ParamStreamId::kTransform2, &TransformStream<ParamStreamId::kTransform2>},
    {ParamStreamId::kTransform3, &TransformStream<ParamStreamId::kTransform3>},
    {ParamStreamId::kTransform5, &TransformStream<ParamStreamId::kTransform5>},
    {ParamStreamId::kTransform6, &TransformStream<ParamStreamId::kTransform6>},
    {ParamStreamId::kTransform8, &TransformStream<ParamStreamId::kTransform8>},
    {ParamStreamId::kTransform9, &TransformStream<ParamStreamId::kTransform9>},
    {ParamStreamId::kTransform10, &TransformStream<ParamStreamId::kTransform10>},
    {ParamStreamId::kTransform15, &TransformStream<ParamStreamId::kTransform15>},
    {ParamStreamId::kTransform20, &TransformStream<ParamStreamId::kTransform20>},
    {ParamStreamId::kNumbers8, &ListStream<ParamStreamId::kNumbers8>},
    {ParamStreamId::kNumbers16, &ListStream<ParamStreamId::kNumbers16>},
    {ParamStreamId::kNumbers24, &ListStream<ParamStreamId::kNumbers24>},
    {ParamStreamId::kBytes4, &ListStream<ParamStreamId::kBytes4>},
    {ParamStreamId::kBytes12, &ListStream<ParamStreamId::kBytes12>},
    {ParamStreamId::kColorByValueParameters, &ColorByValue_StreamParameter},
    {ParamStreamId::kButtonParameters, &Button_TransferParameters},
};

const GObj* FirstParentOf(const GObj* object) {
  return object->parents ? static_cast<const GObj*>(PointerList_At(object->parents, 0)) : nullptr;
}

// The side only points at the block and owns nothing, so the block must outlive the transfer that
// uses it.
TransferSide BlockSide(ParameterBlockObject& block) {
  TransferSide side;
  side.form = kFormObject;
  side.location = kLocationAddress;
  side.data = reinterpret_cast<uint8_t*>(&block);
  return side;
}

}  // namespace

ParameterStreamRoutine ParameterStreamOf(ParamStreamId stream) {
  for (const StreamEntry& entry : kStreams) {
    if (entry.id == stream) return entry.routine;
  }
  return nullptr;
}

// A false answer for a missing object or block leaves out untouched; otherwise out is reset before
// it is filled, so no words of an earlier use remain.
bool ParameterBlockObject_FromObject(const GObj* object, ParameterBlockObject& out) {
  if (!object || object->parameterBlock == 0) return false;
  out = ParameterBlockObject{};
  out.construction = static_cast<uint16_t>(object->constraint);
  const ConstraintRecord* row = ConstraintRecordAt(ConstraintRow{object->constraint});
  // Path parameters are not copied word for word: PointOnPath_BlockObject fills the block from the
  // object instead. A row without a record falls through to the plain copy.
  if (row && row->parameterStream == ParamStreamId::kPathParameter) return PointOnPath_BlockObject(object, out);
  size_t count = 0;
  PointerList_Info(object->parameterBlock, &count);
  const auto* bytes = static_cast<const uint8_t*>(PointerList_Data(object->parameterBlock));
  // The list counts arena words while the block counts 4-byte words; if an arena word held 8
  // bytes, 3 of them would become 6 here.
  out.words.resize(count * kArenaWordBytes / 4);
  if (!out.words.empty()) std::memcpy(out.words.data(), bytes, out.words.size() * 4);
  return true;
}

ListHandle ParameterBlockObject_MakeList(const ParameterBlockObject& block) {
  const size_t bytes = block.words.size() * 4;
  // An empty block still gets one item, so that a handle of 0 means failure alone.
  const size_t items = std::max<size_t>(ListWordsForBytes(bytes), 1);
  ListHandle list = 0;
  if (!PointerList_AllocCounted(items, &list, items)) return 0;
  // Rounding up to whole arena words can leave a tail that the copy does not reach; clearing first
  // keeps that tail zero.
  std::memset(PointerList_Data(list), 0, items * kArenaWordBytes);
  if (bytes != 0) std::memcpy(PointerList_Data(list), block.words.data(), bytes);
  return list;
}

ConstraintRow ConstructionDataRow(const uint8_t* payload, uint32_t length, const FormatDescriptor& format) {
  const bool oneByte = format.recordVersion <= 1;
  // The length is checked against the width of the code field before any byte of it is read.
  if (!payload || length < (oneByte ? 1u : 2u)) return kNoConstraintRow;
  const uint32_t code = oneByte ? payload[0] : LoadLe16(payload);
  if (code >= kConstructionCodeLimit) return kNoConstraintRow;
  return ConstraintRowFromCode(ConstraintCode{static_cast<int32_t>(code)});
}

int32_t WriteConstructionData(GObj* object, StreamHandle stream, const FormatDescriptor& format,
                              std::vector<uint8_t>& buffer) {
  const ConstraintRow row{object->constraint};
  const ConstraintRecord* record = ConstraintRecordAt(row);
  if (!record || object->parameterBlock == 0 || record->parameterStream == ParamStreamId::kNone) return kResultOk;
  const ParameterStreamRoutine routine = ParameterStreamOf(record->parameterStream);
  if (!routine || !ConstraintCodeOf(row)) return kResultNotSaveable;
  ParameterBlockObject block;
  if (!ParameterBlockObject_FromObject(object, block)) return kResultNotSaveable;
  // A path parameter also depends on its parent's genus, so this is settled before the stream is
  // touched and a refusal leaves no partial record.
  if (record->parameterStream == ParamStreamId::kPathParameter) {
    const GObj* path = FirstParentOf(object);
    if (!path || !GenusCodeOf(GenusRow{path->genus})) return kResultNotSaveable;
  }
  return WriteTransferRecord(format, routine, stream, kConstructionDataRecord, BlockSide(block), buffer);
}

int32_t ReadConstructionData(ConstraintRow row, const uint8_t* payload, uint32_t length, const FormatDescriptor& format,
                             ParameterBlockObject& block) {
  const ConstraintRow named = ConstructionDataRow(payload, length, format);
  const ConstraintRecord* record = ConstraintRecordAt(named);
  if (!record || named != row) return kResultObjectsDropped;
  const ParameterStreamRoutine routine = ParameterStreamOf(record->parameterStream);
  if (!routine) return kResultObjectsDropped;
  // The caller's block is reset only after the row and routine checks, so those failures leave it
  // as it was.
  block = ParameterBlockObject{};
  const int32_t result = ReadTransferRecord(format, routine, payload, length, BlockSide(block));
  // A path genus without a path class: the block cannot be placed on the parent.
  if (result == kResultNotSaveable) return kResultObjectsDropped;
  // Negative results count as success while positive codes pass through: -1 becomes 0 and 12 stays
  // 12.
  return std::max(result, int32_t{kResultOk});
}

}  // namespace vgp
