// Bounded copying, appending, searching and comparing of NUL-terminated UTF-16 texts.

#include "VGPCore/base/wide_strings.h"

#include <algorithm>

namespace vgp {

namespace {

constexpr char16_t kEmpty[] = u"";

const char16_t* OrEmpty(const char16_t* text) { return text ? text : kEmpty; }
// Units before the terminator, looking at no more than limit units; limit when
// there is no terminator among them.
size_t BoundedLength(const char16_t* text, size_t limit) {
  size_t length = 0;
  while (length < limit && text[length] != 0) ++length;
  return length;
}

// Appends source units behind the destination's text within n units and
// terminates. Answers whether the whole source went in.
bool AppendWithin(size_t n, char16_t* destination, const char16_t* source) {
  if (n == 0 || destination == nullptr) return false;
  size_t at = BoundedLength(destination, n);
  // A text that already fills the buffer leaves no room for its terminator.
  if (at == n) at = n - 1;
  size_t i = 0;
  while (at + 1 < n && source[i] != 0) destination[at++] = source[i++];
  destination[at] = 0;
  return source[i] == 0;
}

}  // namespace

size_t WideLength(const char16_t* text) {
  size_t length = 0;
  if (text)
    while (text[length] != 0) ++length;
  return length;
}

void WideCopyTruncate(char16_t* destination, const char16_t* source, size_t n) {
  if (n == 0 || destination == nullptr) return;
  destination[0] = 0;
  AppendWithin(n, destination, OrEmpty(source));
}

void WideAppendBounded(size_t n, char16_t* destination, const char16_t* source) {
  AppendWithin(n, destination, OrEmpty(source));
}

char16_t LowerAscii(char16_t unit) { return unit >= u'A' && unit <= u'Z' ? static_cast<char16_t>(unit + 32) : unit; }

std::u16string_view WideCutAtCharacter(std::u16string_view text, size_t limit) {
  if (text.size() <= limit) return text;
  size_t cut = limit;
  const char16_t next = text[cut];
  if (cut > 0 && next >= 0xDC00 && next <= 0xDFFF) --cut;
  return text.substr(0, cut);
}

}  // namespace vgp
