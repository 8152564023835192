// The record-transfer pass that measures, writes and reads records between memory and stored layout.

#include "VGPCore/document/streams/record_transfer.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "VGPCore/document/streams/result_codes.h"
#include "platform/services/code_page_table.h"

namespace vgp {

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

bool RecordTransfer_CheckLength(const RecordTransfer& transfer, int64_t knownLength, int32_t& result, int64_t minimum) {
  if (transfer.a.form != kFormFile) return false;
  if (transfer.a.length < minimum) {
    result = CombineResults(result, kResultDamaged);
    return true;
  }
  if (knownLength >= 0 && transfer.a.length > knownLength) result = CombineResults(result, kResultRecordLonger);
  return false;
}

namespace {

// Image and file sides hold the same bytes; only object sides differ.
int FormRank(int32_t form) { return form == kFormObject ? 0 : 2; }

void Advance(TransferSide& side, int64_t bytes) {
  if (bytes <= 0) return;
  if (side.form == kFormObject && side.location == kLocationOffset) {
    side.offset += static_cast<size_t>(bytes);
  } else if (side.data != nullptr) {
    side.data += bytes;
  }
}

// Copies up to want bytes; 3 when the source holds fewer.
int32_t PlainCopy(const TransferSide& from, uint8_t* source, uint8_t* destination, int64_t want, int64_t& moved) {
  moved = want;
  int32_t result = kResultOk;
  if (from.length >= 0 && from.length < want) {
    moved = from.length;
    result = kResultRecordShorter;
  }
  if (moved > 0) std::memmove(destination, source, static_cast<size_t>(moved));
  return result;
}

}  // namespace

int32_t TransferKindData(RecordTransfer& transfer, uint8_t* base, KindDataConverter converter, size_t memorySize) {
  TransferSide& a = transfer.a;
  TransferSide& b = transfer.b;
  const auto memory = static_cast<int64_t>(memorySize);
  if (transfer.mode == kTransferMeasure) {
    if (b.form == kFormObject) {
      b.length = memory;
    } else if (a.length == kLengthUnknown) {
      return converter(kOpMeasureFile, nullptr, &b.length, &b.format, nullptr, nullptr, nullptr);
    } else {
      b.length = a.length;
    }
    return kResultOk;
  }
  if (transfer.mode != kTransferMove) return kResultOk;
  uint8_t* from = RecordTransfer_SideAddress(a, base);
  uint8_t* to = RecordTransfer_SideAddress(b, base);
  if (from == nullptr || to == nullptr) return kResultInternal;
  int32_t result = kResultOk;
  int64_t movedA = 0, movedB = 0;
  if (FormRank(a.form) == FormRank(b.form)) {
    const int64_t want = b.length >= 0 ? b.length : memory;
    result = PlainCopy(a, from, to, want, movedA);
    movedB = movedA;
  } else if (b.form == kFormObject) {
    int64_t expected = 0;
    result =
        CombineResults(result, converter(kOpMeasureFile, nullptr, &expected, &a.format, nullptr, nullptr, nullptr));
    if (IsFailure(result)) return result;
    const int64_t available = std::max<int64_t>(a.length, 0);
    const uint8_t* source = from;
    int64_t sourceLength = available;
    std::vector<uint8_t> filled;
    if (available < expected) {
      // The fields that the record lacks keep the object's present values: the
      // short record is laid over the object's own stored form.
      result = CombineResults(result, kResultRecordShorter);
      try {
        filled.resize(static_cast<size_t>(expected));
      } catch (const std::bad_alloc&) {
        return kResultOutOfMemory;
      }
      int64_t filledLength = expected, objectLength = memory;
      result = CombineResults(
          result, converter(kOpMemoryToFile, filled.data(), &filledLength, &a.format, to, &objectLength, nullptr));
      if (IsFailure(result)) return result;
      if (available > 0) std::memcpy(filled.data(), from, static_cast<size_t>(available));
      source = filled.data();
      sourceLength = expected;
    }
    int64_t used = sourceLength, objectLength = memory;
    result = CombineResults(result, converter(kOpFileToMemory, to, &objectLength, nullptr, source, &used, &a.format));
    if (available >= expected && used < available) result = CombineResults(result, kResultRecordLonger);
    movedA = std::min(used, available);
    movedB = memory;
  } else {
    int64_t objectLength = memory;
    result = converter(kOpMemoryToFile, to, &b.length, &b.format, from, &objectLength, nullptr);
    movedA = memory;
    movedB = b.length;
  }
  if (transfer.advance) {
    Advance(a, movedA);
    Advance(b, movedB);
  }
  return result;
}

int32_t TransferConvertedRecord(RecordTransfer& transfer, uint8_t* scratch, size_t memorySize, size_t fileSize,
                                RecordConverter converter) {
  TransferSide& a = transfer.a;
  TransferSide& b = transfer.b;
  const auto memory = static_cast<int64_t>(memorySize);
  const auto file = static_cast<int64_t>(fileSize);
  std::vector<uint8_t> ownScratch;
  auto scratchOf = [&](size_t bytes) -> uint8_t* {
    if (scratch != nullptr) return scratch;
    ownScratch.resize(bytes);
    return ownScratch.data();
  };
  int32_t result = kResultOk;
  try {
    switch (transfer.mode) {
      case kTransferMeasure:
        b.length = b.form == kFormFile ? file : memory;
        return kResultOk;
      case kTransferExchange: {
        uint8_t* object = RecordTransfer_SideAddress(b.form == kFormObject ? b : a, nullptr);
        uint8_t* other = b.form == kFormObject ? a.data : b.data;
        if (object == nullptr || other == nullptr) return kResultInternal;
        uint8_t* swap = scratchOf(memorySize);
        std::memcpy(swap, object, memorySize);
        std::memcpy(object, other, memorySize);
        std::memcpy(other, swap, memorySize);
        break;
      }
      default: {
        uint8_t* from = RecordTransfer_SideAddress(a, nullptr);
        uint8_t* to = RecordTransfer_SideAddress(b, nullptr);
        if (from == nullptr || to == nullptr) return kResultInternal;
        if (b.form == kFormFile) {
          if (b.length >= 0 && b.length < file) return kResultInternal;
          converter(to, from, kConvertToFile);
        } else if (a.form == kFormFile) {
          const int64_t available = std::max<int64_t>(a.length, 0);
          if (available > file) result = kResultRecordLonger;
          if (available < file) {
            result = kResultRecordShorter;
            uint8_t* filled = scratchOf(std::max(memorySize, fileSize));
            converter(filled, to, kConvertToFile);
            if (available > 0) std::memcpy(filled, from, static_cast<size_t>(available));
            converter(to, filled, kConvertFromFile);
          } else {
            converter(to, from, kConvertFromFile);
          }
        } else {
          int64_t moved = 0;
          result = PlainCopy(a, from, to, memory, moved);
        }
        break;
      }
    }
  } catch (const std::bad_alloc&) {
    return kResultOutOfMemory;
  }
  if (transfer.advance) {
    Advance(a, a.form == kFormFile ? file : memory);
    Advance(b, b.form == kFormFile ? file : memory);
  }
  return result;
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
  if (length < 0) return CombineResults(result, kResultInternal);
  // A payload that its u32 length field cannot carry is left out whole.
  if (length > UINT32_MAX) return CombineResults(result, kResultNotSaveable);
  try {
    if (buffer.size() < static_cast<size_t>(length)) buffer.resize(static_cast<size_t>(length));
  } catch (const std::bad_alloc&) {
    return kResultOutOfMemory;
  }
  transfer.mode = kTransferMove;
  transfer.a = sideA;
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
  transfer.a.data = const_cast<uint8_t*>(payload);
  transfer.a.format = format;
  transfer.b = sideB;
  return function(transfer);
}

}  // namespace vgp
