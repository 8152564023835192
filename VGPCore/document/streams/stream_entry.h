#pragma once
// The inside of the stream layer, shared by its source files only.

#include <cstdio>
#include <vector>

#include "VGPCore/document/streams/stream_layer.h"

namespace vgp::stream_detail {

// The most a memory stream holds. Positions are 32-bit and the format would
// allow 4 GiB, but documents, clipboard images and undo images stay in the
// megabytes even with pictures; a write that would pass this comes from a
// damaged count or offset, and is refused before it takes the memory.
inline constexpr uint32_t kMemoryStreamLimit = uint32_t{1} << 30;

struct StreamEntry {
  StreamType type = kStreamFree;
  bool pad = false;
  std::FILE* file = nullptr;  // kStreamFile
  uint8_t* buffer = nullptr;  // kStreamBuffer: the caller's, never freed here
  uint32_t capacity = 0;      // kStreamBuffer
  std::vector<uint8_t> scratch;
  uint32_t position = 0;
  uint32_t largestRecord = 0;
  // The end mark: the file's length when read, the data's size, else the highest
  // position reached by writing. 0 means unknown and disables the seek checks,
  // except on memory streams, whose end is always known.
  uint32_t size = 0;
  int32_t error = 0;
  int32_t reserved = 0;
  // kStreamMemory: the first block, then the chain in order. Every byte of a
  // block exists (zeroed when new), but only [0, size) holds data.
  std::vector<std::vector<uint8_t>> blocks;
  // The block last touched and where it starts: sequential access continues
  // from there instead of walking the chain from its first block.
  size_t hintBlock = 0;
  uint64_t hintStart = 0;
  // kStreamFile opened for reading: the bytes of the file from windowStart,
  // read ahead in one call, so that the small reads, peeks and steps back of a
  // record reader cost neither a system call nor a seek each. The file itself
  // is moved only when the window is filled again, and not at all when the
  // fill continues where the last one ended (filePosition, -1 when unknown).
  bool readAhead = false;
  std::vector<uint8_t> window;
  uint32_t windowStart = 0;
  uint32_t windowLength = 0;
  int64_t filePosition = -1;
};

// The most a file stream reads ahead at once.
inline constexpr size_t kFileReadWindow = 64 * 1024;

// The open stream of a handle, or null for 0, a free slot or a number past the table.
StreamEntry* EntryOf(StreamHandle handle);

// The operations below neither look at nor store the sticky error.
// Reads count bytes at the position and advances it; on failure the position
// stays where it was.
int32_t ReadAt(StreamEntry& e, void* buffer, size_t count);
// Writes count bytes at the position and advances it (raising the size); on
// failure the position stays where it was.
int32_t WriteAt(StreamEntry& e, const void* data, size_t count);
// Moves to an absolute position without checks (a file moves too).
int32_t MoveTo(StreamEntry& e, uint64_t position);
// Bytes from the position to the end mark.
uint64_t Remaining(const StreamEntry& e);
// Grows the scratch buffer to hold count bytes; false when memory runs out.
bool GrowScratch(StreamEntry& e, size_t count);

}  // namespace vgp::stream_detail
