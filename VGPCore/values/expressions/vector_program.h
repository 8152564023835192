#pragma once
// An expression rebuilt for evaluation over many values of its variable at once:
// parent values frozen into constants, constant parts folded, unit conversions made
// explicit, called functions shared as sub-programs and repeated subexpressions
// computed once. Plots, function loci and sound run it in batches of 256 values.
//
// A program never changes once built and is held through shared_ptr<const>, so the
// worker threads of a plot may run one program at once and drop their references on
// any thread.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "VGPCore/values/expressions/expression_parents.h"
#include "VGPCore/values/expressions/expression_records.h"
#include "VGPCore/values/expressions/unit_conversion.h"

namespace vgp {

// A function defined by a table of samples rather than an expression.
class SampledFunction {
 public:
  virtual ~SampledFunction() = default;
  // The function at x; false where the table gives no value. Called from worker
  // threads, so it must only read.
  virtual bool Lookup(double x, double* y) const = 0;
};

inline constexpr int kVectorBatch = 256;

class VectorProgram {
 public:
  // False when a parent value was invalid, a called function had no program, or a
  // folded constant gave no number: such a program yields only invalid results.
  bool Defined() const { return defined_; }
  int VariableCount() const { return variableCount_; }
  // Stack slots the program needs, temporaries included.
  int WorkDepth() const { return workDepth_; }
  const std::vector<ExpressionToken>& Tokens() const { return tokens_; }
  const std::vector<double>& Constants() const { return constants_; }
  const std::vector<std::shared_ptr<const VectorProgram>>& SubPrograms() const { return subPrograms_; }
  const std::shared_ptr<const SampledFunction>& DataFunction() const { return dataFunction_; }
  // Number of subexpressions hoisted into temporaries.
  int TemporaryCount() const { return temporaryCount_; }

 private:
  friend class VectorProgramBuilder;
  friend std::shared_ptr<const VectorProgram> MakeDataFunctionProgram(std::shared_ptr<const SampledFunction> table);

  bool defined_ = true;
  int variableCount_ = 0;
  int workDepth_ = 0;
  int temporaryCount_ = 0;
  std::vector<ExpressionToken> tokens_;
  std::vector<double> constants_;
  std::vector<std::shared_ptr<const VectorProgram>> subPrograms_;
  std::shared_ptr<const SampledFunction> dataFunction_;
};

enum class VectorBuildStatus {
  kBuilt,  // defined, or undefined for a reason the program records
  kOutOfMemory,
  kTooLarge,   // more constants, temporaries or called functions than a token can index
  kMalformed,  // a token the vector evaluator has no meaning for, or an unbalanced program
};

struct VectorBuild {
  VectorBuildStatus status = VectorBuildStatus::kBuilt;
  std::shared_ptr<const VectorProgram> program;  // null unless built
  bool undefined = false;                        // built, but not Defined()
};

// Builds the program of a compiled expression of the given form. Parent values and
// called functions' programs are read through `parents` once, now; `units` are the
// sketch's angle and distance units at this moment.
VectorBuild BuildVectorProgram(std::uint32_t kind, const CompiledExpression& compiled, const ExpressionParents& parents,
                               const SketchUnits& units);

// The program of a function defined by a sample table: one variable, no tokens.
std::shared_ptr<const VectorProgram> MakeDataFunctionProgram(std::shared_ptr<const SampledFunction> table);

// Runs the program over n values. With `progression`, `values` holds for each
// variable k a start (entry k) and a step (entry k + variable count): each batch of
// 256 starts at start + step * (its first index) and adds the step once per further
// value; without it, value i of variable k is entry n * k + i. Writes n results and n validity flags (1 for a number,
// infinities included). Only reads the program, so any number of threads may run it at once.
void EvaluateOverArray(const VectorProgram& program, std::size_t n, const double* values, bool progression,
                       double* results, int* validity);

}  // namespace vgp
