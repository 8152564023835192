// The table of open streams, and opening, closing and handing over their contents.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <deque>
#include <memory>
#include <new>

#include "VGPCore/document/streams/file_errors.h"
#include "VGPCore/document/streams/file_replace.h"
#include "VGPCore/document/streams/file_write_calls.h"
#include "VGPCore/document/streams/result_codes.h"
#include "VGPCore/document/streams/stream_entry.h"
#include "VGPCore/document/streams/temp_file_stream.h"

namespace vgp {

using stream_detail::EntryOf;
using stream_detail::StreamEntry;

namespace {

// Handles are signed 16-bit numbers; entry 0 stands for "no stream" and is never handed out.
constexpr size_t kMaxEntries = 32768;

struct StreamTableData {
  // A deque keeps entries in place while the table grows.
  std::deque<StreamEntry> entries{1};
  size_t hint = 1;
};

std::unique_ptr<StreamTableData> gTable;

void ReleaseEntry(StreamEntry& e) {
  if (e.type == kStreamFile && e.file != nullptr) std::fclose(e.file);
  e = StreamEntry{};
}

// A failed call's code; a call that failed without saying why is a file error still.
int32_t FailureOfErrno(int errorNumber) {
  const int32_t error = MapErrnoToFileError(errorNumber);
  return error != kResultOk ? error : kResultFileError;
}

// Path operations report an invalid argument as an invalid name.
int32_t PathError(int32_t error) { return error == kResultInvalidArgument ? kResultInvalidName : error; }

int32_t OpenEntry(StreamType type, bool pad, StreamHandle& handle, StreamEntry*& entry) {
  handle = Stream_AllocHandle();
  if (handle == 0) return kResultOutOfMemory;
  entry = &gTable->entries[static_cast<size_t>(handle)];
  entry->type = type;
  entry->pad = pad;
  return kResultOk;
}

// Takes over an open file as a file stream; the file is closed after a failure.
int32_t AdoptFile(std::FILE* file, uint32_t length, StreamHandle& handle) {
  StreamEntry* e = nullptr;
  if (const int32_t error = OpenEntry(kStreamFile, true, handle, e); error != kResultOk) {
    std::fclose(file);
    return error;
  }
  e->file = file;
  e->size = length;
  return kResultOk;
}

// Opens a file for reading only when it is a regular file: opening a pipe
// (a FIFO named as the preferences or as a collection) waits until someone
// writes to it, for ever if no one does, and a device is no file either. The
// descriptor is opened without waiting and checked before anything is read.
std::FILE* OpenRegularFileForReading(const std::string& system, int32_t& error) {
  const int fd = ::open(system.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    error = MapErrnoToFileError();
    if (error == kResultOk) error = kResultFileError;
    return nullptr;
  }
  struct stat info;
  const bool known = ::fstat(fd, &info) == 0;
  if (!known || !S_ISREG(info.st_mode)) {
    // A folder is no more a document than a locked file.
    error = known && S_ISDIR(info.st_mode) ? kResultAccessDenied : kResultBadFile;
    ::close(fd);
    return nullptr;
  }
  const int flags = ::fcntl(fd, F_GETFL);
  if (flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
  std::FILE* file = ::fdopen(fd, "rb");
  if (file == nullptr) {
    error = MapErrnoToFileError();
    if (error == kResultOk) error = kResultFileError;
    ::close(fd);
  }
  return file;
}

int32_t OpenPath(std::u16string_view path, const char* mode, StreamHandle& handle) {
  handle = 0;
  std::string system;
  if (!PathToSystem(path, system)) return kResultInvalidName;
  const bool reading = mode[0] == 'r';
  int32_t openError = kResultOk;
  std::FILE* file = reading ? OpenRegularFileForReading(system, openError) : std::fopen(system.c_str(), mode);
  if (file == nullptr) {
    if (reading) return PathError(openError);
    const int32_t error = MapErrnoToFileError();
    return PathError(error != kResultOk ? error : kResultFileError);
  }
  // A folder opens as a file here; it is no more a document than a locked file.
  struct stat info;
  if (::fstat(::fileno(file), &info) == 0 && S_ISDIR(info.st_mode)) {
    std::fclose(file);
    return kResultAccessDenied;
  }
  uint32_t length = 0;
  if (reading) {
    if (const int32_t error = GetOpenFileLength(file, length); error != kResultOk) {
      std::fclose(file);
      return error;
    }
  }
  if (const int32_t error = AdoptFile(file, length, handle); error != kResultOk) return error;
  if (reading) EntryOf(handle)->readAhead = true;
  return kResultOk;
}

int32_t OpenMemoryOver(std::vector<uint8_t>&& first, uint32_t size, bool pad, StreamHandle& handle) {
  StreamEntry* e = nullptr;
  if (const int32_t error = OpenEntry(kStreamMemory, pad, handle, e); error != kResultOk) return error;
  try {
    e->blocks.push_back(std::move(first));
  } catch (const std::bad_alloc&) {
    Stream_FreeHandle(handle);
    handle = 0;
    return kResultOutOfMemory;
  }
  e->size = size;
  return kResultOk;
}

}  // namespace

namespace stream_detail {

StreamEntry* EntryOf(StreamHandle handle) {
  if (!gTable || handle <= 0 || static_cast<size_t>(handle) >= gTable->entries.size()) return nullptr;
  StreamEntry& e = gTable->entries[static_cast<size_t>(handle)];
  return e.type == kStreamFree ? nullptr : &e;
}

}  // namespace stream_detail

bool StreamTable_Create() {
  if (!gTable) gTable = std::make_unique<StreamTableData>();
  gTable->hint = 1;
  return true;
}

void StreamTable_Destroy() {
  if (!gTable) return;
  for (StreamEntry& e : gTable->entries) ReleaseEntry(e);
  gTable.reset();
}

StreamHandle Stream_AllocHandle() {
  if (!gTable) return 0;
  auto& entries = gTable->entries;
  for (size_t i = gTable->hint; i < kMaxEntries; ++i) {
    if (i == entries.size()) {
      try {
        entries.emplace_back();
      } catch (const std::bad_alloc&) {
        return 0;
      }
    }
    // An entry handed out but not yet typed by its opener still counts as taken
    // through the hint, which has moved past it.
    if (entries[i].type == kStreamFree) {
      entries[i] = StreamEntry{};
      gTable->hint = i + 1;
      return static_cast<StreamHandle>(i);
    }
  }
  return 0;
}

void Stream_FreeHandle(StreamHandle handle) {
  if (!gTable || handle <= 0 || static_cast<size_t>(handle) >= gTable->entries.size()) return;
  ReleaseEntry(gTable->entries[static_cast<size_t>(handle)]);
  if (static_cast<size_t>(handle) < gTable->hint) gTable->hint = static_cast<size_t>(handle);
}

int32_t Stream_CreateFile(std::u16string_view path, StreamHandle& handle) { return OpenPath(path, "wb", handle); }

int32_t Stream_OpenFile(std::u16string_view path, StreamHandle& handle) { return OpenPath(path, "rb", handle); }

int32_t Stream_OpenMemory(uint32_t blockSize, bool pad, StreamHandle& handle) {
  handle = 0;
  if (blockSize == 0) blockSize = kDefaultMemoryBlockSize;
  std::vector<uint8_t> first;
  try {
    first.resize(blockSize);
  } catch (const std::bad_alloc&) {
    return kResultOutOfMemory;
  }
  return OpenMemoryOver(std::move(first), 0, pad, handle);
}

int32_t Stream_OpenBuffer(uint8_t* buffer, uint32_t capacity, bool pad, StreamHandle& handle) {
  handle = 0;
  if (buffer == nullptr && capacity != 0) return kResultInvalidArgument;
  StreamEntry* e = nullptr;
  if (const int32_t error = OpenEntry(kStreamBuffer, pad, handle, e); error != kResultOk) return error;
  e->buffer = buffer;
  e->capacity = capacity;
  return kResultOk;
}

int32_t Stream_OpenCounter(StreamHandle& handle) {
  handle = 0;
  StreamEntry* e = nullptr;
  return OpenEntry(kStreamCounter, false, handle, e);
}

int32_t Stream_OpenReadBuffer(std::vector<uint8_t>&& data, StreamHandle& handle) {
  handle = 0;
  if (data.size() > UINT32_MAX) return kResultOutOfMemory;
  const auto size = static_cast<uint32_t>(data.size());
  return OpenMemoryOver(std::move(data), size, true, handle);
}

int32_t Stream_OpenCopy(std::span<const uint8_t> data, StreamHandle& handle) {
  handle = 0;
  if (data.size() > UINT32_MAX) return kResultOutOfMemory;
  std::vector<uint8_t> copy;
  try {
    copy.assign(data.begin(), data.end());
  } catch (const std::bad_alloc&) {
    return kResultOutOfMemory;
  }
  return OpenMemoryOver(std::move(copy), static_cast<uint32_t>(data.size()), false, handle);
}

int32_t Stream_CreateLockedFileInTemp(std::u16string_view target, std::u16string& temporary, StreamHandle& handle,
                                      int& keeper) {
  handle = 0;
  keeper = -1;
  int descriptor = -1;
  if (const int32_t error = MakeTempFileNameBeside(target, temporary, descriptor); error != kResultOk) return error;
  keeper = ::fcntl(descriptor, F_DUPFD_CLOEXEC, 0);
  // The stream writes through the very descriptor that created the file: the
  // name is never opened a second time.
  std::FILE* file = keeper < 0 ? nullptr : ::fdopen(descriptor, "wb");
  if (file == nullptr) {
    const int32_t error = keeper < 0 ? kResultTooManyFiles : MapErrnoToFileError();
    ::close(descriptor);
    Stream_RemoveFile(temporary);
    temporary.clear();
    if (keeper >= 0) ::close(keeper);
    keeper = -1;
    return error != kResultOk ? error : kResultFileError;
  }
  if (const int32_t error = AdoptFile(file, 0, handle); error != kResultOk) {
    Stream_RemoveFile(temporary);
    temporary.clear();
    ::close(keeper);
    keeper = -1;
    return error;
  }
  return kResultOk;
}

int32_t Stream_Close(StreamHandle handle, StreamStatus* status) {
  StreamEntry* e = EntryOf(handle);
  if (e == nullptr) return kResultInternal;
  std::vector<uint8_t>().swap(e->scratch);
  if (status != nullptr) *status = {e->error, e->reserved, e->size, e->largestRecord};
  int32_t result = e->error == kResultEndOfData ? kResultOk : e->error;
  if (e->type == kStreamFile) {
    std::FILE* file = e->file;
    e->file = nullptr;
    FileWriteCalls& calls = FileWriteCallsInUse();
    // A written file's last bytes still sit in its buffer: a disk that is
    // full takes them only now, and that failure is the write's.
    const bool flushed = e->readAhead || calls.Flush(file) == 0;
    if (!flushed && result == kResultOk) result = FailureOfErrno(errno);
    if (calls.Close(file) != 0 && result == kResultOk) result = FailureOfErrno(errno);
    Stream_FreeHandle(handle);
    return result;
  }
  e->error = kResultStreamClosed;
  return result;
}

void Stream_CloseMemory(StreamHandle handle) {
  // A file handed here is closed as well: once its handle is gone nothing could
  // close it any more.
  if (EntryOf(handle) != nullptr) Stream_FreeHandle(handle);
}

int32_t Stream_GetError(StreamHandle handle) {
  StreamEntry* e = EntryOf(handle);
  if (e == nullptr) return kResultInternal;
  if (e->error == kResultStreamClosed) e->error = kResultOk;
  return e->error;
}

void Stream_GetStatus(StreamHandle handle, StreamStatus& status) {
  const StreamEntry* e = EntryOf(handle);
  status = e == nullptr ? StreamStatus{kResultInternal, 0, 0, 0}
                        : StreamStatus{e->error, e->reserved, e->size, e->largestRecord};
}

int32_t Stream_RemoveFile(std::u16string_view path) {
  std::string system;
  if (!PathToSystem(path, system)) return kResultInvalidName;
  if (std::remove(system.c_str()) == 0) return kResultOk;
  const int32_t error = MapErrnoToFileError();
  return PathError(error != kResultOk ? error : kResultFileError);
}

StreamType Stream_TypeOf(StreamHandle handle) {
  const StreamEntry* e = EntryOf(handle);
  return e == nullptr ? kStreamFree : e->type;
}

int32_t Stream_TakeContents(StreamHandle handle, std::vector<uint8_t>& contents) {
  contents.clear();
  StreamEntry* e = EntryOf(handle);
  if (e == nullptr) return kResultInternal;
  if (e->error == kResultStreamClosed) e->error = kResultOk;
  if (e->error != kResultOk) return e->error;
  if (e->type == kStreamMemory && e->blocks.size() == 1) {
    std::vector<uint8_t>& first = e->blocks.front();
    if (first.size() > e->size) first.resize(e->size);  // shrinking keeps the block where it is
    contents = std::move(first);
    Stream_CloseMemory(handle);
    return kResultOk;
  }
  try {
    contents.resize(e->size);
  } catch (const std::bad_alloc&) {
    return kResultOutOfMemory;
  }
  int32_t result = stream_detail::MoveTo(*e, 0);
  if (result == kResultOk && e->type != kStreamCounter) result = stream_detail::ReadAt(*e, contents.data(), e->size);
  if (result != kResultOk) {
    e->error = result;
    contents.clear();
    return result;
  }
  if (e->type == kStreamMemory) Stream_CloseMemory(handle);
  return kResultOk;
}

int32_t Stream_CopyContents(StreamHandle handle, uint8_t* buffer, size_t capacity, size_t& size) {
  size = 0;
  StreamEntry* e = EntryOf(handle);
  if (e == nullptr) return kResultInternal;
  if (e->error != kResultOk && e->error != kResultStreamClosed) return e->error;
  if (e->size > capacity || (buffer == nullptr && e->size != 0)) return kResultCopyBufferTooSmall;
  const uint32_t position = e->position;
  int32_t result = stream_detail::MoveTo(*e, 0);
  if (result == kResultOk && e->type != kStreamCounter) result = stream_detail::ReadAt(*e, buffer, e->size);
  if (const int32_t back = stream_detail::MoveTo(*e, position); result == kResultOk) result = back;
  if (result == kResultOk) size = e->size;
  return result;
}

}  // namespace vgp
