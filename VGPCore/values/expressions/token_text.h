#pragma once
// How tokens read on screen: the texts of infix tokens, the variable names of the
// function forms, and the exchange names of the web-page export.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "VGPCore/values/expressions/expression_token.h"

namespace vgp {

// The display text of an infix token. The point gives `decimalCharacter` (the
// locale's); pi and e set `isConstantLetter`; the variable gives an empty text, as
// the caller shows the form's own variable name. A function gets "(" behind its name
// when `appendBracket` is set. Tokens of other classes give an empty text.
std::u16string GetInfixTokenText(ExpressionToken t, bool* isConstantLetter, bool appendBracket,
                                 char16_t decimalCharacter = u'.');

// The variable and result names of a function form 0 to 3 ("x" and "y" for y = f(x));
// either output may be null. Other forms give empty names.
void GetFormVariableNames(std::u16string* variable, std::uint32_t form, std::u16string* result);

// Whether a name holds one of "+-^*/" or a space, so that it must be bracketed when
// it stands inside an expression's text.
bool TextHasOperator(std::u16string_view text);

}  // namespace vgp
