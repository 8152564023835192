#pragma once
// The Symbol font's 8-bit codes and the program's own symbol codes as Unicode
// characters. Styled text stores symbols by code; each is drawn from a
// character of the run's font where there is one, else from the Symbol font.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace vgp {

inline constexpr int kSymbolCodeCount = 260;
inline constexpr char16_t kNoUnicodeSymbol = 0xFFFF;
// The Symbol font's minus sign, which stands in for the en dash.
inline constexpr uint8_t kSymbolMinusCode = 45;

// The character of a code as the table holds it; kNoUnicodeSymbol for codes
// without one and for codes outside 0..259.
char16_t SymbolCodeTableEntry(int code);
// The table as drawing uses it: entries whose character appears in the
// application's always-from-the-Symbol-font text are kNoUnicodeSymbol too.
char16_t SymbolCodeToUnicode(int code);

struct SymbolFallbackChar {
  char16_t ch;
  uint8_t code;
};
// Every character the Symbol font can stand in for, with its 8-bit code: the
// table's characters of codes 1 to 255 and the en dash; sorted by character.
std::span<const SymbolFallbackChar> SymbolFallbackChars();
// The characters that Symbol codes show: the table's, the minus sign for code
// 45, the Unicode bracket pieces for the Symbol font's tall-bracket pieces, and
// the Latin-1 character of the same number for the rest.
std::u16string SymbolCodesAsText(std::string_view codes);

}  // namespace vgp
