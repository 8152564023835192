// Writing out implied multiplications such as "2x" and "3(x+1)".

#include "VGPCore/values/expressions/implicit_multiplication.h"

#include <new>
#include <vector>

#include "VGPCore/values/expressions/number_tokens.h"

namespace vgp {

namespace {

// Positions (in the original tokens) after which a multiplication is due.
std::vector<std::size_t> FindImpliedFactors(const std::vector<ExpressionToken>& tokens) {
  std::vector<std::size_t> positions;
  std::size_t at = 0;
  while (at < tokens.size()) {
    // Any sign and unit suffix belong to the number's length, so the token examined next is the
    // one after the whole number.
    NumberTokens number = ParseNumberTokens(std::span(tokens).subspan(at));
    if (!number.read) {
      ++at;
      continue;
    }
    at += number.length;
    // For 2x+3(x) this records 1 and 4, the indices of the first x and of the bracket.
    if (!number.piOrE && at < tokens.size() && StartsImpliedFactor(tokens[at])) positions.push_back(at);
  }
  return positions;
}

}  // namespace

std::size_t InsertImplicitMultiplication(InfixExpression& infix) {
  try {
    std::vector<std::size_t> positions = FindImpliedFactors(infix.tokens);
    if (positions.empty()) return 0;
    std::vector<ExpressionToken> grown;
    grown.reserve(infix.tokens.size() + positions.size());
    std::size_t next = 0;
    for (std::size_t i = 0; i < infix.tokens.size(); ++i) {
      // Positions are ascending and all lie inside the token list, so one cursor finds each of
      // them.
      if (next < positions.size() && positions[next] == i) {
        grown.push_back(token::kMultiply);
        ++next;
      }
      grown.push_back(infix.tokens[i]);
    }
    // The expression is touched only here, after every allocation has succeeded, which is why
    // running out of memory leaves it as it was.
    infix.tokens.swap(grown);
    return positions.size();
  } catch (const std::bad_alloc&) {
    return 0;
  }
}

}  // namespace vgp
