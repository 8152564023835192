// Typed numbers read as calculation tokens, compiled and evaluated.

#include "VGPCore/text/styled/numbers/evaluate_number_text.h"

#include <algorithm>
#include <clocale>
#include <cmath>
#include <string>

#include "VGPCore/values/expressions/expression_compiler.h"
#include "VGPCore/values/expressions/expression_evaluator.h"
#include "platform/services/string_list_table.h"

namespace vgp {

namespace {

// The calculator's characters and operators, in token order.
constexpr int kCalculatorList = 14;
// A character's index is its token value, so '3' at index 3 gives token 3. The order of the list
// string must therefore match the token constants.
constexpr int kCharacterItem = 26;  // "0123456789.()πe"
constexpr int kOperatorItem = 27;   // "+-*/^-"

class NoParents final : public ExpressionParents {
 public:
  std::size_t Count() const override { return 0; }
  ParentKey Key(std::size_t) const override { return nullptr; }
};

// The cast through unsigned char keeps a byte above 127 from being sign-extended into a wrong
// unit.
char16_t DecimalCharacter() {
  const std::lconv* conv = std::localeconv();
  return conv && conv->decimal_point && conv->decimal_point[0] ? static_cast<unsigned char>(conv->decimal_point[0])
                                                               : u'.';
}

bool IsPiLetters(char16_t first, char16_t second) {
  return (first == u'p' || first == u'P') && (second == u'i' || second == u'I');
}

}  // namespace

bool EvaluateNumberText(std::u16string_view text, double* value, int* decimals) {
  if (text.empty()) return false;
  const std::u16string characters = GetListString(kCalculatorList, kCharacterItem);
  const std::u16string operators = GetListString(kCalculatorList, kOperatorItem);
  const char16_t decimal = DecimalCharacter();
  InfixExpression infix;
  infix.kind = kFormCalculation;
  int most = 0;
  int run = -1;  // digits after the latest point, -1 outside a fraction
  bool inexact = false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char16_t c = text[i];
    if (c == u' ') continue;
    ExpressionToken token = 0;
    // The lists are tried before the locale's decimal character, so a point found in the character
    // list is accepted whatever the locale, and a decimal comma works as well where the locale
    // uses it.
    if (const size_t op = operators.find(c); op != std::u16string::npos) {
      token = static_cast<ExpressionToken>(token::kAdd + op);
    } else if (const size_t ch = characters.find(c); ch != std::u16string::npos) {
      token = static_cast<ExpressionToken>(ch);
    } else if (i + 1 < text.size() && IsPiLetters(c, text[i + 1])) {
      token = token::kPi;
      // Steps over the second letter of "pi".
      ++i;
    } else if (c == decimal) {
      token = token::kPoint;
    } else {
      return false;
    }
    // For "1.25+2.5" run goes 0, 1, 2, falls to -1 at the plus, then goes 0, 1, so most ends at 2.
    if (token == token::kPoint) {
      run = 0;
    } else if (token::IsDigit(token) && run >= 0) {
      most = std::max(most, ++run);
    } else {
      run = -1;
    }
    if (token == token::kDivide || token == token::kPi || token == token::kE) inexact = true;
    infix.tokens.push_back(token);
  }
  CompiledExpression compiled;
  CompiledParents parents;
  // The loop checks characters alone; misplaced brackets or operators are left for the compiler to
  // refuse.
  if (CompileExpression(infix, CompileRequest{}, compiled, parents).result != kCompileOk) return false;
  double result = 0.0;
  // NoParents gives the evaluation an empty parent list, as typed text has no other expressions to
  // draw on.
  if (!EvaluateExpression(compiled, NoParents{}, nullptr, SketchUnits{}, &result) || !std::isfinite(result))
    return false;
  *value = result;
  if (decimals) *decimals = inexact ? -1 : most;
  return true;
}

}  // namespace vgp
