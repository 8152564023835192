// Encoding and decoding counted-text records.

#include "VGPCore/document/streams/counted_text.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "VGPCore/document/streams/record_holds.h"
#include "VGPCore/document/streams/little_endian.h"
#include "VGPCore/document/streams/result_codes.h"
#include "VGPCore/document/streams/text_conversion.h"

namespace vgp {

// Converts between UTF-16 text and counted-text records in a stream's encoding. Encoding converts
// first and derives the size from the converted bytes, so a measuring call and a writing call with
// the same arguments agree on it. Both functions clear their size and lost outputs before any
// check, which leaves the size at 0 on failure.
int32_t EncodeCountedText(const char16_t* text, size_t length, int32_t encoding, uint8_t* record, size_t capacity,
                          size_t& recordSize, bool* lost) {
  recordSize = 0;
  if (lost != nullptr) *lost = false;
  if (text == nullptr) length = 0;
  if (text != nullptr && length == 0) length = std::char_traits<char16_t>::length(text);
  const std::string bytes = ConvertTextFromUtf16({text, length}, encoding, lost);
  if (bytes.size() > kCountedTextLimit) return kResultNotSaveable;
  const size_t size = CountedTextRecordSize(bytes.size());
  if (record != nullptr) {
    if (capacity < size) return kResultBufferFull;
    StoreLe16(record, static_cast<uint16_t>(bytes.size()));
    if (!bytes.empty()) std::memcpy(record + 2, bytes.data(), bytes.size());
    // Clears the terminator and any pad: 3 text bytes make a record of 6 with one zero, 4 make a
    // record of 8 with two.
    std::memset(record + 2 + bytes.size(), 0, size - 2 - bytes.size());
  }
  recordSize = size;
  return kResultOk;
}

int32_t DecodeCountedText(const uint8_t* record, size_t available, int32_t encoding, std::u16string* text,
                          size_t* recordSize, bool* lost) {
  if (recordSize != nullptr) *recordSize = 0;
  if (lost != nullptr) *lost = false;
  if (record == nullptr || available < 2) return kResultDamaged;
  const uint16_t n = LoadLe16(record);
  // Only the count and the text must be present; the closing zero is not required.
  if (!RecordHolds(available, n, 1, 2)) return kResultDamaged;
  if (text != nullptr) *text = ConvertTextToUtf16(record + 2, n, encoding, lost);
  // A record cut off after its text still decodes: with n = 3 and 5 bytes available the size is 5,
  // not 6, so a caller advancing by it stays within its bytes.
  if (recordSize != nullptr) *recordSize = std::min(CountedTextRecordSize(n), available);
  return kResultOk;
}

}  // namespace vgp
