// INI-style text: sections, keys and quoted, escaped values.

#include "VGPCore/document/links/ini_reader.h"

#include "VGPCore/document/streams/result_codes.h"
#include "VGPCore/document/streams/text_conversion.h"

namespace vgp {

namespace {

// A fixed set of six characters, independent of the locale; a no-break space, for one, is not
// trimmed.
bool IsAsciiSpace(char16_t c) {
  return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\v' || c == u'\f';
}

char16_t EscapedCharacter(char16_t c) {
  switch (c) {
    case u'a':
      return 7;
    case u'b':
      return 8;
    case u'f':
      return 12;
    case u'n':
      return 10;
    case u'r':
      return 13;
    case u't':
      return 9;
    case u'v':
      return 11;
    // Any other character stands for itself, which is how an escaped quote or backslash comes
    // through.
    default:
      return c;
  }
}

// Trimming comes before the quotes are removed, so blanks inside the quotes are kept. A closing
// quote is removed only when the value also began with one.
std::u16string ValueOf(std::u16string_view raw) {
  std::u16string_view value = IniReader_Trim(raw);
  if (!value.empty() && value.front() == u'"') {
    value.remove_prefix(1);
    if (!value.empty() && value.back() == u'"') value.remove_suffix(1);
  }
  std::u16string out(value);
  // Line breaks can only come from escapes: most values have neither and
  // are taken as they are.
  if (out.find(u'\\') == std::u16string::npos) return out;
  IniReader_Unescape(out);
  if (out.find_first_of(u"\r\n") == std::u16string::npos) return out;
  return NormalizeLineBreaks(out);
}

}  // namespace

std::u16string_view IniReader_Trim(std::u16string_view text) {
  while (!text.empty() && IsAsciiSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsAsciiSpace(text.back())) text.remove_suffix(1);
  return text;
}

// Works in place because write never passes read: an escape takes two characters and leaves one.
// The four characters a\nb end as three, with a line feed in the middle.
void IniReader_Unescape(std::u16string& text) {
  size_t write = 0;
  for (size_t read = 0; read < text.size(); ++read) {
    if (text[read] != u'\\') {
      text[write++] = text[read];
      continue;
    }
    if (++read == text.size()) break;  // a backslash at the end is dropped
    text[write++] = EscapedCharacter(text[read]);
  }
  text.resize(write);
}

// The views handed to the callback point into line and value, which the next round replaces, so a
// callback must copy what it keeps.
int32_t IniReader_Parse(StreamHandle stream, const IniLineCallback& callback) {
  std::u16string line;
  while (true) {
    const int32_t read = Stream_ReadTextLine(stream, line, kIniLineByteLimit);
    if (read == kResultEndOfData) return kResultOk;
    if (read != kResultOk) return read;
    const std::u16string_view trimmed = IniReader_Trim(line);
    if (trimmed.empty()) continue;
    int32_t result = kResultOk;
    // The length test keeps a lone "[" from counting as a section. The name is passed as it stands
    // between the brackets, without a second trim.
    if (trimmed.size() >= 2 && trimmed.front() == u'[' && trimmed.back() == u']') {
      result = callback(IniLineKind::kSection, trimmed.substr(1, trimmed.size() - 2), {});
    } else {
      const size_t equals = trimmed.find(u'=');
      if (equals == std::u16string_view::npos) continue;  // comments are lines without "="
      const std::u16string value = ValueOf(trimmed.substr(equals + 1));
      result = callback(IniLineKind::kKey, IniReader_Trim(trimmed.substr(0, equals)), value);
    }
    if (result != kResultOk) return result;
  }
}

}  // namespace vgp
