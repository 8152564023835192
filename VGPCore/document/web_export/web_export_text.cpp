// Numbers go through std::to_chars, which never consults the locale, so a
// machine that writes "0,5" still exports "0.5".

#include "VGPCore/document/web_export/web_export_text.h"

#include <charconv>

#include "VGPCore/text/styled/symbol_text.h"

namespace vgp {

void AppendWebReal(std::string& out, double value) {
  char buffer[64];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 6);
  out.append(buffer, result.ptr);
}

void AppendWebInteger(std::string& out, int64_t value) {
  char buffer[24];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  out.append(buffer, result.ptr);
}

void AppendWebQuoted(std::string& out, std::string_view utf8) {
  out += '\'';
  for (const char c : utf8) {
    switch (c) {
      case '\'':
        out += "''";
        break;
      case '"':
        out += "''''";
        break;
      case ';':
        out += ':';
        break;
      // The browser reads the attribute back to the same text; written as
      // references, no caption can open or close an element on the page.
      default:
        AppendHtmlEscaped(out, std::string_view(&c, 1));
    }
  }
  out += '\'';
}

void AppendHtmlEscaped(std::string& out, std::string_view utf8) {
  for (const char c : utf8) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      default:
        out += c;
    }
  }
}

std::u16string_view CutAtCharacter(std::u16string_view text, size_t limit) {
  if (text.size() <= limit) return text;
  size_t end = limit;
  // A high surrogate at the cut would lose its partner.
  if (end > 0 && text[end - 1] >= 0xD800 && text[end - 1] <= 0xDBFF) --end;
  return text.substr(0, end);
}

std::string WebPageTitle(std::u16string_view sketchTitle, std::u16string_view fileName) {
  std::u16string_view source = sketchTitle;
  if (source.empty()) {
    const size_t dot = fileName.rfind(u'.');
    source = dot == std::u16string_view::npos ? fileName : fileName.substr(0, dot);
  }
  std::string utf8;
  AppendUtf8(&utf8, source);
  std::string title;
  title.reserve(std::min(utf8.size(), kWebTitleBytes));
  for (size_t i = 0; i < utf8.size();) {
    const auto lead = static_cast<unsigned char>(utf8[i]);
    const size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
    if (i + length > kWebTitleBytes) break;
    if (length == 1 && (lead == '"' || lead == '&' || lead == '<' || lead == '>')) {
      ++i;
      continue;
    }
    title.append(utf8, i, length);
    i += length;
  }
  return title;
}

}  // namespace vgp
