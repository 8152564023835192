// The default text styles of new sketches, from the application's texts and the installed faces.

#include "VGPCore/text/styled/default_text_styles.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/services/platform_services.h"
#include "platform/services/string_list_table.h"

namespace vgp {

namespace {

constexpr int kApplicationTextList = 3;
// Style k takes its letters from item 72 + 2k and its faces from the next item.
constexpr int kFirstDefaultStyleItem = 72;
constexpr int16_t kPlainSize = 9;
// Sizes of 6 points and below are taken for a misprint and leave the plain size.
constexpr long kSmallestDefaultSize = 6;

MfsStyle PlainDefaultStyle() {
  MfsStyle style;
  style[kStyleFont] = 1;
  style[kStyleSize] = kPlainSize;
  for (int f = kStyleWeight; f <= kStyleBlue; ++f) style[f] = 1;
  style[kStyleScriptLevel] = 0;
  return style;
}

bool IsSpace(char16_t c) { return c == u' ' || (c >= u'\t' && c <= u'\r'); }

// A decimal number as "%d" reads it: blanks, an optional sign, digits.
bool ReadDecimal(std::u16string_view text, long& value) {
  size_t at = 0;
  while (at < text.size() && IsSpace(text[at])) ++at;
  bool negative = false;
  if (at < text.size() && (text[at] == u'+' || text[at] == u'-')) negative = text[at++] == u'-';
  const size_t digitsFrom = at;
  long number = 0;
  while (at < text.size() && text[at] >= u'0' && text[at] <= u'9') {
    if (number < 100000) number = number * 10 + (text[at] - u'0');
    ++at;
  }
  if (at == digitsFrom) return false;
  value = negative ? -number : number;
  return true;
}

struct DefaultStyleTexts {
  std::u16string letters;
  std::u16string faces;
};

// Every label's layout asks for its default style; the resident texts never
// change, so each style's two texts are read once. The faces are looked up
// each time: the installed families may change under the program.
const DefaultStyleTexts& StyleTexts(int k) {
  static const std::array<DefaultStyleTexts, kDefaultTextStyleCount> texts = [] {
    std::array<DefaultStyleTexts, kDefaultTextStyleCount> t;
    for (int i = 0; i < kDefaultTextStyleCount; ++i) {
      const int item = kFirstDefaultStyleItem + 2 * i;
      t[static_cast<size_t>(i)] = {GetListString(kApplicationTextList, item),
                                   GetListString(kApplicationTextList, item + 1)};
    }
    return t;
  }();
  return texts[static_cast<size_t>(k)];
}

}  // namespace

void ApplyDefaultStyleLetters(MfsStyle& style, std::u16string_view letters) {
  for (size_t i = 0; i < letters.size(); ++i) {
    const char16_t c = letters[i];
    if (c == u'B' || c == u'b') {
      style[kStyleWeight] = 2;
    } else if (c == u'I' || c == u'i') {
      style[kStyleSlant] = 2;
    } else {
      long size = 0;
      if (ReadDecimal(letters.substr(i), size) && size > kSmallestDefaultSize && size <= INT16_MAX) {
        style[kStyleSize] = static_cast<int16_t>(size);
      }
      return;
    }
  }
}

void GetDefaultTextStyle(MfsStyle& out, int k) {
  out = PlainDefaultStyle();
  if (k < 0 || k >= kDefaultTextStyleCount) return;
  const DefaultStyleTexts& texts = StyleTexts(k);
  out[kStyleFont] = static_cast<int16_t>(FirstInstalledFace(texts.faces) + 1);
  ApplyDefaultStyleLetters(out, texts.letters);
}

void FindArialFont(int16_t* font, int16_t* size) {
  // 12.5 points, rounded up.
  constexpr int16_t kArialAxisSize = 13;
  if (font != nullptr) *font = static_cast<int16_t>(Platform().FindFontIndexByName(u"Arial") + 1);
  if (size != nullptr) *size = kArialAxisSize;
}

}  // namespace vgp
