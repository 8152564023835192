#pragma once
// Which characters a listed family lacks, as the styled-text fallback needs to
// know it: the mathematical characters the Symbol font can stand in for, and
// the characters that have a typed keyword ("{alpha}" for α). Each record
// finds its coverage once, on first use, through a glyph probe that the
// machine's font layer installs.

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "platform/drawing/system_font_list.h"

namespace vgp {

// Sets every character of `chars` that the record's family has no glyph for
// to 0; answers whether it set any.
using MissingGlyphProbe = bool (*)(const FontRecord& record, std::span<char16_t> chars);
// Installs the probe (null: every family shows every character); answers the
// previous one. Records that found their coverage keep it.
MissingGlyphProbe SetMissingGlyphProbe(MissingGlyphProbe probe);

// The Symbol code that stands in for a character the family lacks, 0 when
// the family has it or the Symbol font has no code for it.
uint16_t SymbolFallbackCode(char16_t ch, const FontRecord& record);
// The keyword of a character that has one and that the family lacks.
std::optional<std::u16string_view> KeywordForMissingChar(char16_t ch, const FontRecord& record);

// The keyword table of the typed text (string list 23): each symbol character
// with its keyword, sorted by character.
struct KeywordChar {
  char16_t ch;
  std::u16string_view keyword;
};
std::span<const KeywordChar> KeywordChars();

}  // namespace vgp
