#pragma once
// Stored 8-bit text and UTF-16: the stream's text encoding is a row of the
// code-page table; row 8 stands for UTF-16 units stored as they are (little-endian).

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace vgp {

// Stored bytes to UTF-16. lost, when given, is set when bytes had no mapping
// (in row 8: when a byte is left over after the last whole unit).
std::u16string ConvertTextToUtf16(const uint8_t* bytes, size_t count, int32_t encoding, bool* lost);
// UTF-16 to stored bytes; lost is set when characters had to be replaced.
std::string ConvertTextFromUtf16(std::u16string_view text, int32_t encoding, bool* lost);

// Converts stored bytes into text in place of what it held; false (text
// unchanged) when memory runs out.
bool ConvertTextFromCodePage(std::u16string& text, const uint8_t* bytes, size_t count, int32_t encoding, bool* lost);

// CR LF stays, a lone CR and a lone LF each become CR LF.
std::u16string NormalizeLineBreaks(std::u16string_view text);

}  // namespace vgp
