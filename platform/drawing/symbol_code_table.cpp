// The symbol code table and the characters the Symbol font stands in for.

#include "platform/drawing/symbol_code_table.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "platform/drawing/font_texts.h"

namespace vgp {
namespace {

struct SymbolCodeChar {
  int16_t code;
  char16_t ch;
};

// The codes that have a character; every other code has none.
constexpr SymbolCodeChar kSymbolCodeChars[] = {
    {0, 0x0000},   {32, 0x00A0},  {34, 0x2200},  {36, 0x2203},  {40, 0x0028},  {41, 0x0029},  {63, 0x003F},
    {64, 0x2245},  {68, 0x0394},  {87, 0x03A9},  {91, 0x005B},  {92, 0x2234},  {93, 0x005D},  {94, 0x22A5},
    {97, 0x03B1},  {98, 0x03B2},  {99, 0x03C7},  {100, 0x03B4}, {101, 0x03B5}, {103, 0x03B3}, {106, 0x03C6},
    {108, 0x03BB}, {109, 0x03BC}, {110, 0x03BD}, {112, 0x03C0}, {113, 0x03B8}, {115, 0x03C3}, {119, 0x03C9},
    {123, 0x007B}, {125, 0x007D}, {126, 0x223C}, {163, 0x2264}, {165, 0x221E}, {174, 0x2192}, {176, 0x00B0},
    {177, 0x00B1}, {179, 0x2265}, {180, 0x2202}, {183, 0x2022}, {184, 0x00F7}, {185, 0x2260}, {186, 0x2261},
    {187, 0x2248}, {194, 0x221D}, {198, 0x2205}, {199, 0x2229}, {200, 0x222A}, {206, 0x2208}, {208, 0x2220},
    {213, 0x220F}, {215, 0x2219}, {222, 0x21D2}, {229, 0x2211}, {242, 0x222B}, {258, 0x25B3}, {259, 0x2013},
};

// The pieces the Symbol font builds tall brackets from (codes 0xE6 to 0xEF
// and 0xF6 to 0xFE): a font standing in for it shows the Unicode pieces.
constexpr uint8_t kFirstBracketPiece = 0xE6;
constexpr char16_t kBracketPieces[] = {
    0x239B, 0x239C, 0x239D, 0x23A1, 0x23A2, 0x23A3, 0x23A7, 0x23A8, 0x23A9, 0x23AA,  // 0xE6 .. 0xEF
    0,      0,      0,      0,      0,      0,                                       // 0xF0 .. 0xF5: not pieces
    0x239E, 0x239F, 0x23A0, 0x23A4, 0x23A5, 0x23A6, 0x23AB, 0x23AC, 0x23AD,          // 0xF6 .. 0xFE
};

char16_t BracketPieceOf(uint8_t code) {
  if (code < kFirstBracketPiece) return 0;
  const size_t i = code - kFirstBracketPiece;
  return i < std::size(kBracketPieces) ? kBracketPieces[i] : 0;
}

constexpr char16_t kEnDash = 0x2013;
constexpr char16_t kMinusSign = 0x2212;
// The characters that are always drawn from the Symbol font.
constexpr uint16_t kSymbolFontOnlyString = 1440;

using CodeTable = std::array<char16_t, kSymbolCodeCount>;

CodeTable BuildTable() {
  CodeTable table;
  table.fill(kNoUnicodeSymbol);
  for (const SymbolCodeChar& e : kSymbolCodeChars) table[static_cast<size_t>(e.code)] = e.ch;
  return table;
}

const CodeTable& Table() {
  static const CodeTable table = BuildTable();
  return table;
}

// Built again when the application texts are installed anew.
const CodeTable& DrawingTable() {
  static CodeTable table;
  static uint32_t builtFor = ~0u;
  if (builtFor != FontTextGeneration()) {
    builtFor = FontTextGeneration();
    table = Table();
    const std::u16string symbolOnly = FontText(kSymbolFontOnlyString);
    for (char16_t& ch : table) {
      if (ch != kNoUnicodeSymbol && symbolOnly.find(ch) != std::u16string::npos) ch = kNoUnicodeSymbol;
    }
  }
  return table;
}

std::vector<SymbolFallbackChar> BuildFallbackChars() {
  std::vector<SymbolFallbackChar> chars;
  for (int code = 1; code <= 255; ++code) {
    const char16_t ch = Table()[static_cast<size_t>(code)];
    if (ch != kNoUnicodeSymbol) chars.push_back({ch, static_cast<uint8_t>(code)});
  }
  chars.push_back({kEnDash, kSymbolMinusCode});
  std::sort(chars.begin(), chars.end(), [](const auto& a, const auto& b) { return a.ch < b.ch; });
  return chars;
}

}  // namespace

char16_t SymbolCodeTableEntry(int code) {
  return code >= 0 && code < kSymbolCodeCount ? Table()[static_cast<size_t>(code)] : kNoUnicodeSymbol;
}

char16_t SymbolCodeToUnicode(int code) {
  return code >= 0 && code < kSymbolCodeCount ? DrawingTable()[static_cast<size_t>(code)] : kNoUnicodeSymbol;
}

std::span<const SymbolFallbackChar> SymbolFallbackChars() {
  static const std::vector<SymbolFallbackChar> chars = BuildFallbackChars();
  return chars;
}

std::u16string SymbolCodesAsText(std::string_view codes) {
  std::u16string text;
  text.reserve(codes.size());
  for (const char c : codes) {
    const auto code = static_cast<uint8_t>(c);
    const char16_t ch = SymbolCodeTableEntry(code);
    if (code == kSymbolMinusCode) {
      text.push_back(kMinusSign);
    } else if (const char16_t piece = BracketPieceOf(code)) {
      text.push_back(piece);
    } else {
      text.push_back(ch != kNoUnicodeSymbol && ch != 0 ? ch : static_cast<char16_t>(code));
    }
  }
  return text;
}

}  // namespace vgp
