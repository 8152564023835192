// Font entries of stored files: encoding a list font and finding a stored name.

#include "VGPCore/document/file/stored_font_entry.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "platform/drawing/system_font_list.h"
#include "platform/services/code_page_table.h"

namespace vgp {

namespace {

// Stored names were cut to the 32-character face buffer of the system's fonts.
constexpr size_t kStoredNameLimit = 32;

// Folds only A to Z; accented and other letters must match exactly.
char16_t FoldAscii(char16_t c) { return (c >= u'A' && c <= u'Z') ? static_cast<char16_t>(c - u'A' + u'a') : c; }

bool SameIgnoringCase(std::u16string_view a, std::u16string_view b) {
  // The sizes are compared first because std::equal takes its length from a alone and would read
  // past a shorter b.
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [](char16_t x, char16_t y) { return FoldAscii(x) == FoldAscii(y); });
}

// Fields count from 1: index 0 gives 1, and so does -1.
int16_t FieldOfIndex(int32_t index) { return static_cast<int16_t>(std::clamp(index + 1, 1, 32767)); }

}  // namespace

uint32_t EncodeFontEntryUtf8(int32_t fontField, uint8_t* out) {
  const SystemFontList& fonts = SystemFonts();
  // Fields are one-based, so a field equal to Count() still names the last font.
  if (fontField > fonts.Count()) return 0;
  const FontRecord& record = fonts[std::max(fontField - 1, 0)];
  const std::string name = EncodeText(kUtf8TextEncoding, record.name.data(), record.name.size(), nullptr);
  if (out != nullptr) {
    out[0] = static_cast<uint8_t>(record.flags);
    out[1] = static_cast<uint8_t>(record.flags >> 8);
    std::memcpy(out + 2, name.data(), name.size());
    out[2 + name.size()] = 0;
  }
  // For "Arial" the answer is 5 + 1 + 4 = 10, while 8 bytes are written: two of flags, five of
  // name and the zero.
  return static_cast<uint32_t>(name.size() + 1 + 4);
}

int16_t MapMacFontName(std::span<const uint8_t> entry) {
  // Two bytes or fewer hold no more than the flags, so there is no name to look for.
  if (entry.size() <= 2) return 1;
  const std::span<const uint8_t> stored = entry.subspan(2);
  const size_t length = static_cast<size_t>(std::find(stored.begin(), stored.end(), uint8_t{0}) - stored.begin());
  std::u16string name = DecodeText(kUtf8TextEncoding, stored.data(), length, nullptr);
  // Cut after decoding, so the limit counts UTF-16 units and not UTF-8 bytes.
  if (name.size() > kStoredNameLimit) name.resize(kStoredNameLimit);
  if (name.empty()) return 1;
  const SystemFontList& fonts = SystemFonts();
  for (int32_t i = 0; i < fonts.Count(); ++i) {
    if (SameIgnoringCase(fonts[i].name, name)) return FieldOfIndex(i);
  }
  // Tried only after the list, so an installed font of that name wins.
  if (name == u"Geneva") return FieldOfIndex(fonts.ArialIndex());
  if (name == u"Times") return FieldOfIndex(fonts.TimesIndex());
  return 1;
}

}  // namespace vgp
