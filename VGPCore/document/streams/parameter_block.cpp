// Storing and reading objects' construction parameter blocks, with path parameters under their path genus.

#include "VGPCore/document/streams/parameter_block.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <stdexcept>

#include "VGPCore/document/streams/little_endian.h"
#include "VGPCore/document/streams/result_codes.h"

namespace vgp {

namespace {

// Moves an object's parameter block between memory and its stored record, a four-byte header
// followed by the parameter bytes. TransferParameterBlock looks at the mode and at which sides are
// objects, then measures, writes, reads or copies. The installed code tables and the caller's
// copier are used only when the record side has the file form; other records carry the numbers and
// bytes unchanged. With advance set, a write or read also moves the record side's pointer past the
// record.
ExternalCodeTables gCodes;

uint16_t Map(uint16_t (*table)(uint16_t), uint16_t value) { return table != nullptr ? table(value) : value; }

constexpr int64_t kHeaderSize = 4;
// The count byte of the oldest header cannot say more.
constexpr int64_t kVersion1CountLimit = 254;

bool IsRecordSide(const TransferSide& side) { return side.form != kFormObject; }

// The cast is unchecked, so this is only for a side of the object form.
ParameterBlockObject* ObjectOf(const TransferSide& side) {
  return reinterpret_cast<ParameterBlockObject*>(RecordTransfer_SideAddress(side, nullptr));
}

bool PackedAsBytes(const TransferSide& side) { return side.form == kFormFile && side.format.recordVersion == 1; }

// A negative size means the whole block. Every refusal comes before the first byte is stored, so a
// failed write leaves the record's memory and pointer as they were.
int32_t WriteBlock(RecordTransfer& transfer, int64_t size, bool withPathGenus, ElementCopier copier) {
  const ParameterBlockObject* object = ObjectOf(transfer.a);
  TransferSide& b = transfer.b;
  if (object == nullptr || b.data == nullptr) return kResultInternal;
  const int64_t held = static_cast<int64_t>(object->words.size()) * 4;
  const int64_t n = size < 0 ? held : size;
  // A negative length skips this check, and the caller must then have room for n + 4 bytes.
  if (b.length >= 0 && b.length < n + kHeaderSize) return kResultInternal;
  uint16_t construction = object->construction;
  uint16_t genus = withPathGenus ? object->pathGenus : 0;
  const bool file = b.form == kFormFile;
  if (file) {
    construction = Map(gCodes.constructionToFile, construction);
    genus = withPathGenus ? Map(gCodes.genusToFile, genus) : 0;
    // A row without a code must not travel as the "none" code: 124 and 91 read
    // back as real rows (construction 75, the genus of transformed pictures).
    if (construction >= kConstructionCodeLimit || genus >= kGenusCodeLimit) return kResultNotSaveable;
  }
  if (PackedAsBytes(b)) {
    if (construction > 0xFF || genus > 0xFF) return kResultNotSaveable;
    b.data[0] = static_cast<uint8_t>(construction);
    // A size of 255 or more is stored as 255. ReadBlock ignores this byte and works from the
    // record's length instead.
    b.data[1] = static_cast<uint8_t>(n > kVersion1CountLimit ? 0xFF : n);
    b.data[2] = static_cast<uint8_t>(genus);
    b.data[3] = 0;
  } else {
    StoreLe32(b.data, construction | (uint32_t{genus} << 16));
  }
  // Bytes that the block does not hold, or that the copier leaves, are written as 0.
  const auto* source = reinterpret_cast<const uint8_t*>(object->words.data());
  // With size 20 and a block of 4 words, only 16 bytes may be read from the source; the memset
  // below fills the last 4.
  const auto available = static_cast<size_t>(std::min(n, held));
  const size_t copied = file ? copier(b.data + kHeaderSize, source, available)
                             : CopyParameterBytes(b.data + kHeaderSize, source, available);
  if (copied < static_cast<size_t>(n)) std::memset(b.data + kHeaderSize + copied, 0, static_cast<size_t>(n) - copied);
  if (transfer.advance) b.data += n + kHeaderSize;
  return kResultOk;
}

// The words are built aside and moved into the object at the end, so a damaged header or a failed
// allocation leaves the object unchanged.
int32_t ReadBlock(RecordTransfer& transfer, int64_t size, bool withPathGenus, ElementCopier copier) {
  const TransferSide& a = transfer.a;
  ParameterBlockObject* object = ObjectOf(transfer.b);
  if (object == nullptr) return kResultInternal;
  int32_t result = kResultOk;
  if (a.data == nullptr || a.length < kHeaderSize) return kResultDamaged;
  uint32_t construction, genus;
  if (PackedAsBytes(a)) {
    construction = a.data[0];
    genus = a.data[2];
  } else {
    const uint32_t header = LoadLe32(a.data);
    construction = header & 0xFFFF;
    genus = header >> 16;
  }
  const bool file = a.form == kFormFile;
  if (file) {
    // Unknown codes are replaced before the lookup, so the installed tables are asked only about
    // codes below their limits.
    if (construction >= kConstructionCodeLimit) construction = kConstructionCodeNone;
    if (genus >= kGenusCodeLimit) genus = kGenusCodeNone;
    construction = Map(gCodes.constructionFromFile, static_cast<uint16_t>(construction));
    genus = Map(gCodes.genusFromFile, static_cast<uint16_t>(genus));
  }
  const int64_t available = a.length - kHeaderSize;
  if (size < 0) size = available;
  std::vector<uint32_t> words;
  try {
    // Rounds up to whole words: 10 bytes need 3. The resize also sets the words to 0, which is
    // what bytes missing from the record, or left out by the copier, read as.
    words.resize(static_cast<size_t>((static_cast<uint64_t>(size) + 3) / 4));
  } catch (const std::bad_alloc&) {
    return kResultOutOfMemory;
  } catch (const std::length_error&) {
    return kResultOutOfMemory;
  }
  const int64_t n = std::min(available, size);
  auto* destination = reinterpret_cast<uint8_t*>(words.data());
  if (file) {
    copier(destination, a.data + kHeaderSize, static_cast<size_t>(n));
  } else {
    CopyParameterBytes(destination, a.data + kHeaderSize, static_cast<size_t>(n));
  }
  // A 24-byte record holds 20 parameter bytes. Asked for 16, it is cut and noted as longer; asked
  // for 24, its last 4 bytes stay 0 and it is noted as shorter. The block is stored in both cases.
  if (available > size) result = CombineResults(result, kResultRecordLonger);
  if (available < size) result = CombineResults(result, kResultRecordShorter);
  object->construction = static_cast<uint16_t>(construction);
  object->pathGenus = withPathGenus ? static_cast<uint16_t>(genus) : 0;
  object->words = std::move(words);
  // Steps over the record's full length, not just the bytes used, so that a cut record still
  // leaves the pointer at its end.
  if (transfer.advance) transfer.a.data += a.length;
  return result;
}

}  // namespace

void InstallExternalCodeTables(const ExternalCodeTables& tables) { gCodes = tables; }

size_t CopyParameterBytes(uint8_t* destination, const uint8_t* source, size_t count) {
  if (count != 0) std::memcpy(destination, source, count);
  return count;
}

// Clearing the low three bits turns 20 into 16. The returned count tells WriteBlock where its zero
// filling must start.
size_t CopyWholeDoubles(uint8_t* destination, const uint8_t* source, size_t count) {
  return CopyParameterBytes(destination, source, count & ~size_t{7});
}

// A record shorter than its header counts as 0, because a negative size would mean "everything" to
// the read and write paths.
int64_t ParameterBlock_Size(const RecordTransfer& transfer) {
  const TransferSide& a = transfer.a;
  if (IsRecordSide(a)) return std::max<int64_t>(a.length - kHeaderSize, 0);
  const ParameterBlockObject* object = ObjectOf(a);
  return object == nullptr ? 0 : static_cast<int64_t>(object->words.size()) * 4;
}

int32_t TransferParameterBlock(RecordTransfer& transfer, int64_t size, bool withPathGenus, ElementCopier copier) {
  if (copier == nullptr) copier = CopyParameterBytes;
  // Measuring takes size as given and does not resolve a negative one. For 16 parameter bytes, a
  // record side gets length 20 and an object side 16.
  if (transfer.mode == kTransferMeasure) {
    transfer.b.length = IsRecordSide(transfer.b) ? size + kHeaderSize : size;
    return kResultOk;
  }
  if (transfer.mode != kTransferMove) return kResultOk;
  const bool fromObject = !IsRecordSide(transfer.a);
  const bool toObject = !IsRecordSide(transfer.b);
  if (fromObject && !toObject) return WriteBlock(transfer, size, withPathGenus, copier);
  if (!fromObject && toObject) return ReadBlock(transfer, size, withPathGenus, copier);
  // Between two objects the whole block is copied, construction and genus included; size,
  // withPathGenus and copier have no effect.
  if (fromObject && toObject) {
    const ParameterBlockObject* from = ObjectOf(transfer.a);
    ParameterBlockObject* to = ObjectOf(transfer.b);
    if (from == nullptr || to == nullptr) return kResultInternal;
    try {
      *to = *from;
    } catch (const std::bad_alloc&) {
      return kResultOutOfMemory;
    }
    return kResultOk;
  }
  return kResultInternal;
}

// The size comes from side A itself, so a read is never noted as longer or shorter. A file record
// with 20 parameter bytes gives 5 words, of which the last stays 0 because only 16 bytes form
// whole doubles.
int32_t TransferPathParameter(RecordTransfer& transfer) {
  return TransferParameterBlock(transfer, ParameterBlock_Size(transfer), true, CopyWholeDoubles);
}

}  // namespace vgp
