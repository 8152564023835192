// Streaming the parameter blocks of transformation rows and of colour by value in record transfer.

#include "VGPCore/kinds/transforms/transform_param_streams.h"

#include <new>
#include <span>
#include <stdexcept>
#include <vector>

#include "VGPCore/document/streams/parameter_block.h"
#include "VGPCore/document/streams/result_codes.h"
#include "VGPCore/kinds/records/parent_values.h"
#include "VGPCore/kinds/transforms/transform_layouts.h"
#include "VGPCore/kinds/transforms/transform_solver.h"
#include "VGPCore/kinds/transforms/transform_stream.h"

namespace vgp {

namespace {

// Moves transform parameter blocks between their in-memory object and their stored record.
// TransformParams_Stream either measures the destination or moves the data, choosing the direction
// by which side is an object. Writing unpacks the object's words into a TransformBlock and encodes
// that; reading decodes a record into a TransformBlock and packs it into new words.
// TransformParameterStream first maps a stream id to its layout, while the colour-by-value block
// bypasses layouts and is copied as bytes.
bool IsRecordSide(const TransferSide& side) { return side.form != kFormObject; }
// Both conditions are needed for the legacy form: a record side other than a file uses the current
// form whatever its version.
int32_t FormOf(const TransferSide& side) {
  return side.form == kFormFile && side.format.recordVersion == 1 ? kTransformStreamLegacy : kTransformStreamCurrent;
}
// The cast holds only for a side whose form is kFormObject, so callers check the form first and
// then test for null.
ParameterBlockObject* BlockObjectOf(const TransferSide& side) {
  return reinterpret_cast<ParameterBlockObject*>(RecordTransfer_SideAddress(side, nullptr));
}

int32_t WriteRecord(RecordTransfer& transfer, int32_t layout, const TransformLayout& record) {
  const ParameterBlockObject* object = BlockObjectOf(transfer.a);
  TransferSide& b = transfer.b;
  if (!object || !b.data) return kResultInternal;
  TransformBlock block;
  if (!TransformBlock_Unpack(record.flags, object->words, block)) return kResultInternal;
  const int32_t form = FormOf(b);
  const size_t size = TransformParams_RecordSize(layout, form);
  // A negative length means the room is unknown and goes unchecked.
  if (b.length >= 0 && static_cast<size_t>(b.length) < size) return kResultInternal;
  const size_t written = TransformParams_WriteRecord(layout, form, ConstraintRow{object->construction}, block,
                                                     CurrentTransformStreamContext(), {b.data, size});
  if (written != size) return kResultInternal;
  if (transfer.advance) b.data += size;
  return kResultOk;
}

int32_t ReadRecord(RecordTransfer& transfer, int32_t layout, const TransformLayout& record) {
  const TransferSide& a = transfer.a;
  ParameterBlockObject* object = BlockObjectOf(transfer.b);
  if (!object) return kResultInternal;
  // A record needs a known length, because that length bounds the reader. A bad record counts as
  // damaged, a missing object as an internal error.
  if (!a.data || a.length < 0) return kResultDamaged;
  TransformBlock block;
  ConstraintRow row{};
  const int32_t result = TransformParams_ReadRecord(layout, FormOf(a), {a.data, static_cast<size_t>(a.length)},
                                                    CurrentTransformStreamContext(), block, row);
  // Only these two results stop the read. Any other is returned at the end, after the object has
  // been filled.
  if (result == kTransformStreamMalformed || result == kTransformStreamUnknownRow) return result;
  std::vector<uint32_t> words;
  try {
    // New words start at zero, so those Pack doesn't write stay zero: layout 25 has two block
    // words but no block flags.
    words.resize(record.blockWords);
  } catch (const std::bad_alloc&) {
    return kResultOutOfMemory;
  } catch (const std::length_error&) {
    return kResultOutOfMemory;
  }
  TransformBlock_Pack(record.flags, block, words);
  // The object is changed only from here on, after decoding and allocation have succeeded, so an
  // earlier failure leaves it as it was.
  object->construction = static_cast<uint16_t>(RawValue(row));
  object->pathGenus = 0;
  object->words = std::move(words);
  // Skips the record's whole stated length, not just the bytes the decoder used.
  if (transfer.advance) transfer.a.data += a.length;
  return result;
}

}  // namespace

int32_t TransformParams_Stream(RecordTransfer& transfer, int32_t layout) {
  const TransformLayout* record = TransformLayoutAt(layout);
  if (!record) return kResultInternal;
  if (transfer.mode == kTransferMeasure) {
    const TransferSide& b = transfer.b;
    const size_t size =
        IsRecordSide(b) ? TransformParams_RecordSize(layout, FormOf(b)) : TransformParams_MemorySize(layout);
    transfer.b.length = static_cast<int64_t>(size);
    return kResultOk;
  }
  // Modes other than measure and move succeed without doing anything.
  if (transfer.mode != kTransferMove) return kResultOk;
  const bool fromObject = !IsRecordSide(transfer.a);
  const bool toObject = !IsRecordSide(transfer.b);
  if (fromObject && !toObject) return WriteRecord(transfer, layout, *record);
  if (!fromObject && toObject) return ReadRecord(transfer, layout, *record);
  if (fromObject && toObject) {
    const ParameterBlockObject* from = BlockObjectOf(transfer.a);
    ParameterBlockObject* to = BlockObjectOf(transfer.b);
    if (!from || !to) return kResultInternal;
    // Copying the words can allocate, so running out of memory becomes a result code here too.
    try {
      *to = *from;
    } catch (const std::bad_alloc&) {
      return kResultOutOfMemory;
    }
    return kResultOk;
  }
  return kResultInternal;
}

int32_t TransformParameterStream(ParamStreamId stream, RecordTransfer& transfer) {
  const int layout = TransformStreamLayout(stream);
  // Layout 0 is a valid table row but has no parameter block, so it is refused along with negative
  // answers.
  if (layout <= 0) return kResultInternal;
  return TransformParams_Stream(transfer, layout);
}

int32_t ColorByValue_StreamParameter(RecordTransfer& transfer) {
  return TransferParameterBlock(transfer, kColorByValueBlockBytes, false, CopyParameterBytes);
}

}  // namespace vgp
