// Converting stored 8-bit text to UTF-16 and back, and normalising line breaks.

#include "VGPCore/document/streams/text_conversion.h"

#include <new>

#include "platform/services/code_page_table.h"

namespace vgp {

std::u16string ConvertTextToUtf16(const uint8_t* bytes, size_t count, int32_t encoding, bool* lost) {
  if (lost != nullptr) *lost = false;
  if (count == 0 || bytes == nullptr) return {};
  if (encoding == kUtf16TextEncoding) {
    std::u16string out(count / 2, u'\0');
    for (size_t i = 0; i < out.size(); ++i) out[i] = static_cast<char16_t>(bytes[2 * i] | (bytes[2 * i + 1] << 8));
    if (lost != nullptr && (count & 1) != 0) *lost = true;
    return out;
  }
  int lossy = 0;
  std::u16string out = DecodeText(encoding, bytes, count, &lossy);
  // Bytes always give at least one character; none at all means the code page
  // has no converter here, and the whole text is lost rather than empty.
  if (lost != nullptr) *lost = lossy != 0 || out.empty();
  return out;
}

std::string ConvertTextFromUtf16(std::u16string_view text, int32_t encoding, bool* lost) {
  if (lost != nullptr) *lost = false;
  if (text.empty()) return {};
  if (encoding == kUtf16TextEncoding) {
    std::string out(text.size() * 2, '\0');
    for (size_t i = 0; i < text.size(); ++i) {
      out[2 * i] = static_cast<char>(text[i] & 0xFF);
      out[2 * i + 1] = static_cast<char>(text[i] >> 8);
    }
    return out;
  }
  int usedDefault = 0;
  std::string out = EncodeText(encoding, text.data(), text.size(), &usedDefault);
  if (lost != nullptr) *lost = usedDefault != 0 || out.empty();
  return out;
}

bool ConvertTextFromCodePage(std::u16string& text, const uint8_t* bytes, size_t count, int32_t encoding, bool* lost) {
  try {
    text = ConvertTextToUtf16(bytes, count, encoding, lost);
  } catch (const std::bad_alloc&) {
    return false;
  }
  return true;
}

std::u16string NormalizeLineBreaks(std::u16string_view text) {
  std::u16string out;
  out.reserve(text.size() + text.size() / 8);
  for (size_t i = 0; i < text.size(); ++i) {
    const char16_t c = text[i];
    if (c == u'\r') {
      out += u"\r\n";
      if (i + 1 < text.size() && text[i + 1] == u'\n') ++i;
    } else if (c == u'\n') {
      out += u"\r\n";
    } else {
      out += c;
    }
  }
  return out;
}

}  // namespace vgp
