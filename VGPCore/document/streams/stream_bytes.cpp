// Byte operations of the stream layer: reading, writing, seeking, and the growth
// of memory streams.

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <new>
#include <stdexcept>

#include "VGPCore/document/streams/file_errors.h"
#include "VGPCore/document/streams/file_write_calls.h"
#include "VGPCore/document/streams/result_codes.h"
#include "VGPCore/document/streams/stream_entry.h"

namespace vgp {

using stream_detail::EntryOf;
using stream_detail::StreamEntry;

namespace stream_detail {

namespace {

int32_t FileFailure() {
  const int32_t error = MapErrnoToFileError();
  return error != kResultOk ? error : kResultFileError;
}

// Memory streams never move what is written: they grow by appending blocks that
// grow with the stream, by half its size while it is small and by ever smaller
// shares as it gets large.
bool AddBlock(StreamEntry& e, uint64_t needed) {
  uint64_t f = 2;
  for (uint32_t q = e.size >> 12; q != 0; q >>= 2) f *= 2;
  const uint64_t capacity = std::max<uint64_t>(needed, e.size / f);
  try {
    e.blocks.emplace_back(static_cast<size_t>(capacity));
  } catch (const std::bad_alloc&) {
    return false;
  } catch (const std::length_error&) {
    return false;
  }
  return true;
}

// The first block to look at for a position: the hinted one when the position
// lies at or after it.
size_t FirstBlockFor(const StreamEntry& e, uint64_t position, uint64_t& blockStart) {
  if (e.hintBlock < e.blocks.size() && position >= e.hintStart) {
    blockStart = e.hintStart;
    return e.hintBlock;
  }
  blockStart = 0;
  return 0;
}

int32_t WriteBlocks(StreamEntry& e, const uint8_t* data, size_t count) {
  uint64_t position = e.position;
  const uint64_t end = position + count;
  uint64_t blockStart = 0;
  for (size_t i = FirstBlockFor(e, position, blockStart); position < end; ++i) {
    if (i == e.blocks.size() && !AddBlock(e, end - blockStart)) return kResultOutOfMemory;
    std::vector<uint8_t>& block = e.blocks[i];
    const uint64_t blockEnd = blockStart + block.size();
    if (position < blockEnd) {
      const auto n = static_cast<size_t>(std::min(end, blockEnd) - position);
      std::memcpy(block.data() + (position - blockStart), data, n);
      data += n;
      position += n;
      e.hintBlock = i;
      e.hintStart = blockStart;
    }
    blockStart = blockEnd;
  }
  return kResultOk;
}

int32_t ReadBlocks(StreamEntry& e, uint8_t* buffer, size_t count) {
  uint64_t position = e.position;
  const uint64_t end = position + count;
  // Bytes past the end mark were never written; they are not data.
  if (end > e.size) return kResultEndOfData;
  uint64_t blockStart = 0;
  for (size_t i = FirstBlockFor(e, position, blockStart); i < e.blocks.size() && position < end; ++i) {
    const std::vector<uint8_t>& block = e.blocks[i];
    const uint64_t blockEnd = blockStart + block.size();
    if (position < blockEnd) {
      const auto n = static_cast<size_t>(std::min(end, blockEnd) - position);
      std::memcpy(buffer, block.data() + (position - blockStart), n);
      buffer += n;
      position += n;
      e.hintBlock = i;
      e.hintStart = blockStart;
    }
    blockStart = blockEnd;
  }
  return position < end ? kResultEndOfData : kResultOk;
}

// Puts the file where a read or write of the stream is to begin.
int32_t PlaceFile(StreamEntry& e, uint64_t position) {
  if (e.filePosition == static_cast<int64_t>(position)) return kResultOk;
  e.filePosition = -1;
  if (std::fseek(e.file, static_cast<long>(position), SEEK_SET) != 0) return FileFailure();
  e.filePosition = static_cast<int64_t>(position);
  return kResultOk;
}

// Reads count bytes at the position straight from the file, as a stream
// without a window does.
int32_t ReadFileDirect(StreamEntry& e, uint8_t* out, size_t count) {
  if (const int32_t placed = PlaceFile(e, e.position); placed != kResultOk) return placed;
  errno = 0;
  if (std::fread(out, 1, count, e.file) != count) {
    const int32_t result = std::feof(e.file) ? kResultEndOfData : FileFailure();
    std::clearerr(e.file);
    e.filePosition = -1;
    return result;
  }
  e.filePosition += static_cast<int64_t>(count);
  return kResultOk;
}

bool GrowWindow(StreamEntry& e) {
  if (e.window.size() >= kFileReadWindow) return true;
  try {
    e.window.resize(kFileReadWindow);
  } catch (const std::bad_alloc&) {
    return false;
  }
  return true;
}

// Reads through the window, filling it from the position when it does not
// hold all the bytes asked for. The results are those of a direct read: the
// end of the file answers end of data, and a failure of the file's own is
// taken from a direct read of just the bytes asked for, so that an error past
// them does not fail a read that would have succeeded.
int32_t ReadFileWindow(StreamEntry& e, uint8_t* out, size_t count) {
  const uint64_t position = e.position;
  if (position >= e.windowStart && position + count <= uint64_t{e.windowStart} + e.windowLength) {
    std::memcpy(out, e.window.data() + (position - e.windowStart), count);
    return kResultOk;
  }
  if (count >= kFileReadWindow / 2 || !GrowWindow(e)) return ReadFileDirect(e, out, count);
  e.windowLength = 0;
  if (PlaceFile(e, position) != kResultOk) return ReadFileDirect(e, out, count);
  errno = 0;
  const size_t got = std::fread(e.window.data(), 1, kFileReadWindow, e.file);
  e.windowStart = static_cast<uint32_t>(position);
  e.windowLength = static_cast<uint32_t>(got);
  e.filePosition += static_cast<int64_t>(got);
  if (got < kFileReadWindow) {
    const bool atEnd = std::feof(e.file) != 0;
    std::clearerr(e.file);
    e.filePosition = -1;
    if (got < count) return atEnd ? kResultEndOfData : ReadFileDirect(e, out, count);
  }
  std::memcpy(out, e.window.data(), count);
  return kResultOk;
}

}  // namespace

int32_t MoveTo(StreamEntry& e, uint64_t position) {
  if (position > UINT32_MAX) return kResultInvalidArgument;
  // A stream that reads ahead moves its file when it next reads.
  if (e.type == kStreamFile && !e.readAhead && std::fseek(e.file, static_cast<long>(position), SEEK_SET) != 0)
    return FileFailure();
  e.position = static_cast<uint32_t>(position);
  return kResultOk;
}

uint64_t Remaining(const StreamEntry& e) { return e.position < e.size ? e.size - e.position : 0; }

bool GrowScratch(StreamEntry& e, size_t count) {
  if (e.scratch.size() >= count) return true;
  try {
    e.scratch.resize(count);
  } catch (const std::bad_alloc&) {
    return false;
  } catch (const std::length_error&) {
    return false;
  }
  return true;
}

int32_t ReadAt(StreamEntry& e, void* buffer, size_t count) {
  if (count == 0) return kResultOk;
  if (uint64_t{e.position} + count > UINT32_MAX) return kResultEndOfData;
  auto* out = static_cast<uint8_t*>(buffer);
  int32_t result = kResultOk;
  switch (e.type) {
    case kStreamFile: {
      if (e.readAhead) {
        result = ReadFileWindow(e, out, count);
        break;
      }
      errno = 0;
      if (std::fread(out, 1, count, e.file) != count) {
        result = std::feof(e.file) ? kResultEndOfData : FileFailure();
        std::clearerr(e.file);
        // A short read has moved the file; put it back where the stream is.
        std::fseek(e.file, static_cast<long>(e.position), SEEK_SET);
      }
      break;
    }
    case kStreamMemory:
      result = ReadBlocks(e, out, count);
      break;
    case kStreamBuffer:
      if (uint64_t{e.position} + count > e.size) {
        result = kResultEndOfData;
      } else {
        std::memcpy(out, e.buffer + e.position, count);
      }
      break;
    case kStreamCounter:
      break;
    default:
      result = kResultInternal;
  }
  if (result == kResultOk) e.position += static_cast<uint32_t>(count);
  return result;
}

int32_t WriteAt(StreamEntry& e, const void* data, size_t count) {
  if (count == 0) return kResultOk;
  if (data == nullptr) return kResultInvalidArgument;
  const uint64_t end = uint64_t{e.position} + count;
  const auto* in = static_cast<const uint8_t*>(data);
  int32_t result = kResultOk;
  switch (e.type) {
    case kStreamFile:
      if (e.readAhead) {
        // Not expected on a file opened for reading, but kept exact: the file
        // goes where the stream is and the window no longer holds its bytes.
        e.windowLength = 0;
        e.filePosition = -1;
        if (end <= UINT32_MAX && std::fseek(e.file, static_cast<long>(e.position), SEEK_SET) != 0) {
          result = FileFailure();
          break;
        }
      }
      errno = 0;
      if (end > UINT32_MAX) {
        result = kResultNoSpace;
      } else if (FileWriteCallsInUse().Write(in, count, e.file) != count) {
        result = FileFailure();
        std::clearerr(e.file);
      }
      break;
    case kStreamMemory:
      // A memory stream never has a hole: seeks stop at the end mark, so a
      // write starting past it is refused rather than filled with zeros.
      if (e.position > e.size) {
        result = kResultInvalidArgument;
      } else {
        result = end > kMemoryStreamLimit ? kResultOutOfMemory : WriteBlocks(e, in, count);
      }
      break;
    case kStreamBuffer:
      if (end > e.capacity) {
        result = kResultBufferFull;
      } else {
        std::memcpy(e.buffer + e.position, in, count);
      }
      break;
    case kStreamCounter:
      if (end > UINT32_MAX) result = kResultOutOfMemory;
      break;
    default:
      result = kResultInternal;
  }
  if (result != kResultOk) {
    MoveTo(e, e.position);
    return result;
  }
  e.position = static_cast<uint32_t>(end);
  if (e.position > e.size) e.size = e.position;
  return kResultOk;
}

}  // namespace stream_detail

int32_t Stream_Write(StreamHandle handle, const void* data, size_t count) {
  StreamEntry* e = EntryOf(handle);
  if (e == nullptr) return kResultInternal;
  if (e->error != kResultOk) return e->error;
  e->error = stream_detail::WriteAt(*e, data, count);
  return e->error;
}

int32_t Stream_Read(StreamHandle handle, void* buffer, size_t count) {
  StreamEntry* e = EntryOf(handle);
  if (e == nullptr) return kResultInternal;
  if (e->error != kResultOk) return e->error;
  if (buffer == nullptr && count != 0) return e->error = kResultInvalidArgument;
  e->error = stream_detail::ReadAt(*e, buffer, count);
  return e->error;
}

int32_t Stream_ReadScratch(StreamHandle handle, size_t count, const uint8_t*& bytes) {
  bytes = nullptr;
  StreamEntry* e = EntryOf(handle);
  if (e == nullptr) return kResultInternal;
  if (e->error != kResultOk) return e->error;
  // Checked before the buffer grows, so that a damaged count never asks for memory.
  if (count > stream_detail::Remaining(*e)) return e->error = kResultEndOfData;
  if (!stream_detail::GrowScratch(*e, count)) return e->error = kResultOutOfMemory;
  e->error = stream_detail::ReadAt(*e, e->scratch.data(), count);
  if (e->error == kResultOk) bytes = e->scratch.data();
  return e->error;
}

int32_t Stream_ReadAlloc(StreamHandle handle, size_t count, std::vector<uint8_t>& bytes) {
  bytes.clear();
  StreamEntry* e = EntryOf(handle);
  if (e == nullptr) return kResultInternal;
  if (e->error != kResultOk) return e->error;
  if (count > stream_detail::Remaining(*e)) return e->error = kResultEndOfData;
  try {
    bytes.resize(count);
  } catch (const std::bad_alloc&) {
    return e->error = kResultOutOfMemory;
  }
  e->error = stream_detail::ReadAt(*e, bytes.data(), count);
  if (e->error != kResultOk) bytes.clear();
  return e->error;
}

int32_t Stream_Seek(StreamHandle handle, int64_t offset, int origin) {
  StreamEntry* e = EntryOf(handle);
  if (e == nullptr) return kResultInternal;
  // After reading past the end a reader may still step back to a known place.
  if (e->error != kResultOk && !(e->error == kResultEndOfData && (origin == 0 || origin == 2))) return e->error;
  int64_t base = 0;
  switch (origin) {
    case 0:
      break;
    case 1:
      base = e->position;
      break;
    case 2:
      base = e->size;
      break;
    default:
      return e->error = kResultInvalidArgument;
  }
  int32_t result;
  int64_t target = 0;
  if (__builtin_add_overflow(base, offset, &target) || target < 0) {
    result = kResultInvalidArgument;
  } else if ((e->size != 0 || e->type == kStreamMemory) && target > int64_t{e->size}) {
    // A memory stream that moved past its end would grow to the new position
    // on the next write: one byte written at 2^30 would take a gigabyte.
    result = kResultEndOfData;
  } else {
    result = stream_detail::MoveTo(*e, static_cast<uint64_t>(target));
  }
  e->error = result;
  return result;
}

int32_t Stream_Tell(StreamHandle handle, uint32_t& position) {
  position = 0;
  const StreamEntry* e = EntryOf(handle);
  if (e == nullptr) return kResultInternal;
  position = e->position;
  return e->error;
}

int32_t Stream_GetSize(StreamHandle handle, uint32_t& size) {
  size = 0;
  const StreamEntry* e = EntryOf(handle);
  if (e == nullptr) return kResultInternal;
  if (e->error != kResultOk) return e->error;
  if (e->type == kStreamFile) {
    // Seeking to the end (inside) also pushes out what the library still buffers.
    const int32_t result = GetOpenFileLength(e->file, size);
    if (result == kResultOk && size < e->size) size = e->size;
    return result;
  }
  size = e->size;
  return kResultOk;
}

StreamMark Stream_Mark(StreamHandle handle) {
  const StreamEntry* e = EntryOf(handle);
  return e == nullptr ? StreamMark{} : StreamMark{e->position, e->size};
}

void Stream_Rollback(StreamHandle handle, const StreamMark& mark) {
  StreamEntry* e = EntryOf(handle);
  if (e == nullptr) return;
  e->size = mark.size;
  if (const int32_t result = stream_detail::MoveTo(*e, mark.position); result != kResultOk && e->error == kResultOk) {
    e->error = result;
  }
}

}  // namespace vgp
