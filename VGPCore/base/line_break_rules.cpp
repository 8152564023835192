// The tables of the line-break rules for East Asian text.

#include "VGPCore/base/line_break_rules.h"

#include <algorithm>
#include <array>
#include <utility>

namespace vgp {

namespace {

// Blocks of East Asian characters, first and last, in order.
constexpr std::array<std::pair<char16_t, char16_t>, 14> kCjkBlocks = {{
    {0x1100, 0x115F},  // Hangul initial jamo
    {0x2E80, 0x2FDF},  // CJK and Kangxi radicals
    {0x2FF0, 0x303F},  // description characters, CJK symbols and punctuation
    {0x3040, 0x31FF},  // kana, Bopomofo, Hangul compatibility jamo, Kanbun
    {0x3200, 0x33FF},  // enclosed letters, compatibility characters
    {0x3400, 0x4DBF},  // ideographs, extension A
    {0x4E00, 0x9FFF},  // unified ideographs
    {0xA000, 0xA4CF},  // Yi
    {0xAC00, 0xD7AF},  // Hangul syllables
    {0xD840, 0xD8BF},  // high surrogates of the ideographs of planes 2 and 3
    {0xF900, 0xFAFF},  // compatibility ideographs
    {0xFE30, 0xFE4F},  // compatibility forms
    {0xFF00, 0xFF60},  // full-width forms
    {0xFFE0, 0xFFE6},  // full-width signs
}};

// Characters that may not begin a line, sorted.
constexpr char16_t kNoBreakBefore[] = {
    u'!',   u'%',   u')',   u',',   u'.',   u':',   u';',   u'?',   u']',   u'}',   0x00A2, 0x00B0, 0x00B7, 0x2019,
    0x201D, 0x2025, 0x2026, 0x2030, 0x2032, 0x2033, 0x2103, 0x3001, 0x3002, 0x3003, 0x3005, 0x3009, 0x300B, 0x300D,
    0x300F, 0x3011, 0x3015, 0x3017, 0x3019, 0x301B, 0x301E, 0x301F, 0x3041, 0x3043, 0x3045, 0x3047, 0x3049, 0x3063,
    0x3083, 0x3085, 0x3087, 0x308E, 0x3095, 0x3096, 0x309B, 0x309C, 0x309D, 0x309E, 0x30A1, 0x30A3, 0x30A5, 0x30A7,
    0x30A9, 0x30C3, 0x30E3, 0x30E5, 0x30E7, 0x30EE, 0x30F5, 0x30F6, 0x30FB, 0x30FC, 0x30FD, 0x30FE, 0xFE50, 0xFE51,
    0xFE52, 0xFE54, 0xFE55, 0xFE56, 0xFE57, 0xFE5A, 0xFE5C, 0xFE5E, 0xFF01, 0xFF05, 0xFF09, 0xFF0C, 0xFF0E, 0xFF1A,
    0xFF1B, 0xFF1F, 0xFF3D, 0xFF5D, 0xFF60, 0xFF61, 0xFF63, 0xFF64, 0xFF65, 0xFF70,
};

// Characters that may not end a line, sorted.
constexpr char16_t kNoBreakAfter[] = {
    u'$',   u'(',   u'[',   u'{',   0x00A3, 0x00A5, 0x2018, 0x201C, 0x3008, 0x300A,
    0x300C, 0x300E, 0x3010, 0x3014, 0x3016, 0x3018, 0x301A, 0x301D, 0xFE59, 0xFE5B,
    0xFE5D, 0xFF04, 0xFF08, 0xFF3B, 0xFF5B, 0xFF5F, 0xFF62, 0xFFE1, 0xFFE5,
};

template <size_t N>
bool InSorted(const char16_t (&table)[N], char16_t c) {
  return std::binary_search(std::begin(table), std::end(table), c);
}

bool IsHighSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool IsLowSurrogate(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

}  // namespace

bool IsCjkBreakCharacter(char16_t c) {
  const auto block = std::upper_bound(kCjkBlocks.begin(), kCjkBlocks.end(), c,
                                      [](char16_t value, const auto& b) { return value < b.first; });
  return block != kCjkBlocks.begin() && c <= std::prev(block)->second;
}

bool ForbidsBreakBefore(char16_t c) { return InSorted(kNoBreakBefore, c); }

bool ForbidsBreakAfter(char16_t c) { return InSorted(kNoBreakAfter, c); }

bool MayBreakWithoutSpace(std::u16string_view text, size_t index) {
  if (index == 0 || index >= text.size()) return false;
  const char16_t before = text[index - 1];
  const char16_t after = text[index];
  if (before == u' ' || after == u' ') return false;
  if (IsHighSurrogate(before) || IsLowSurrogate(after)) return false;
  if (ForbidsBreakAfter(before) || ForbidsBreakBefore(after)) return false;
  // A character of a surrogate pair stands for its pair, which its high half names.
  const char16_t lead = IsLowSurrogate(before) && index >= 2 ? text[index - 2] : before;
  return IsCjkBreakCharacter(lead) || IsCjkBreakCharacter(after);
}

}  // namespace vgp
