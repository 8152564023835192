#pragma once
// The stream layer: every byte that leaves or enters the core passes through it.
// A stream is named by a small handle; four kinds share one set of operations: a
// file, a growing chain of memory blocks, a fixed buffer of the caller's and a
// counter that stores nothing. Errors stick to the stream, so that a writer can
// issue a long run of writes and look once at the end.
//
// Tagged records sit on top: u32 payload length, u32 tag, the payload and, on a
// padding stream, one zero byte after an odd payload (all little-endian).
// Tag 0 is never a valid tag; it is what a peek answers when no record follows.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vgp {

using StreamHandle = int16_t;  // 0: no stream

enum StreamType : int32_t {
  kStreamFree = 0,
  kStreamFile = 1,
  kStreamMemory = 2,  // a chain of memory blocks
  kStreamBuffer = 3,  // a fixed buffer of the caller's
  kStreamCounter = 4,
};

struct StreamStatus {
  int32_t error = 0;
  int32_t reserved = 0;
  uint32_t size = 0;
  uint32_t largestRecord = 0;
};

inline constexpr uint32_t kRecordHeaderSize = 8;
inline constexpr uint32_t kDefaultMemoryBlockSize = 2048;
// Payloads from this size on are checked against the rest of the stream before
// any memory is taken for them.
inline constexpr uint64_t kLargePayload = 65536;

// A payload length rounded up to even (never wraps: 0xFFFFFFFF gives 2^32).
constexpr uint64_t AlignToEven(uint64_t length) { return (length + 1) & ~uint64_t{1}; }

// --- the table --------------------------------------------------------------------
bool StreamTable_Create();
void StreamTable_Destroy();  // closes files and frees every stream left open
StreamHandle Stream_AllocHandle();
void Stream_FreeHandle(StreamHandle handle);

// --- opening and closing (the handle is 0 after a failure) --------------------------
int32_t Stream_CreateFile(std::u16string_view path, StreamHandle& handle);
// Reading opens regular files only, never waiting: a folder is refused with 22,
// a pipe, socket or device with 26.
int32_t Stream_OpenFile(std::u16string_view path, StreamHandle& handle);
int32_t Stream_OpenMemory(uint32_t blockSize, bool pad, StreamHandle& handle);
// The buffer stays the caller's and must outlive the stream.
int32_t Stream_OpenBuffer(uint8_t* buffer, uint32_t capacity, bool pad, StreamHandle& handle);
int32_t Stream_OpenCounter(StreamHandle& handle);
// A padding memory stream over the data, which the stream owns from then on.
int32_t Stream_OpenReadBuffer(std::vector<uint8_t>&& data, StreamHandle& handle);
// A memory stream over a private copy of the data; does not pad.
int32_t Stream_OpenCopy(std::span<const uint8_t> data, StreamHandle& handle);

// Files are closed and their handles freed; other streams are only marked closed
// (34) so that their contents can still be taken. End of data counts as success.
int32_t Stream_Close(StreamHandle handle, StreamStatus* status);
// Frees a stream of any type with everything it holds (a file is closed too).
void Stream_CloseMemory(StreamHandle handle);
// The sticky error; a stored 34 (closed) is cleared and read as 0.
int32_t Stream_GetError(StreamHandle handle);
void Stream_GetStatus(StreamHandle handle, StreamStatus& status);
int32_t Stream_RemoveFile(std::u16string_view path);
// The type of an open stream, kStreamFree for any other handle.
StreamType Stream_TypeOf(StreamHandle handle);

// --- bytes ------------------------------------------------------------------------
int32_t Stream_Write(StreamHandle handle, const void* data, size_t count);
int32_t Stream_Read(StreamHandle handle, void* buffer, size_t count);
// The bytes land in the stream's scratch buffer, valid until its next use.
int32_t Stream_ReadScratch(StreamHandle handle, size_t count, const uint8_t*& bytes);
int32_t Stream_ReadAlloc(StreamHandle handle, size_t count, std::vector<uint8_t>& bytes);
// Origin 0 from the start, 1 from the current position, 2 from the end.
int32_t Stream_Seek(StreamHandle handle, int64_t offset, int origin);
int32_t Stream_Tell(StreamHandle handle, uint32_t& position);
int32_t Stream_GetSize(StreamHandle handle, uint32_t& size);
// Where a run of writes began, so that a failure can take it back: the stream
// returns to the position and size of the mark, also while an error sticks, and
// so a record or chunk is on the stream whole or not at all. The error stays.
struct StreamMark {
  uint32_t position = 0;
  uint32_t size = 0;
};
StreamMark Stream_Mark(StreamHandle handle);
void Stream_Rollback(StreamHandle handle, const StreamMark& mark);
// The whole contents; a one-block memory stream hands over its very block and
// is freed, as is any memory stream. Empty with a failure.
int32_t Stream_TakeContents(StreamHandle handle, std::vector<uint8_t>& contents);
int32_t Stream_CopyContents(StreamHandle handle, uint8_t* buffer, size_t capacity, size_t& size);

// --- records ----------------------------------------------------------------------
struct RecordHeader {
  uint32_t length = 0;  // payload bytes, without the pad byte
  uint32_t tag = 0;
  uint64_t padded = 0;  // the payload as it lies on this stream
};

// Tag 0 is refused with 30.
int32_t Stream_WriteRecordHeader(StreamHandle handle, uint32_t length, uint32_t tag, uint64_t* padded = nullptr);
int32_t Stream_WriteRecord(StreamHandle handle, uint32_t tag, const void* data, uint32_t length);
uint32_t Stream_PeekTag(StreamHandle handle);
uint32_t Stream_PeekU32(StreamHandle handle);
// 0, 3 (the record is shorter than the buffer; its padded payload fills the
// front) or 4 (longer; the rest is skipped). In all three the record is consumed
// and its tag and length reported; after a failure the stream is where it was.
int32_t Stream_ReadRecord(StreamHandle handle, void* buffer, uint32_t bufferSize, uint32_t* tag, uint32_t* length);
int32_t Stream_ReadRecordHeader(StreamHandle handle, RecordHeader& header);
int32_t Stream_ReadPayload(StreamHandle handle, uint64_t count, const uint8_t*& bytes);

struct RecordView {
  uint32_t tag = 0;
  uint32_t length = 0;
  const uint8_t* payload = nullptr;  // the padded payload in the scratch buffer
};
int32_t Stream_ReadNextRecord(StreamHandle handle, RecordView& record);
struct OwnedRecord {
  uint32_t tag = 0;
  uint32_t length = 0;
  std::vector<uint8_t> payload;  // padded
};
int32_t Stream_ReadRecordAlloc(StreamHandle handle, OwnedRecord& record);
int32_t Stream_SkipRecords(StreamHandle handle, uint32_t count, bool fromCurrent);

// In a block of unpadded records laid end to end, the records from the first
// (whose tag must be a start tag, else 39) up to and including the first with a
// stop tag. 39 when a record runs past the block, 25 when no stop tag comes.
int32_t FindRecordInBuffer(std::span<const uint8_t> buffer, uint32_t startTag1, uint32_t startTag2, uint32_t stopTag1,
                           uint32_t stopTag2, std::vector<uint8_t>& found);

// One line of UTF-8 text, ended by LF, CR or CR LF. A last line without a line
// break is delivered too; the call after it answers 25. A line of more than
// maxBytes bytes answers 35 (the stream stays usable, inside that line).
int32_t Stream_ReadTextLine(StreamHandle handle, std::u16string& line, size_t maxBytes = SIZE_MAX);

}  // namespace vgp
