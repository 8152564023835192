// The symbol code table, the characters that always come from the Symbol font,
// and the characters the Symbol font stands in for.

#include <gtest/gtest.h>

#include <string>

#include "platform/drawing/font_texts.h"
#include "platform/drawing/symbol_code_table.h"

namespace vgp {
namespace {

TEST(SymbolCodeTable, CodesWithAndWithoutACharacter) {
  struct Case {
    int code;
    char16_t ch;
  } cases[] = {
      {0, 0x0000},
      {32, 0x00A0},
      {34, 0x2200},
      {68, 0x0394},
      {113, 0x03B8},
      {163, 0x2264},
      {242, 0x222B},
      {258, 0x25B3},
      {259, 0x2013},
      {33, kNoUnicodeSymbol},
      {107, kNoUnicodeSymbol},
      {255, kNoUnicodeSymbol},
      {256, kNoUnicodeSymbol},
      {257, kNoUnicodeSymbol},
      {260, kNoUnicodeSymbol},
      {-1, kNoUnicodeSymbol},
  };
  for (const Case& c : cases) EXPECT_EQ(SymbolCodeTableEntry(c.code), c.ch) << c.code;
}

std::u16string GreekAlphaOnly(uint16_t id) { return id == 1440 ? u"α" : u""; }

TEST(SymbolCodeTable, CharactersOfTheSymbolOnlyTextHaveNoCharacterWhenDrawn) {
  SetFontTextSource({GreekAlphaOnly, nullptr});
  EXPECT_EQ(SymbolCodeToUnicode(97), kNoUnicodeSymbol);
  EXPECT_EQ(SymbolCodeToUnicode(98), u'β');
  EXPECT_EQ(SymbolCodeTableEntry(97), u'α');
  SetFontTextSource({});
  EXPECT_EQ(SymbolCodeToUnicode(97), u'α');
}

TEST(SymbolCodeTable, FallbackCharactersAreTheTableBelow256AndTheEnDash) {
  const auto chars = SymbolFallbackChars();
  int expected = 1;  // the en dash
  for (int code = 1; code <= 255; ++code) expected += SymbolCodeTableEntry(code) != kNoUnicodeSymbol ? 1 : 0;
  EXPECT_EQ(static_cast<int>(chars.size()), expected);
  for (size_t i = 1; i < chars.size(); ++i) EXPECT_LT(chars[i - 1].ch, chars[i].ch);
  auto SymbolCodeForChar = [&](char16_t ch) -> int {
    for (const SymbolFallbackChar& e : chars) {
      if (e.ch == ch) return e.code;
    }
    return 0;
  };
  EXPECT_EQ(SymbolCodeForChar(u'∀'), 34);
  EXPECT_EQ(SymbolCodeForChar(u'–'), kSymbolMinusCode);
  EXPECT_EQ(SymbolCodeForChar(u'θ'), 113);
  // The triangle is the program's own code, not the Symbol font's.
  EXPECT_EQ(SymbolCodeForChar(u'△'), 0);
  EXPECT_EQ(SymbolCodeForChar(u'A'), 0);
}

TEST(SymbolCodeTable, CodesShowTheirCharactersTheMinusSignAndLatinOne) {
  EXPECT_EQ(SymbolCodesAsText("\x22\x71\x2D\x6B"), u"∀θ\u2212k");
}

// The pieces of tall brackets show the Unicode pieces; the codes between the
// two runs of pieces and after them stay Latin-1.
TEST(SymbolCodeTable, BracketPiecesShowTheUnicodePieces) {
  EXPECT_EQ(SymbolCodesAsText("\xE6\xE7\xE8\xE9\xEA\xEB"), u"⎛⎜⎝⎡⎢⎣");
  EXPECT_EQ(SymbolCodesAsText("\xEC\xED\xEE\xEF"), u"⎧⎨⎩⎪");
  EXPECT_EQ(SymbolCodesAsText("\xF6\xF7\xF8\xF9\xFA\xFB\xFC\xFD\xFE"), u"⎞⎟⎠⎤⎥⎦⎫⎬⎭");
  EXPECT_EQ(SymbolCodesAsText("\xE5\xF0\xF5\xFF"), u"∑\u00F0\u00F5\u00FF");
}

}  // namespace
}  // namespace vgp
