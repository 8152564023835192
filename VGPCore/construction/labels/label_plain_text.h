#pragma once
// A name as plain text: what a menu, a list or the status line shows of a
// name whose subscripts the sketch draws lowered.

#include <string>
#include <string_view>

namespace vgp {

// The name with each bracketed subscript ("c[1]") written in subscript
// characters ("c₁"). A bracket holding a character that has no subscript
// form, or one left open, stays as it is typed.
std::u16string LabelAsPlainText(std::u16string_view label);

}  // namespace vgp
