// Percent-encoding a text as a URL query value.

#include "VGPCore/document/streams/url_encoding.h"

#include <algorithm>
#include <new>
#include <string>

#include "platform/services/code_page_table.h"

namespace vgp {

namespace {

bool IsUnreserved(char16_t c) {
  return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9') || c == u'-' || c == u'.' ||
         c == u'_' || c == u'~';
}

}  // namespace

bool PercentEncodeUrl(size_t n, char16_t* text) {
  if (text == nullptr || n == 0) return false;
  size_t length = 0;
  while (length < n && text[length] != 0) ++length;
  if (length == n) return false;

  std::string bytes;
  if (length > 0) {
    try {
      bytes = EncodeText(kUtf8TextEncoding, text, length, nullptr);
    } catch (const std::bad_alloc&) {
      return false;
    }
    // Escaping the unconverted text instead would need hexadecimal digits for
    // units above 255; a text that cannot be converted is refused.
    if (bytes.empty()) return false;
  }
  if (bytes.size() >= n) return false;

  length = bytes.size();
  for (size_t i = 0; i < length; ++i) text[i] = static_cast<unsigned char>(bytes[i]);
  text[length] = 0;

  static constexpr char16_t kHexDigits[] = u"0123456789ABCDEF";
  size_t room = n - length - 1;
  for (size_t i = 0; i < length; ++i) {
    const char16_t c = text[i];  // a byte now, so two digits hold it
    if (IsUnreserved(c)) continue;
    if (room < 2) return false;
    // The rest of the text, terminator included, moves two units right.
    std::copy_backward(text + i + 1, text + length + 1, text + length + 3);
    text[i] = u'%';
    text[i + 1] = kHexDigits[c >> 4];
    text[i + 2] = kHexDigits[c & 0xf];
    length += 2;
    room -= 2;
    i += 2;
  }
  return true;
}

}  // namespace vgp
