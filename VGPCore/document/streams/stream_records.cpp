// Tagged records on the streams: u32 length, u32 tag, payload, and on a padding
// stream a zero byte after an odd payload. All lengths that come from the data
// are handled in 64-bit arithmetic, so that a hostile length cannot wrap past a
// check.

#include <algorithm>
#include <cstring>
#include <new>

#include "VGPCore/document/streams/file_errors.h"
#include "VGPCore/document/streams/little_endian.h"
#include "VGPCore/document/streams/result_codes.h"
#include "VGPCore/document/streams/stream_entry.h"

namespace vgp {

using stream_detail::EntryOf;
using stream_detail::MoveTo;
using stream_detail::ReadAt;
using stream_detail::StreamEntry;
using stream_detail::WriteAt;

namespace {

// The sum is kept in 64 bits on purpose: a length of 5 gives 6 on a padding stream and 5
// elsewhere, while 0xFFFFFFFF gives 2^32 on a padding stream instead of wrapping to 0.
uint64_t PaddedOn(const StreamEntry& e, uint32_t length) { return e.pad ? AlignToEven(length) : length; }

// The value is capped before the cast, since a padded size of 2^32 would otherwise be stored as 0.
// The mark only ever rises.
void RaiseLargest(StreamEntry& e, uint64_t padded) {
  e.largestRecord = static_cast<uint32_t>(std::max<uint64_t>(e.largestRecord, std::min<uint64_t>(padded, UINT32_MAX)));
}

// Moves forward by count bytes within the end mark.
int32_t SkipForward(StreamEntry& e, uint64_t count) {
  const uint64_t target = uint64_t{e.position} + count;
  // Landing exactly on the end mark is allowed: with size 20 and position 12, a count of 8 passes
  // and 9 is refused with the position unchanged. While the size is 0 only the 32-bit bound is
  // tested here, and MoveTo decides the rest.
  if (target > UINT32_MAX || (e.size != 0 && target > e.size)) return kResultEndOfData;
  return MoveTo(e, target);
}

// Returns the result without storing it in the entry, so each caller decides what sticks. The
// header is filled only once all eight bytes have arrived.
int32_t ReadHeaderAt(StreamEntry& e, RecordHeader& header) {
  uint8_t head[kRecordHeaderSize] = {};
  if (const int32_t result = ReadAt(e, head, sizeof head); result != kResultOk) return result;
  header.length = LoadLe32(head);
  header.tag = LoadLe32(head + 4);
  header.padded = PaddedOn(e, header.length);
  return kResultOk;
}

// The byte count that lies past the position, for files measured on the open file.
bool SizeForCheck(StreamEntry& e, uint64_t& size) {
  // The answer is the whole length counted from the start, so a caller has to add its position
  // before comparing.
  if (e.type != kStreamFile) {
    size = e.size;
    return true;
  }
  uint32_t length = 0;
  if (GetOpenFileLength(e.file, length) != kResultOk) return false;
  size = length;
  return true;
}

}  // namespace

// Puts down the eight header bytes only. The caller then writes the payload and, on a padding
// stream, the zero byte after an odd length; the padded count tells it how much the record must
// occupy.
int32_t Stream_WriteRecordHeader(StreamHandle handle, uint32_t length, uint32_t tag, uint64_t* padded) {
  StreamEntry* e = EntryOf(handle);
  if (e == nullptr) return kResultInternal;
  if (e->error != kResultOk) return e->error;
  // A record of tag 0 would read back as the end of the records.
  if (tag == 0) return e->error = kResultInvalidArgument;
  uint8_t head[kRecordHeaderSize];
  StoreLe32(head, length);
  StoreLe32(head + 4, tag);
  e->error = WriteAt(*e, head, sizeof head);
  if (e->error == kResultOk && padded != nullptr) *padded = PaddedOn(*e, length);
  return e->error;
}

int32_t Stream_WriteRecord(StreamHandle handle, uint32_t tag, const void* data, uint32_t length) {
  StreamEntry* e = EntryOf(handle);
  if (e == nullptr) return kResultInternal;
  if (e->error != kResultOk) return e->error;
  // Null data is accepted with length 0, which writes a record made of a header alone.
  if (tag == 0 || (data == nullptr && length != 0)) return e->error = kResultInvalidArgument;
  const StreamMark mark{e->position, e->size};
  uint8_t head[kRecordHeaderSize];
  StoreLe32(head, length);
  StoreLe32(head + 4, tag);
  int32_t result = WriteAt(*e, head, sizeof head);
  if (result == kResultOk && length != 0) {
    result = WriteAt(*e, data, length);
    // With length 5 on a padding stream the record takes 8 + 5 + 1 = 14 bytes, yet the header
    // still says 5.
    if (result == kResultOk && e->pad && (length & 1) != 0) {
      const uint8_t zero = 0;
      result = WriteAt(*e, &zero, 1);
    }
  }
  if (result != kResultOk) {
    // Size and position both go back, so a header without its full payload never counts as
    // contents. The result of MoveTo is dropped because the write's own failure is the one that
    // must stick.
    e->size = mark.size;
    MoveTo(*e, mark.position);
    return e->error = result;
  }
  if (length > e->largestRecord) RaiseLargest(*e, PaddedOn(*e, length));
  return e->error = kResultOk;
}

namespace {

// Reads from the position up to the end of the wanted word, then steps back. The tag therefore
// needs eight bytes ahead, the first word only four. A failed read and a stored zero both answer
// 0.
uint32_t PeekWord(StreamHandle handle, size_t offset) {
  StreamEntry* e = EntryOf(handle);
  if (e == nullptr || e->error != kResultOk) return 0;
  const uint32_t noted = e->position;
  uint8_t head[kRecordHeaderSize] = {};
  const int32_t result = ReadAt(*e, head, offset + 4);
  // The step back is allowed at the end of the data and its own success is what
  // sticks, so a peek at the end leaves the stream's error clear.
  e->error = MoveTo(*e, noted);
  return result == kResultOk ? LoadLe32(head + offset) : 0;
}

}  // namespace

uint32_t Stream_PeekTag(StreamHandle handle) { return PeekWord(handle, 4); }

uint32_t Stream_PeekU32(StreamHandle handle) { return PeekWord(handle, 0); }

int32_t Stream_ReadRecord(StreamHandle handle, void* buffer, uint32_t bufferSize, uint32_t* tag, uint32_t* length) {
  StreamEntry* e = EntryOf(handle);
  if (e == nullptr) return kResultInternal;
  if (e->error != kResultOk) return e->error;
  if (buffer == nullptr && bufferSize != 0) return e->error = kResultInvalidArgument;
  const uint32_t noted = e->position;
  RecordHeader header;
  int32_t result = ReadHeaderAt(*e, header);
  int32_t warning = kResultOk;
  // An empty record skips this block and answers 0 whatever the buffer size, so the reported
  // length is what shows that nothing was copied.
  if (result == kResultOk && header.padded != 0) {
    // The comparison uses the padded size. A 5-byte payload on a padding stream with a 5-byte
    // buffer delivers all five bytes, skips the pad byte and still answers kResultRecordLonger.
    if (bufferSize < header.padded) {
      result = ReadAt(*e, buffer, bufferSize);
      if (result == kResultOk) result = SkipForward(*e, header.padded - bufferSize);
      warning = kResultRecordLonger;
    } else {
      result = ReadAt(*e, buffer, static_cast<size_t>(header.padded));
      if (bufferSize > header.padded) warning = kResultRecordShorter;
    }
    if (result == kResultOk) RaiseLargest(*e, header.padded);
  }
  if (result != kResultOk) {
    // Back to before the header, so the record can be met again. The caller's buffer may already
    // hold part of the payload, but tag and length are untouched.
    MoveTo(*e, noted);
    return e->error = result;
  }
  if (tag != nullptr) *tag = header.tag;
  if (length != nullptr) *length = header.length;
  // The shorter and longer answers are only returned, never stored; a stored one would make every
  // later call on the stream fail.
  e->error = kResultOk;
  return warning;
}

int32_t Stream_ReadRecordHeader(StreamHandle handle, RecordHeader& header) {
  header = RecordHeader{};
  StreamEntry* e = EntryOf(handle);
  if (e == nullptr) return kResultInternal;
  if (e->error != kResultOk) return e->error;
  // After success the position is at the payload, and header.padded is the count to pass to
  // Stream_ReadPayload.
  return e->error = ReadHeaderAt(*e, header);
}

int32_t Stream_ReadPayload(StreamHandle handle, uint64_t count, const uint8_t*& bytes) {
  // Gives an empty payload a non-null address, so that null means failure only.
  static const uint8_t kNothing = 0;
  bytes = nullptr;
  StreamEntry* e = EntryOf(handle);
  if (e == nullptr) return kResultInternal;
  if (e->error != kResultOk) return e->error;
  if (count == 0) {
    bytes = &kNothing;
    return kResultOk;
  }
  if (count >= kLargePayload) {
    // The order of the two tests matters: once count is known not to exceed size, which fits 32
    // bits, adding the position cannot wrap. When the size cannot be measured the check is passed
    // over.
    uint64_t size = 0;
    // A damaged length must not turn into a huge allocation.
    if (SizeForCheck(*e, size) && (count > size || e->position + count > size)) {
      MoveTo(*e, std::min<uint64_t>(size, UINT32_MAX));
      return e->error = kResultEndOfData;
    }
  }
  if (count > UINT32_MAX) return e->error = kResultEndOfData;
  if (!stream_detail::GrowScratch(*e, static_cast<size_t>(count))) return e->error = kResultOutOfMemory;
  e->error = ReadAt(*e, e->scratch.data(), static_cast<size_t>(count));
  if (e->error == kResultOk) bytes = e->scratch.data();
  return e->error;
}

// Joins the header and payload reads. Unlike Stream_ReadRecord it does not step back: if the
// payload fails, the header is already consumed and the record stays blank.
int32_t Stream_ReadNextRecord(StreamHandle handle, RecordView& record) {
  record = RecordView{};
  RecordHeader header;
  if (const int32_t result = Stream_ReadRecordHeader(handle, header); result != kResultOk) return result;
  const uint8_t* payload = nullptr;
  if (const int32_t result = Stream_ReadPayload(handle, header.padded, payload); result != kResultOk) return result;
  RaiseLargest(*EntryOf(handle), header.padded);
  record = {header.tag, header.length, payload};
  return kResultOk;
}

int32_t Stream_ReadRecordAlloc(StreamHandle handle, OwnedRecord& record) {
  record = OwnedRecord{};
  RecordHeader header;
  if (const int32_t result = Stream_ReadRecordHeader(handle, header); result != kResultOk) return result;
  // Reached only by length 0xFFFFFFFF on a padding stream, whose padded size is 2^32.
  if (header.padded > UINT32_MAX) {
    EntryOf(handle)->error = kResultEndOfData;
    return kResultEndOfData;
  }
  // Filled apart from the record, which stays blank unless the whole payload arrives.
  std::vector<uint8_t> payload;
  if (const int32_t result = Stream_ReadAlloc(handle, static_cast<size_t>(header.padded), payload);
      result != kResultOk) {
    return result;
  }
  RaiseLargest(*EntryOf(handle), header.padded);
  record.tag = header.tag;
  record.length = header.length;
  record.payload = std::move(payload);
  return kResultOk;
}

// Reads just the length word of each record and steps over the tag and payload: for length 5 on a
// padding stream, 4 bytes read and 4 + 6 skipped. After a failure, the records already passed stay
// passed.
int32_t Stream_SkipRecords(StreamHandle handle, uint32_t count, bool fromCurrent) {
  StreamEntry* e = EntryOf(handle);
  if (e == nullptr) return kResultInternal;
  if (e->error != kResultOk) return e->error;
  if (!fromCurrent) {
    if (const int32_t result = Stream_Seek(handle, 0, 0); result != kResultOk) return result;
  }
  for (uint32_t i = 0; i < count; ++i) {
    uint8_t word[4] = {};
    int32_t result = ReadAt(*e, word, sizeof word);
    // The pad byte is part of a record on a padding stream; stepping over the
    // payload alone would land inside the next record after an odd length.
    if (result == kResultOk) result = SkipForward(*e, 4 + PaddedOn(*e, LoadLe32(word)));
    if (result != kResultOk) return e->error = result;
  }
  return e->error = kResultOk;
}

int32_t FindRecordInBuffer(std::span<const uint8_t> buffer, uint32_t startTag1, uint32_t startTag2, uint32_t stopTag1,
                           uint32_t stopTag2, std::vector<uint8_t>& found) {
  found.clear();
  uint64_t at = 0;
  const uint64_t size = buffer.size();
  while (true) {
    // Running out exactly at a record's end means no stop tag came; an empty buffer falls through
    // to the next test and counts as damaged. Since at never passes size, the subtraction there
    // cannot wrap.
    if (at == size && at != 0) return kResultEndOfData;
    if (size - at < kRecordHeaderSize) return kResultDamaged;
    const uint32_t length = LoadLe32(buffer.data() + at);
    const uint32_t tag = LoadLe32(buffer.data() + at + 4);
    if (at == 0 && tag != startTag1 && tag != startTag2) return kResultDamaged;
    const uint64_t end = at + kRecordHeaderSize + length;
    if (end > size) return kResultDamaged;
    // The first record is tested too, so one whose tag is both a start and a stop tag is found
    // alone. For payloads of 4 and 6 bytes with the stop tag on the second, end is 12, then 26,
    // and 26 bytes are copied, headers included.
    if (tag == stopTag1 || tag == stopTag2) {
      try {
        found.assign(buffer.begin(), buffer.begin() + static_cast<ptrdiff_t>(end));
      } catch (const std::bad_alloc&) {
        return kResultOutOfMemory;
      }
      return kResultOk;
    }
    at = end;
  }
}

}  // namespace vgp
