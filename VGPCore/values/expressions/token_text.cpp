// Screen texts of infix tokens, function-form variable names and exchange names.

#include "VGPCore/values/expressions/token_text.h"

#include "platform/services/string_list_table.h"

namespace vgp {

namespace {

constexpr int kFunctionNameList = 14;
constexpr int kUnitNameList = 7;
constexpr int kCharacterTokensItem = 26;     // "0123456789.()πe"
constexpr int kOperatorCharactersItem = 27;  // "+-*/^-"
constexpr int kVariableNamesItem = 32;
constexpr int kResultNamesItem = 36;
constexpr int kDistanceUnitNamesItem = 10;
constexpr int kAngleUnitNamesItem = 13;

// An index past the end gives an empty text, so a token whose code has no character in the list
// item shows nothing instead of reading out of range.
std::u16string CharacterOf(int list, int item, std::size_t index) {
  std::u16string text = GetListString(list, item);
  return index < text.size() ? std::u16string(1, text[index]) : std::u16string();
}

}  // namespace

// Searches the table from its start for an exact token match; a token without an entry gives an
// empty view.
std::string_view ExchangeNameOf(ExpressionToken t) {
  for (const TokenExchangeName& entry : kTokenExchangeNames) {
    if (entry.token == t) return entry.name;
  }
  return {};
}

std::u16string GetInfixTokenText(ExpressionToken t, bool* isConstantLetter, bool appendBracket,
                                 char16_t decimalCharacter) {
  if (isConstantLetter != nullptr) *isConstantLetter = false;
  if (t < token::kAngleUnit) {
    if (t == token::kPoint) return std::u16string(1, decimalCharacter);
    if ((t == token::kPi || t == token::kE) && isConstantLetter != nullptr) *isConstantLetter = true;
    // The token code itself is the position in the list text, so the item's characters must keep
    // the order of the codes: code 3 shows "3".
    return CharacterOf(kFunctionNameList, kCharacterTokensItem, t);
  }
  if (token::IsAngleUnit(t)) return GetListString(kUnitNameList, kAngleUnitNamesItem + (t - token::kAngleUnit));
  if (token::IsDistanceUnit(t))
    return GetListString(kUnitNameList, kDistanceUnitNamesItem + (t - token::kDistanceUnit));
  // Negation is the last of the six operators in code order and picks the second "-" of the item,
  // so it reads like a subtraction.
  if (t >= token::kAdd && t <= token::kNegate)
    return CharacterOf(kFunctionNameList, kOperatorCharactersItem, t - token::kAdd);
  if (token::IsKnownFunction(t)) {
    // Function names are the list's items from 0 on, in the order of the function codes, with the
    // sine at item 0.
    std::u16string name = GetListString(kFunctionNameList, t - token::kSin);
    if (appendBracket) name += u'(';
    return name;
  }
  return {};
}

// The names of forms 0 to 3 lie in consecutive items, 32 to 35 for the variables and 36 to 39 for
// the results, so form 2 reads items 34 and 38. A form above 3 must not reach the look-up: form 4
// would read a result name as its variable.
void GetFormVariableNames(std::u16string* variable, std::uint32_t form, std::u16string* result) {
  bool known = form <= 3;
  int f = static_cast<int>(form);
  if (variable != nullptr) *variable = known ? GetListString(kFunctionNameList, kVariableNamesItem + f) : u"";
  if (result != nullptr) *result = known ? GetListString(kFunctionNameList, kResultNamesItem + f) : u"";
}

bool TextHasOperator(std::u16string_view text) { return text.find_first_of(u"+-^*/ ") != std::u16string_view::npos; }

}  // namespace vgp
