// The coverage maps of listed families and the look-ups the styled-text fallback makes.

#include "platform/drawing/font_coverage.h"

#include <algorithm>
#include <string>
#include <vector>

#include "platform/drawing/font_texts.h"
#include "platform/drawing/symbol_code_table.h"

namespace vgp {
namespace {

constexpr int kKeywordList = 23;
// The list ends at its first empty keyword; the bound keeps a list without
// one from being read forever.
constexpr int kMaxKeywordPairs = 512;

MissingGlyphProbe g_probe = nullptr;

struct KeywordTable {
  std::vector<std::u16string> keywords;
  std::vector<KeywordChar> chars;
};

KeywordTable BuildKeywords() {
  KeywordTable t;
  t.keywords.reserve(kMaxKeywordPairs);
  for (int pair = 0; pair < kMaxKeywordPairs; ++pair) {
    std::u16string keyword = FontListText(kKeywordList, 2 * pair);
    if (keyword.empty()) break;
    const std::u16string symbol = FontListText(kKeywordList, 2 * pair + 1);
    if (symbol.empty()) continue;
    t.keywords.push_back(std::move(keyword));
  }
  // The views point into the strings, which no longer move.
  for (size_t i = 0, pair = 0; i < t.keywords.size(); ++pair) {
    const std::u16string symbol = FontListText(kKeywordList, static_cast<int>(2 * pair + 1));
    if (symbol.empty()) continue;
    t.chars.push_back({symbol.front(), t.keywords[i++]});
  }
  // Stable: of two keywords for one character the first listed is found.
  std::stable_sort(t.chars.begin(), t.chars.end(), [](const auto& a, const auto& b) { return a.ch < b.ch; });
  return t;
}

// Built again when the application texts are installed anew.
const KeywordTable& Keywords() {
  static KeywordTable table;
  static uint32_t builtFor = ~0u;
  if (builtFor != FontTextGeneration()) {
    builtFor = FontTextGeneration();
    table = BuildKeywords();
  }
  return table;
}

void FindCoverage(const FontRecord& record) {
  if (record.coverageKnown) return;
  record.coverageKnown = true;
  if (g_probe == nullptr) return;
  const auto fallback = SymbolFallbackChars();
  std::vector<char16_t> chars(fallback.size());
  std::transform(fallback.begin(), fallback.end(), chars.begin(), [](const SymbolFallbackChar& e) { return e.ch; });
  if (g_probe(record, chars)) {
    for (size_t i = 0; i < fallback.size(); ++i) {
      // A bitmap family shows nothing beyond Latin-1 as the text asks.
      const bool bitmapBeyondLatin = record.fontType == kRasterFont && fallback[i].ch >= 0x100;
      if (chars[i] == 0 || bitmapBeyondLatin) record.symbolFallback[fallback[i].ch] = fallback[i].code;
    }
  }
  const auto keywords = KeywordChars();
  chars.resize(keywords.size());
  std::transform(keywords.begin(), keywords.end(), chars.begin(), [](const KeywordChar& e) { return e.ch; });
  if (g_probe(record, chars)) {
    for (size_t i = 0; i < keywords.size(); ++i) record.keywordCoverage[keywords[i].ch] = chars[i];
  }
}

}  // namespace

MissingGlyphProbe SetMissingGlyphProbe(MissingGlyphProbe probe) {
  MissingGlyphProbe previous = g_probe;
  g_probe = probe;
  return previous;
}

std::span<const KeywordChar> KeywordChars() { return Keywords().chars; }

uint16_t SymbolFallbackCode(char16_t ch, const FontRecord& record) {
  FindCoverage(record);
  const auto it = record.symbolFallback.find(ch);
  return it == record.symbolFallback.end() ? 0 : it->second;
}

std::optional<std::u16string_view> KeywordForMissingChar(char16_t ch, const FontRecord& record) {
  FindCoverage(record);
  const auto chars = KeywordChars();
  const auto it =
      std::lower_bound(chars.begin(), chars.end(), ch, [](const KeywordChar& e, char16_t c) { return e.ch < c; });
  if (it == chars.end() || it->ch != ch) return std::nullopt;
  const auto present = record.keywordCoverage.find(ch);
  if (present != record.keywordCoverage.end() && present->second != 0) return std::nullopt;
  // Coverage found nothing missing: the map stays empty and the family has it.
  if (present == record.keywordCoverage.end()) return std::nullopt;
  return it->keyword;
}

}  // namespace vgp
