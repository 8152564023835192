// Lines of UTF-8 text from a stream (the text of resource collections).

#include <new>
#include <string>

#include "VGPCore/document/streams/result_codes.h"
#include "VGPCore/document/streams/stream_entry.h"
#include "platform/services/code_page_table.h"

namespace vgp {

namespace {
constexpr size_t kLineGrowth = 1024;
}  // namespace

int32_t Stream_ReadTextLine(StreamHandle handle, std::u16string& line, size_t maxBytes) {
  line.clear();
  stream_detail::StreamEntry* e = stream_detail::EntryOf(handle);
  if (e == nullptr) return kResultInternal;
  if (e->error != kResultOk) return e->error;
  std::string bytes;
  bool readAny = false;
  try {
    while (true) {
      uint8_t c = 0;
      const int32_t result = Stream_Read(handle, &c, 1);
      if (result == kResultEndOfData && readAny) break;  // a last line without a line break still counts
      if (result != kResultOk) return result;
      readAny = true;
      if (c == '\n') break;
      if (c == '\r') {
        uint8_t next = 0;
        const int32_t peek = Stream_Read(handle, &next, 1);
        if (peek == kResultOk && next != '\n') stream_detail::MoveTo(*e, e->position - 1);
        if (peek != kResultOk && peek != kResultEndOfData) return peek;
        break;
      }
      if (bytes.size() >= maxBytes) return kResultBufferFull;
      if (bytes.size() == bytes.capacity()) bytes.reserve(bytes.size() + kLineGrowth);
      bytes.push_back(static_cast<char>(c));
    }
    line = DecodeText(kUtf8TextEncoding, reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), nullptr);
  } catch (const std::bad_alloc&) {
    line.clear();
    return e->error = kResultOutOfMemory;
  }
  // The end of the data met after the line stays on the stream for the next call.
  return kResultOk;
}

}  // namespace vgp
