// Lines of UTF-8 text from a stream (the text of resource collections).

#include <algorithm>
#include <new>
#include <string>

#include "VGPCore/document/streams/result_codes.h"
#include "VGPCore/document/streams/stream_entry.h"
#include "platform/services/code_page_table.h"

namespace vgp {

namespace {

// A line is read a block at a time; the bytes after its end go back to the
// stream. The first block fits a typical line, and each further block is
// twice as large, so neither short nor long lines cost many copies.
constexpr size_t kFirstLineChunk = 128;
constexpr size_t kLineChunk = 4096;

bool IsAscii(const std::string& bytes) {
  for (const char c : bytes) {
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  }
  return true;
}

}  // namespace

int32_t Stream_ReadTextLine(StreamHandle handle, std::u16string& line, size_t maxBytes) {
  line.clear();
  stream_detail::StreamEntry* e = stream_detail::EntryOf(handle);
  if (e == nullptr) return kResultInternal;
  if (e->error != kResultOk) return e->error;
  std::string bytes;
  bool readAny = false;
  uint8_t chunk[kLineChunk];
  size_t chunkSize = kFirstLineChunk;
  try {
    while (true) {
      // At the end mark one byte is asked for, so that the stream reports
      // the end (or its error) as it would for any read.
      const size_t count = static_cast<size_t>(std::min<uint64_t>(chunkSize, stream_detail::Remaining(*e)));
      chunkSize = std::min(chunkSize * 2, kLineChunk);
      const size_t want = count == 0 ? 1 : count;
      const int32_t result = Stream_Read(handle, chunk, want);
      if (result == kResultEndOfData && readAny) break;  // a last line without a line break still counts
      if (result != kResultOk) return result;
      readAny = true;
      size_t end = 0;
      while (end < want && chunk[end] != '\n' && chunk[end] != '\r') ++end;
      if (bytes.size() + end > maxBytes) {
        // Stop just past the limit, inside the line.
        const size_t kept = maxBytes - bytes.size() + 1;
        stream_detail::MoveTo(*e, e->position - (want - kept));
        return kResultBufferFull;
      }
      bytes.append(reinterpret_cast<const char*>(chunk), end);
      if (end == want) continue;
      size_t consumed = end + 1;
      if (chunk[end] == '\r') {
        if (consumed < want) {
          if (chunk[consumed] == '\n') ++consumed;
        } else {
          uint8_t next = 0;
          const int32_t peek = Stream_Read(handle, &next, 1);
          if (peek == kResultOk && next != '\n') stream_detail::MoveTo(*e, e->position - 1);
          if (peek != kResultOk && peek != kResultEndOfData) return peek;
        }
      }
      if (consumed < want) stream_detail::MoveTo(*e, e->position - (want - consumed));
      break;
    }
    if (IsAscii(bytes)) {
      line.assign(bytes.begin(), bytes.end());
    } else {
      line = DecodeText(kUtf8TextEncoding, reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), nullptr);
    }
  } catch (const std::bad_alloc&) {
    line.clear();
    return e->error = kResultOutOfMemory;
  }
  // The end of the data met after the line stays on the stream for the next call.
  return kResultOk;
}

}  // namespace vgp
