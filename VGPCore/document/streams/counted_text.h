#pragma once
// The counted-text record: u16 byte count n, n bytes of text in the stream's
// encoding, a zero byte, and a pad byte when that makes the whole even. Its
// size is n + 3 rounded up to even.

#include <cstddef>
#include <cstdint>
#include <string>

namespace vgp {

inline constexpr size_t kCountedTextLimit = 0xFFFF;

constexpr size_t CountedTextRecordSize(size_t n) { return (n + 4) & ~size_t{1}; }

// Measures (record null) or writes the record of a text; length 0 means the
// text ends at its first zero unit. recordSize receives the size. 13 when the
// text takes more than 65,535 bytes in the encoding (a u16 count cannot say so;
// nothing is written), 35 when the record does not fit the capacity. lost is set
// when characters had to be replaced.
int32_t EncodeCountedText(const char16_t* text, size_t length, int32_t encoding, uint8_t* record, size_t capacity,
                          size_t& recordSize, bool* lost);

// Reads the record at the front of available bytes: its text (when text is
// given) and the bytes it takes (at most those available). 39 when the bytes
// cannot hold the count and the text it announces.
int32_t DecodeCountedText(const uint8_t* record, size_t available, int32_t encoding, std::u16string* text,
                          size_t* recordSize, bool* lost);

}  // namespace vgp
