// The record-transfer pass that measures, writes and reads records between memory and stored layout.

#include "VGPCore/document/streams/record_transfer.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "VGPCore/document/streams/result_codes.h"
#include "platform/services/code_page_table.h"

namespace vgp {

// Chooses the format words for a save type and carries records through transfer functions. A write
// calls the function twice, first to learn the payload's length and then to fill a buffer of that
// size, and only then hands the record to the stream. A read is a single move from the payload
// into side B.
FormatDescriptor InitFileVersionInfo(int32_t saveType, int32_t settingEncoding) {
  FormatDescriptor format;
  switch (saveType) {
    case kSaveOldest:
      format = {0, kFallbackTextEncoding, 1, 1};
      break;
    case kSaveVersion4:
      format = {0, settingEncoding != 0 ? settingEncoding : kFallbackTextEncoding, 4, 4};
      break;
    default:
      format = {0, kUtf8TextEncoding, 4, 5};
      break;
  }
  return format;
}

uint8_t* RecordTransfer_SideAddress(const TransferSide& side, uint8_t* base) {
  if (side.form != kFormObject) return side.data;
  switch (side.location) {
    case kLocationOffset:
      return base == nullptr ? nullptr : base + side.offset;
    case kLocationOwn:
      return base;
    default:
      return side.data;
  }
}

// With a minimum of 8 and a known length of 12, a body of 6 stops with 39, while one of 16 goes on
// with 4.
bool RecordTransfer_CheckLength(int64_t storedLength, int64_t knownLength, int32_t& result, int64_t minimum) {
  if (storedLength < minimum) {
    result = CombineResults(result, kResultDamaged);
    return true;
  }
  if (knownLength >= 0 && storedLength > knownLength) result = CombineResults(result, kResultRecordLonger);
  return false;
}

int32_t WriteTransferRecord(const FormatDescriptor& format, const TransferFunction& function, StreamHandle handle,
                            uint32_t tag, const TransferSide& sideA, std::vector<uint8_t>& buffer) {
  RecordTransfer transfer;
  transfer.mode = kTransferMeasure;
  transfer.a = sideA;
  transfer.b.form = kFormFile;
  transfer.b.length = kLengthUnknown;
  transfer.b.format = format;
  int32_t result = function(transfer);
  if (IsFailure(result)) return result;
  const int64_t length = transfer.b.length;
  // Still -1 when the function reported success without setting a length.
  if (length < 0) return CombineResults(result, kResultInternal);
  // A payload that its u32 length field cannot carry is left out whole.
  if (length > UINT32_MAX) return CombineResults(result, kResultNotSaveable);
  try {
    // The buffer never shrinks and may hold an earlier record's tail, so the write below goes by
    // length and not by buffer.size().
    if (buffer.size() < static_cast<size_t>(length)) buffer.resize(static_cast<size_t>(length));
  } catch (const std::bad_alloc&) {
    return kResultOutOfMemory;
  }
  transfer.mode = kTransferMove;
  // Set again because the measuring pass received the transfer by reference and may have changed
  // this side.
  transfer.a = sideA;
  // Taken after the resize, which can move the buffer.
  transfer.b.data = buffer.data();
  transfer.b.length = length;
  result = CombineResults(result, function(transfer));
  if (IsFailure(result)) return result;
  return CombineResults(result, Stream_WriteRecord(handle, tag, buffer.data(), static_cast<uint32_t>(length)));
}

int32_t ReadTransferRecord(const FormatDescriptor& format, const TransferFunction& function, const uint8_t* payload,
                           uint32_t length, const TransferSide& sideB) {
  RecordTransfer transfer;
  transfer.mode = kTransferMove;
  transfer.a.form = kFormFile;
  transfer.a.length = length;
  // Sides hold one pointer type for both directions; the function must only read through this one.
  transfer.a.data = const_cast<uint8_t*>(payload);
  transfer.a.format = format;
  transfer.b = sideB;
  return function(transfer);
}

}  // namespace vgp
