#pragma once
// Test fixtures for expression code: infix tokens written as words, postfix shown as
// words, and a parent list of stand-in value objects.

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "VGPCore/values/expressions/expression_compiler.h"
#include "VGPCore/values/expressions/expression_evaluator.h"
#include "VGPCore/values/expressions/expression_parents.h"
#include "VGPCore/values/expressions/expression_units.h"
#include "VGPCore/values/expressions/vector_program.h"
#include "VGPCore/values/expressions/vector_program_cache.h"

namespace vgp::testing {

// Infix tokens from words separated by spaces. A word of digits and points gives one
// token per character; "x" the variable, "pi", "e", "(", ")", "+", "-", "*", "/",
// "^", "neg" (0x1005), function names ("sin" opens its bracket), units "rad", "deg",
// "ddeg", "px", "cm", "in", "P<i>" parent value i, "F<i>" call of parent function i,
// and "#<hex>" any raw token.
inline std::vector<ExpressionToken> Tokens(const std::string& text) {
  static const char* const kFunctions[] = {"sin",  "cos", "tan", "Arcsin", "Arccos", "Arctan", "abs",
                                           "sqrt", "ln",  "log", "sgn",    "round",  "trunc"};
  std::vector<ExpressionToken> tokens;
  std::istringstream words(text);
  std::string w;
  while (words >> w) {
    if (w.find_first_not_of("0123456789.") == std::string::npos) {
      for (char c : w) tokens.push_back(c == '.' ? token::kPoint : static_cast<ExpressionToken>(c - '0'));
      continue;
    }
    if (w == "x") {
      tokens.push_back(token::kVariable);
      continue;
    }
    if (w == "pi") {
      tokens.push_back(token::kPi);
      continue;
    }
    if (w == "e") {
      tokens.push_back(token::kE);
      continue;
    }
    if (w == "(") {
      tokens.push_back(token::kOpenBracket);
      continue;
    }
    if (w == ")") {
      tokens.push_back(token::kCloseBracket);
      continue;
    }
    if (w == "+") {
      tokens.push_back(token::kAdd);
      continue;
    }
    if (w == "-") {
      tokens.push_back(token::kSubtract);
      continue;
    }
    if (w == "*") {
      tokens.push_back(token::kMultiply);
      continue;
    }
    if (w == "/") {
      tokens.push_back(token::kDivide);
      continue;
    }
    if (w == "^") {
      tokens.push_back(token::kPower);
      continue;
    }
    if (w == "neg") {
      tokens.push_back(token::kNegate);
      continue;
    }
    if (w == "rad") {
      tokens.push_back(token::kAngleUnit + 0);
      continue;
    }
    if (w == "deg") {
      tokens.push_back(token::kAngleUnit + 1);
      continue;
    }
    if (w == "ddeg") {
      tokens.push_back(token::kAngleUnit + 2);
      continue;
    }
    if (w == "px") {
      tokens.push_back(token::kDistanceUnit + 0);
      continue;
    }
    if (w == "cm") {
      tokens.push_back(token::kDistanceUnit + 1);
      continue;
    }
    if (w == "in") {
      tokens.push_back(token::kDistanceUnit + 2);
      continue;
    }
    if (w[0] == 'P') {
      tokens.push_back(token::Make(token::kParentValue, std::stoul(w.substr(1))));
      continue;
    }
    if (w[0] == 'F') {
      tokens.push_back(token::Make(token::kFunctionCall, std::stoul(w.substr(1))));
      continue;
    }
    if (w[0] == '#') {
      tokens.push_back(static_cast<ExpressionToken>(std::stoul(w.substr(1), nullptr, 16)));
      continue;
    }
    bool found = false;
    for (int f = 0; f < token::kFunctionCount; ++f) {
      if (w == kFunctions[f]) {
        tokens.push_back(static_cast<ExpressionToken>(token::kSin + f));
        found = true;
      }
    }
    if (!found) throw std::invalid_argument("unknown token word " + w);
  }
  return tokens;
}

inline InfixExpression Infix(const std::string& text, std::uint32_t kind = kFormCalculation) {
  return InfixExpression{kind, Tokens(text)};
}

inline std::string NumberText(double v) {
  char buffer[40];
  std::snprintf(buffer, sizeof buffer, "%.15g", v);
  return buffer;
}

// Postfix as words: pool constants by value ("x" for the reserved variable slot of a
// function), "a:" angle and "d:" distance constants, "()" the bracket marker.
inline std::string PostfixText(const CompiledExpression& c, std::uint32_t kind = kFormCalculation) {
  static const char* const kFunctions[] = {"sin",  "cos", "tan", "Arcsin", "Arccos", "Arctan", "abs",
                                           "sqrt", "ln",  "log", "sgn",    "round",  "trunc",  "d/dx"};
  static const char* const kOperators[] = {"+", "-", "*", "/", "^", "neg", "()"};
  std::string out;
  for (ExpressionToken t : c.tokens) {
    if (!out.empty()) out += ' ';
    std::uint16_t k = token::OperandOf(t);
    auto constant = [&](std::uint16_t index) {
      return index < c.constants.size() ? NumberText(c.constants[index]) : "?";
    };
    switch (token::ClassOf(t)) {
      case token::kConstant:
        out += FormHasVariable(kind) && k == 0 ? "x" : constant(k);
        break;
      case token::kAngleConstant:
        out += "a:" + constant(k);
        break;
      case token::kDistanceConstant:
        out += "d:" + constant(k);
        break;
      case token::kParentValue:
        out += "P" + std::to_string(k);
        break;
      case token::kFunctionCall:
        out += "F" + std::to_string(k);
        break;
      case token::kOperatorClass:
        out += k <= 6 ? kOperators[k] : "op?";
        break;
      case token::kFunctionClass:
        out += k <= 13 ? kFunctions[k] : "fn?";
        break;
      default:
        out += "??";
    }
  }
  return out;
}

class FakeParents;

// A stand-in value object that is a function: an expression with its own parent
// list, or a sample table.
struct FakeFunction {
  std::uint32_t kind = kFormFunctionOfX;
  CompiledExpression compiled;
  std::shared_ptr<FakeParents> parents;
  std::shared_ptr<const SampledFunction> table;
  std::uint32_t updateStamp = 1;
  VectorProgramCache cache;
  mutable int scalarCalls = 0;
};

// One slot of a parent list: a value (measurement, calculation or parameter) or a
// function. `object` names the object in the slot; two slots with the same object are
// the same parent.
struct FakeSlot {
  int object = 0;
  bool valid = true;
  double value = 0.0;
  ExpressionUnits units;
  std::shared_ptr<FakeFunction> function;
  bool valueObject = true;  // false: some other kind, which a call passes x through
};

inline const void* ObjectKey(int object) {
  static char objects[16384];
  return &objects[object];
}

class FakeParents final : public ExpressionParents {
 public:
  std::vector<FakeSlot> slots;
  SketchUnits units;

  FakeSlot& AddValue(double value, ExpressionUnits u = {}) {
    FakeSlot s;
    s.object = NextObject();
    s.value = value;
    s.units = u;
    slots.push_back(s);
    return slots.back();
  }
  FakeSlot& AddFunction(std::shared_ptr<FakeFunction> f) {
    FakeSlot s;
    s.object = NextObject();
    s.function = std::move(f);
    slots.push_back(s);
    return slots.back();
  }

  std::size_t Count() const override { return slots.size(); }
  ParentKey Key(std::size_t slot) const override { return ObjectKey(slots[slot].object); }
  bool Value(std::size_t slot, double* value) const override {
    if (!slots[slot].valid) return false;
    *value = slots[slot].value;
    return true;
  }
  bool Call(std::size_t slot, double x, double* result) const override {
    const FakeSlot& s = slots[slot];
    if (!s.valueObject) {
      *result = x;
      return true;
    }
    if (!s.function) return false;
    ++s.function->scalarCalls;
    if (s.function->table) return s.function->table->Lookup(x, result);
    return EvaluateExpression(s.function->compiled, *s.function->parents, &x, units, result);
  }
  std::shared_ptr<const VectorProgram> Program(std::size_t slot) const override {
    const FakeSlot& s = slots[slot];
    if (!s.function) return nullptr;
    FakeFunction& f = *s.function;
    if (f.table) return MakeDataFunctionProgram(f.table);
    const SketchUnits& u = units;
    return f.cache.Get(f.updateStamp, [&f, &u] { return BuildVectorProgram(f.kind, f.compiled, *f.parents, u); })
        .program;
  }
  ExpressionUnits Units(std::size_t slot) const override { return slots[slot].units; }
  ExpressionUnits CallUnits(std::size_t slot, const ExpressionUnits& argument) const override {
    const FakeSlot& s = slots[slot];
    if (!s.function) return argument;
    if (s.function->table) return {};
    return InferExpressionUnits(s.function->compiled, *s.function->parents, &argument);
  }

 private:
  static int NextObject() {
    static int next = 1;
    return next++ % 8000 + 1;
  }
};

// A function of x compiled over its own parent list.
inline std::shared_ptr<FakeFunction> MakeFunction(const std::string& text,
                                                  std::shared_ptr<FakeParents> parents = nullptr,
                                                  std::uint32_t kind = kFormFunctionOfX) {
  auto f = std::make_shared<FakeFunction>();
  f->kind = kind;
  f->parents = parents ? std::move(parents) : std::make_shared<FakeParents>();
  InfixExpression infix = Infix(text, kind);
  CompileRequest request;
  request.parents = f->parents.get();
  CompiledParents newParents;
  CompileOutcome outcome = CompileExpression(infix, request, f->compiled, newParents);
  if (outcome.result != kCompileOk) throw std::runtime_error("fixture function does not compile: " + text);
  // Keep the parent list in the order the compiled tokens now use.
  auto reordered = std::make_shared<FakeParents>();
  reordered->units = f->parents->units;
  for (std::int32_t source : newParents.sources)
    reordered->slots.push_back(f->parents->slots[static_cast<std::size_t>(source)]);
  f->parents = reordered;
  return f;
}

// Compiles a calculation or function whose parents are given, for tests that do not
// look at renumbering: the parents are used in slot order.
struct Compiled {
  CompileOutcome outcome;
  CompiledExpression compiled;
  CompiledParents newParents;
  InfixExpression infix;
};

inline Compiled Compile(const std::string& text, std::uint32_t kind = kFormCalculation,
                        const ExpressionParents* parents = nullptr, SketchUnits units = {}) {
  Compiled c;
  c.infix = Infix(text, kind);
  CompileRequest request;
  request.parents = parents;
  request.units = units;
  c.outcome = CompileExpression(c.infix, request, c.compiled, c.newParents);
  return c;
}

}  // namespace vgp::testing
