#pragma once
// Postfix buffers written as words for rewriter tests, and stand-in functions
// for the calls an expression makes.

#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "../expressions/expression_fixtures.h"
#include "VGPCore/values/expressions/unit_conversion.h"
#include "VGPCore/values/rewrite/rewrite_engine.h"

namespace vgp::testing {

// A function expression from postfix words: numbers (also "pi" and "e") become
// pool constants from slot 1, "x" the variable, "a:<v>" and "d:<v>" angle and
// distance constants, "P<i>" and "F<i>" parent values and calls, "()" the
// bracket marker, "d/dx" the derivative, operators and function names as
// PostfixText shows them.
inline CompiledExpression Postfix(const std::string& text) {
  static const char* const kFunctions[] = {"sin",  "cos", "tan", "Arcsin", "Arccos", "Arctan", "abs",
                                           "sqrt", "ln",  "log", "sgn",    "round",  "trunc",  "d/dx"};
  static const char* const kOperators[] = {"+", "-", "*", "/", "^", "neg", "()"};
  CompiledExpression c;
  c.constants.push_back(0);
  auto constant = [&](double v) {
    for (size_t i = 1; i < c.constants.size(); ++i)
      if (c.constants[i] == v) return static_cast<std::uint32_t>(i);
    c.constants.push_back(v);
    return static_cast<std::uint32_t>(c.constants.size() - 1);
  };
  std::istringstream words(text);
  std::string w;
  while (words >> w) {
    bool done = false;
    for (int i = 0; i < 14 && !done; ++i) {
      if (w == kFunctions[i]) {
        c.tokens.push_back(static_cast<ExpressionToken>(token::kSin + i));
        done = true;
      }
    }
    for (int i = 0; i < 7 && !done; ++i) {
      if (w == kOperators[i]) {
        c.tokens.push_back(static_cast<ExpressionToken>(token::kAdd + i));
        done = true;
      }
    }
    if (done) continue;
    if (w == "x") {
      c.tokens.push_back(token::kConstant);
    } else if (w == "pi") {
      c.tokens.push_back(token::Make(token::kConstant, constant(kExpressionPi)));
    } else if (w == "e") {
      c.tokens.push_back(token::Make(token::kConstant, constant(kExpressionE)));
    } else if (w.rfind("a:", 0) == 0) {
      c.tokens.push_back(token::Make(token::kAngleConstant, constant(std::stod(w.substr(2)))));
    } else if (w.rfind("d:", 0) == 0) {
      c.tokens.push_back(token::Make(token::kDistanceConstant, constant(std::stod(w.substr(2)))));
    } else if (w[0] == 'P') {
      c.tokens.push_back(token::Make(token::kParentValue, std::stoul(w.substr(1))));
    } else if (w[0] == 'F') {
      c.tokens.push_back(token::Make(token::kFunctionCall, std::stoul(w.substr(1))));
    } else {
      size_t used = 0;
      const double v = std::stod(w, &used);
      if (used != w.size()) throw std::invalid_argument("unknown postfix word " + w);
      c.tokens.push_back(token::Make(token::kConstant, constant(v)));
    }
  }
  return c;
}

inline std::string Text(const CompiledExpression& c) { return PostfixText(c, kFormFunctionOfX); }

// Functions by key: an expression with its own parent keys, or none for a
// function defined by data.
class StandInFunctions final : public rewrite::RewriteFunctions {
 public:
  struct Function {
    bool byData = false;
    CompiledExpression compiled;
    std::vector<ParentKey> parents;
  };
  std::map<ParentKey, Function> functions;

  const CompiledExpression* ExpressionOf(ParentKey key) const override {
    const auto it = functions.find(key);
    return it == functions.end() || it->second.byData ? nullptr : &it->second.compiled;
  }
  std::vector<ParentKey> ParentsOf(ParentKey key) const override {
    const auto it = functions.find(key);
    return it == functions.end() ? std::vector<ParentKey>{} : it->second.parents;
  }
};

// Cancels at the given poll (1 the first).
class CancelAt final : public rewrite::RewriteCancellation {
 public:
  explicit CancelAt(int poll) : poll_(poll) {}
  bool Cancelled() override { return ++polls >= poll_; }
  int polls = 0;

 private:
  int poll_;
};

}  // namespace vgp::testing
