#pragma once
// Editing a parameter's value as text in place, and the number parameters
// that older documents stored as a bare value.

#include <string>
#include <string_view>

#include "VGPCore/construction/sketch/gobj.h"

namespace vgp {

// The value as the edit field shows it: at least the parameter's precision
// in decimals.
std::u16string BuildParameterEditText(const GObj* parameter);
// Reads the edited text as a number: 1 when it reads (a changed value is set
// as one undo step and what depends on it recomputed), 0 when it holds no
// number or the value cannot be set.
int CommitParameterEditText(GObj* parameter, std::u16string_view text);

// A free number parameter of the value, with the default settings; null when
// it cannot be made.
GObj* LoadLegacyParameter(double value);

}  // namespace vgp
