#pragma once
// Texts held in fixed fields of a dialog's record (a label of 256 characters,
// a unit text of 81). A text too long for its field is cut before the
// character that does not fit whole, so that a field never ends in half of a
// surrogate pair, and the field is always terminated.

#include <cstddef>
#include <span>
#include <string_view>

namespace vgp {

// Copies as much of the text as fits, with the terminator; answers the number
// of code units copied. An empty field takes nothing.
size_t CopyTextIntoField(std::span<char16_t> field, std::u16string_view text);

// The text of a field up to its terminator (the whole field when it has none).
std::u16string_view FieldText(std::span<const char16_t> field);

}  // namespace vgp
