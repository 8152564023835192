// Feeds arbitrary token lists to the expression compiler and to everything that
// runs what it makes: the syntax check, implied multiplications, the compiler,
// unit inference, the scalar evaluator and the vector programs. What must hold:
// the syntax check and the compiler agree, a failed compile leaves the infix
// form as it was, a compiled expression names only constants and parents it
// has, and its postfix form never needs more stack than the evaluators hold.
//
// Input: a form byte, a parent byte (slot count, repeated keys), then tokens.
// A token byte below 0xF0 picks a token of the calculator's vocabulary; 0xF0 and
// above take the next two bytes as a raw 16-bit token, so that any token can
// reach the compiler.

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "VGPCore/values/expressions/expression_compiler.h"
#include "VGPCore/values/expressions/expression_evaluator.h"
#include "VGPCore/values/expressions/expression_units.h"
#include "VGPCore/values/expressions/implicit_multiplication.h"
#include "VGPCore/values/expressions/vector_program.h"
#include "fuzz_support.h"

using namespace vgp;
using vgp::fuzz::Require;

namespace {

// Parents whose values, calls and units follow from their slot; slots beyond
// the distinct count repeat earlier keys, as a list naming one object twice.
class SlotParents : public ExpressionParents {
 public:
  SlotParents(size_t count, size_t distinct) : count_(count), distinct_(distinct == 0 ? 1 : distinct) {}
  size_t Count() const override { return count_; }
  ParentKey Key(size_t slot) const override { return &keys_[slot % distinct_ % keys_.size()]; }
  bool Value(size_t slot, double* value) const override {
    if (slot % 5 == 4) return false;
    *value = static_cast<double>(slot) * 1.5 - 2;
    return true;
  }
  bool Call(size_t slot, double x, double* result) const override {
    if (slot % 3 == 2) return false;
    *result = x * static_cast<double>(slot + 1);
    return true;
  }
  ExpressionUnits Units(size_t slot) const override {
    return {static_cast<int32_t>(slot % 3), static_cast<int32_t>(slot % 2), slot == 7 ? 1 : 0};
  }
  ExpressionUnits CallUnits(size_t slot, const ExpressionUnits& argument) const override {
    return slot % 2 ? argument : ExpressionUnits{};
  }

 private:
  size_t count_;
  size_t distinct_;
  std::array<char, 16> keys_{};
};

// The tokens a calculator places, so that most inputs come near a real expression.
constexpr ExpressionToken kVocabulary[] = {
    0,      1,      2,      3,      4,      5,      6,      7,      8,      9,      10,     11,     12,
    13,     14,     15,     0x100,  0x101,  0x102,  0x200,  0x201,  0x202,  0x1000, 0x1001, 0x1002, 0x1003,
    0x1004, 0x1005, 0x2000, 0x2001, 0x2002, 0x2003, 0x2004, 0x2005, 0x2006, 0x2007, 0x2008, 0x2009, 0x200A,
    0x200B, 0x200C, 0x6000, 0x6001, 0x6002, 0x6003, 0x6007, 0x7000, 0x7001, 0x7002, 0x7005,
};
constexpr size_t kVocabularySize = sizeof kVocabulary / sizeof kVocabulary[0];

std::vector<ExpressionToken> ReadTokens(const uint8_t* data, size_t size) {
  std::vector<ExpressionToken> tokens;
  tokens.reserve(size);
  for (size_t i = 0; i < size; ++i) {
    if (data[i] < 0xF0) {
      tokens.push_back(kVocabulary[data[i] % kVocabularySize]);
    } else if (i + 2 < size) {
      tokens.push_back(static_cast<ExpressionToken>(data[i + 1] | (data[i + 2] << 8)));
      i += 2;
    }
  }
  return tokens;
}

// Every index a postfix token carries is one the expression has.
void RequireIndexesInRange(const CompiledExpression& compiled, size_t parentCount) {
  for (ExpressionToken t : compiled.tokens) {
    const ExpressionToken tokenClass = token::ClassOf(t);
    const size_t operand = token::OperandOf(t);
    if (tokenClass == token::kConstant || tokenClass == token::kAngleConstant ||
        tokenClass == token::kDistanceConstant) {
      Require(operand < compiled.constants.size());
    } else if (tokenClass == token::kParentValue || tokenClass == token::kFunctionCall) {
      Require(operand < parentCount);
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  InfixExpression infix;
  infix.kind = data[0] % 6;  // 5 is no form at all
  const size_t parentCount = data[1] & 0x0F;
  SlotParents parents(parentCount, (data[1] >> 4) & 0x0F);
  infix.tokens = ReadTokens(data + 2, size - 2);

  const CompileOutcome syntax = CheckExpressionSyntax(infix);
  Require(syntax.errorPosition <= infix.tokens.size());

  const size_t implied = (data[0] & 0x40) ? InsertImplicitMultiplication(infix) : 0;
  const InfixExpression before = infix;

  CompileRequest request;
  request.parents = parentCount ? &parents : nullptr;
  if (data[0] & 0x80) request.owner = &parents;
  request.units.angleUnit = (data[0] >> 3) % 3;
  CompiledExpression compiled;
  CompiledParents newParents;
  const CompileOutcome outcome = CompileExpression(infix, request, compiled, newParents);
  Require(outcome.errorPosition <= before.tokens.size());
  if (outcome.result != kCompileOk) {
    Require(infix.tokens == before.tokens && infix.kind == before.kind);
    Require(compiled.tokens.empty());
    return 0;
  }
  Require(infix.tokens.size() == before.tokens.size());
  if (implied == 0) Require(syntax.result == kCompileOk);
  for (int32_t source : newParents.sources) {
    Require(source == kOwnerParentSource || (source >= 0 && static_cast<size_t>(source) < parentCount));
  }
  RequireIndexesInRange(compiled, newParents.sources.size());

  // The renumbered list, as the owner builds it from the sources.
  SlotParents compiledParents(newParents.sources.size(), newParents.sources.size());
  const ExpressionUnits variable{1, 0, 0};
  InferExpressionUnits(compiled, compiledParents, FormHasVariable(infix.kind) ? &variable : nullptr);

  const double argument = 0.75;
  double value = 0;
  EvaluateExpression(compiled, compiledParents, FormHasVariable(infix.kind) ? &argument : nullptr, request.units,
                     &value);

  const VectorBuild build = BuildVectorProgram(infix.kind, compiled, compiledParents, request.units);
  if (build.status == VectorBuildStatus::kBuilt) {
    Require(build.program != nullptr);
    const VectorProgram& program = *build.program;
    const size_t variables = static_cast<size_t>(program.VariableCount());
    constexpr size_t kCount = 7;
    std::vector<double> values(variables * 2 + 1, 0.5);
    std::array<double, kCount> results{};
    std::array<int, kCount> validity{};
    EvaluateOverArray(program, kCount, values.data(), true, results.data(), validity.data());
    for (int valid : validity) Require(valid == 0 || valid == 1);
  }
  return 0;
}
