#pragma once
// The TextBlock sub-record that begins the class data of texts (2300),
// measurements (2307) and value objects (2311): the caption's position and its
// text as bytes in the document's encoding, then, 4-byte aligned, the kind's
// own payload. File version 1 keeps the compact form. Printing and parsing the
// text is the caller's.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace vgp {

inline constexpr uint32_t kTextBlockRecordTag = 2300;

struct TextBlockRecordFields {
  int16_t x = 0;
  int16_t y = 0;
  std::string text;  // without the terminating zero byte
};

// The tagged sub-record (file version 2 and later) or the compact form.
std::vector<uint8_t> WriteTextBlockRecord(const TextBlockRecordFields& fields, int32_t fileVersion);

// Reads the sub-record at the start of `record` and finds where the kind's
// payload begins behind it. 39 when the sub-record is damaged or its text
// runs past the record.
int32_t ReadTextBlockRecord(std::span<const uint8_t> record, int32_t fileVersion, TextBlockRecordFields& out,
                            size_t& payloadOffset);

// Cuts the caption text at `position`, dropping the spaces and equals signs
// just before it. 1 for position 0 (nothing changes) and for a cut; 0 when the
// position is at or beyond the end of the text.
int TextBlock_TrimTextAt(TextBlockRecordFields& fields, uint32_t position);

}  // namespace vgp
