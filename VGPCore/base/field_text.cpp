// Copying texts into fixed fields without splitting a character.

#include "VGPCore/base/field_text.h"

#include <algorithm>

namespace vgp {

namespace {

bool IsHighSurrogate(char16_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }

}  // namespace

size_t CopyTextIntoField(std::span<char16_t> field, std::u16string_view text) {
  if (field.empty()) return 0;
  // A terminator inside the text ends it, as it would in the field.
  text = text.substr(0, std::min(text.find(u'\0'), text.size()));
  size_t count = std::min(text.size(), field.size() - 1);
  if (count < text.size() && count > 0 && IsHighSurrogate(text[count - 1])) --count;
  std::copy_n(text.begin(), count, field.begin());
  field[count] = u'\0';
  return count;
}

std::u16string_view FieldText(std::span<const char16_t> field) {
  const auto end = std::find(field.begin(), field.end(), u'\0');
  return std::u16string_view(field.data(), static_cast<size_t>(end - field.begin()));
}

}  // namespace vgp
