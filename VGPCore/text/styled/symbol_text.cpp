// Symbol codes as Unicode characters and as plain text.

#include "VGPCore/text/styled/symbol_text.h"

#include <algorithm>
#include <iterator>

#include "platform/services/string_list_table.h"

namespace vgp {

namespace {

// Turns symbol codes into Unicode characters, plain-text names and UTF-8 bytes.
// SymbolPlainTextUtf8 asks SymbolPlainText for a name first, falls back to the character table
// through SymbolUnicode, and hands either result to AppendUtf8. Names are read through g_reader
// when one is installed and otherwise from the resident string lists. That pointer is shared
// state, so replacing it changes every later name lookup.
struct SymbolChar {
  int code;
  char16_t ch;
};

// Sorted by code.
constexpr SymbolChar kSymbolUnicodeTable[] = {
    {0x20, 0x00A0}, {0x22, 0x2200}, {0x24, 0x2203}, {0x28, 0x0028}, {0x29, 0x0029},  {0x3F, 0x003F},  {0x40, 0x2245},
    {0x44, 0x0394}, {0x57, 0x03A9}, {0x5B, 0x005B}, {0x5C, 0x2234}, {0x5D, 0x005D},  {0x5E, 0x22A5},  {0x61, 0x03B1},
    {0x62, 0x03B2}, {0x63, 0x03C7}, {0x64, 0x03B4}, {0x65, 0x03B5}, {0x67, 0x03B3},  {0x6A, 0x03C6},  {0x6C, 0x03BB},
    {0x6D, 0x03BC}, {0x6E, 0x03BD}, {0x70, 0x03C0}, {0x71, 0x03B8}, {0x73, 0x03C3},  {0x77, 0x03C9},  {0x7B, 0x007B},
    {0x7D, 0x007D}, {0x7E, 0x223C}, {0xA3, 0x2264}, {0xA5, 0x221E}, {0xAE, 0x2192},  {0xB0, 0x00B0},  {0xB1, 0x00B1},
    {0xB3, 0x2265}, {0xB4, 0x2202}, {0xB7, 0x2022}, {0xB8, 0x00F7}, {0xB9, 0x2260},  {0xBA, 0x2261},  {0xBB, 0x2248},
    {0xC2, 0x221D}, {0xC6, 0x2205}, {0xC7, 0x2229}, {0xC8, 0x222A}, {0xCE, 0x2208},  {0xD0, 0x2220},  {0xD5, 0x220F},
    {0xD7, 0x2219}, {0xDE, 0x21D2}, {0xE5, 0x2211}, {0xF2, 0x222B}, {0x102, 0x25B3}, {0x103, 0x2013}, {0x104, 0x003C},
};

std::u16string ResidentListItem(int list, int item) { return GetListString(list, item); }

SymbolListReader g_reader = nullptr;

// The lists end at the first empty code; the bound keeps a list without an
// empty item from being read past its end forever.
constexpr int kMaxSymbolPairs = 64;
// Counted in UTF-16 units, before any conversion to UTF-8.
constexpr size_t kMaxSymbolNameLength = 256;

}  // namespace

char16_t SymbolUnicode(int code) {
  // The binary search depends on the table staying in ascending code order; an entry out of place
  // could become unreachable.
  auto it = std::lower_bound(std::begin(kSymbolUnicodeTable), std::end(kSymbolUnicodeTable), code,
                             [](const SymbolChar& e, int c) { return e.code < c; });
  // lower_bound stops at the first code not below the one sought, so 0x41 lands on the 0x44 entry
  // and must be rejected here.
  if (it == std::end(kSymbolUnicodeTable) || it->code != code) return 0;
  return it->ch;
}

SymbolListReader SetSymbolListReader(SymbolListReader reader) {
  SymbolListReader previous = g_reader;
  g_reader = reader;
  return previous;
}

bool SymbolPlainText(int code, std::u16string* out, bool longForm) {
  SymbolListReader read = g_reader ? g_reader : ResidentListItem;
  const int list = longForm ? kSymbolLongNameList : kSymbolShortNameList;
  std::u16string want;
  // The lists hold codes as decimal text, so 0x61 is looked up as "97".
  for (char c : std::to_string(code)) want.push_back(static_cast<char16_t>(c));
  for (int pair = 0; pair < kMaxSymbolPairs; ++pair) {
    // Items alternate code and name: pair 3 has its code at item 6 and its name at item 7.
    const std::u16string key = read(list, 2 * pair);
    if (key.empty()) return false;
    if (key == want) {
      std::u16string text = read(list, 2 * pair + 1);
      if (text.size() > kMaxSymbolNameLength) text.resize(kMaxSymbolNameLength);
      *out = std::move(text);
      return true;
    }
  }
  return false;
}

size_t SymbolPlainTextUtf8(int code, std::string* out, bool longForm) {
  // The caller's text is kept and appended to, so the answer is the growth, which is 0 when the
  // code has neither name nor character.
  const size_t before = out->size();
  std::u16string text;
  if (SymbolPlainText(code, &text, longForm)) {
    AppendUtf8(out, text);
  } else if (char16_t ch = SymbolUnicode(code)) {
    AppendUtf8(out, std::u16string_view(&ch, 1));
  }
  return out->size() - before;
}

void AppendUtf8(std::string* out, std::u16string_view text) {
  for (size_t i = 0; i < text.size(); ++i) {
    uint32_t c = text[i];
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
      // Each half carries ten bits: D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600.
      c = 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00);
      ++i;
    } else if (c >= 0xD800 && c <= 0xDFFF) {
      c = 0xFFFD;
    }
    if (c < 0x80) {
      out->push_back(static_cast<char>(c));
    } else if (c < 0x800) {
      out->push_back(static_cast<char>(0xC0 | (c >> 6)));
      out->push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
      // Three bytes carry 4, 6 and 6 bits: U+2264 becomes E2 89 A4.
      out->push_back(static_cast<char>(0xE0 | (c >> 12)));
      out->push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
      out->push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
      out->push_back(static_cast<char>(0xF0 | (c >> 18)));
      out->push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
      out->push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
      out->push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
  }
}

}  // namespace vgp
