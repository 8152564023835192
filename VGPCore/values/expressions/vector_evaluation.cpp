// Running a vector program: every token works on a whole batch, so the dispatch is
// paid once per 256 values and the loops are plain array arithmetic.

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <new>
#include <type_traits>

#include "VGPCore/values/expressions/expression_math.h"
#include "VGPCore/values/expressions/vector_program.h"

namespace vgp {

namespace {

// A single value of a small program needs no heap.
constexpr std::size_t kLocalWork = 50;

// Covers the whole run and not just one batch, so results already written by earlier batches are
// overwritten too.
void MarkAllInvalid(std::size_t n, double* results, int* validity) {
  std::fill(results, results + n, std::nan(""));
  std::fill(validity, validity + n, 0);
}

// The two operands must not overlap, as __restrict promises. Callers pass two different stack
// slots, which lie a full stride apart while m is at most the stride.
template <typename Op>
inline void Binary(double* __restrict a, const double* __restrict b, std::size_t m, Op op) {
  for (std::size_t i = 0; i < m; ++i) a[i] = op(a[i], b[i]);
}

template <typename Op>
inline void BinaryWithConstant(double* __restrict a, double b, std::size_t m, Op op) {
  for (std::size_t i = 0; i < m; ++i) a[i] = op(a[i], b);
}

// Applies a binary operator to the slot `a` and a right operand that is either a
// slot or one constant for the whole batch.
template <typename Right>
inline void ApplyBinary(ExpressionToken t, double* a, Right b, std::size_t m) {
  // The type of the right operand selects the loop at compile time: a double is one number for all
  // values, a pointer is a slot read value by value.
  auto run = [&](auto op) {
    if constexpr (std::is_same_v<Right, double>) {
      BinaryWithConstant(a, b, m, op);
    } else {
      Binary(a, b, m, op);
    }
  };
  switch (t) {
    case token::kAdd:
      run([](double x, double y) { return x + y; });
      break;
    case token::kSubtract:
      run([](double x, double y) { return x - y; });
      break;
    case token::kMultiply:
      run([](double x, double y) { return x * y; });
      break;
    case token::kDivide:
      run([](double x, double y) { return x / y; });
      break;
    // Whatever is not one of the four operators above is taken as a power, so callers must pass
    // binary operators only. The constant exponents 2 and 3 become plain multiplications, which
    // spares a power call per value.
    default:
      if constexpr (std::is_same_v<Right, double>) {
        if (b == 2.0) {
          BinaryWithConstant(a, b, m, [](double x, double) { return x * x; });
          break;
        }
        if (b == 3.0) {
          BinaryWithConstant(a, b, m, [](double x, double) { return x * x * x; });
          break;
        }
      }
      run([](double x, double y) { return PowerOrNaN(x, y); });
      break;
  }
}

template <typename Op>
inline void Unary(double* __restrict a, std::size_t m, Op op) {
  for (std::size_t i = 0; i < m; ++i) a[i] = op(a[i]);
}

struct Batch {
  std::size_t first;   // index of the batch's first value among all n
  std::size_t count;   // values in this batch
  std::size_t n;       // values in the whole run
  // Stays at the full batch size when the last batch is shorter: with n = 600 the counts are 256,
  // 256 and 88, and the stride is 256 throughout.
  std::size_t stride;  // doubles between two stack slots
  const double* values;
  bool progression;
};

// Runs the tokens over one batch; the result is left in the top slot. False when the
// program holds a token that has no meaning here.
bool RunBatch(const VectorProgram& program, const Batch& batch, double* work, double* scratchResults,
              int* scratchValidity, double** top) {
  const std::size_t m = batch.count;
  const std::size_t depth = static_cast<std::size_t>(program.WorkDepth());
  const int variables = program.VariableCount();
  const std::vector<double>& constants = program.Constants();
  std::size_t sp = 0;
  auto slot = [&](std::size_t s) { return work + s * batch.stride; };
  // A constant is pushed lazily: an operator right behind it takes it as one number
  // for the whole batch, which spares filling and reading a slot.
  bool deferred = false;
  // While a constant is deferred, sp already counts its slot, but the slot's memory has not been
  // written yet. Nothing may read slot sp - 1 before materialize() has run.
  double deferredValue = 0.0;
  auto materialize = [&]() {
    if (deferred) {
      std::fill(slot(sp - 1), slot(sp - 1) + m, deferredValue);
      deferred = false;
    }
  };

  for (ExpressionToken t : program.Tokens()) {
    std::uint16_t k = token::OperandOf(t);
    // The deferred constant is the right operand, and popping it needs no slot access. For the
    // tokens x, 2, * the stack pointer goes 1, 2, 1 and slot 0 is multiplied by 2.0 in place.
    if (token::IsBinaryOperator(t) && deferred) {
      if (sp < 2) return false;
      --sp;
      deferred = false;
      ApplyBinary(t, slot(sp - 1), deferredValue, m);
      continue;
    }
    // Any other token may read the top slot or push above it, so a waiting constant has to be
    // written out first. Of two constants in a row, the first is filled here and the second is
    // deferred.
    materialize();
    switch (token::ClassOf(t)) {
      case token::kConstant: {
        if (sp >= depth) return false;
        // Variables and constants share one index range, variables first: with one variable, index
        // 0 is the variable and index 3 is constants[2].
        if (k >= variables) {
          std::size_t c = k - static_cast<std::size_t>(variables);
          if (c >= constants.size()) return false;
          deferred = true;
          deferredValue = constants[c];
          ++sp;
          break;
        }
        double* d = slot(sp++);
        // Starting each batch from a product keeps the rounding errors of the repeated addition
        // from building up beyond one batch. With start 0 and step 0.5, the batch at index 256
        // begins at 128. The step entry is read even when the run has a single value, so it must
        // be present.
        if (batch.progression) {
          double step = batch.values[k + static_cast<std::size_t>(variables)];
          double x = batch.values[k] + step * static_cast<double>(batch.first);
          d[0] = x;
          for (std::size_t i = 1; i < m; ++i) {
            x += step;
            d[i] = x;
          }
        } else {
          const double* source = batch.values + batch.n * k + batch.first;
          std::copy(source, source + m, d);
        }
        break;
      }
      // Temporary k is the definition left in slot k, counted from the bottom of the stack. It is
      // copied to the top because operators overwrite their left operand in place, which would
      // spoil the definition for later uses.
      case token::kTemporary: {
        if (sp >= depth || k >= sp) return false;
        std::copy(slot(k), slot(k) + m, slot(sp));
        ++sp;
        break;
      }
      case token::kOperatorClass: {
        if (t == token::kNegate) {
          if (sp < 1) return false;
          Unary(slot(sp - 1), m, [](double x) { return -x; });
          break;
        }
        if (!token::IsBinaryOperator(t) || sp < 2) return false;
        // Popping only lowers the pointer; the right operand's values are still intact in slot sp
        // while the result goes into the slot below.
        --sp;
        ApplyBinary(t, slot(sp - 1), static_cast<const double*>(slot(sp)), m);
        break;
      }
      case token::kFunctionClass: {
        if (sp < 1) return false;
        double* a = slot(sp - 1);
        switch (t) {
          // The argument is already in radians: the builder puts the factor for the sketch's angle
          // unit into the program as a multiplication of its own. The same holds for the results
          // of the inverse functions.
          case token::kSin:
            Unary(a, m, [](double x) { return std::sin(x); });
            break;
          case token::kCos:
            Unary(a, m, [](double x) { return std::cos(x); });
            break;
          case token::kTan:
            Unary(a, m, [](double x) { return std::tan(x); });
            break;
          case token::kArcsin:
            Unary(a, m, [](double x) { return std::asin(x); });
            break;
          case token::kArccos:
            Unary(a, m, [](double x) { return std::acos(x); });
            break;
          case token::kArctan:
            Unary(a, m, [](double x) { return std::atan(x); });
            break;
          case token::kAbs:
            Unary(a, m, [](double x) { return std::fabs(x); });
            break;
          case token::kSqrt:
            Unary(a, m, [](double x) { return std::sqrt(x); });
            break;
          case token::kLn:
            Unary(a, m, [](double x) { return std::log(x); });
            break;
          case token::kLog:
            Unary(a, m, [](double x) { return std::log10(x); });
            break;
          case token::kSgn:
            Unary(a, m, SignVector);
            break;
          case token::kRound:  // its + 0.5 is a token of its own here
            // With the 0.5 already added, halves go up: 2.5 arrives as 3.0 and gives 3, while -2.5
            // arrives as -2.0 and gives -2.
            Unary(a, m, [](double x) { return std::floor(x); });
            break;
          case token::kTrunc:
            Unary(a, m, TruncateTowardZero);
            break;
          default:
            return false;
        }
        break;
      }
      case token::kFunctionCall: {
        // The called program runs over this batch as a run of its own, with m values. Its results
        // go to the scratch arrays first, so the argument slot can be its input and is overwritten
        // only afterwards.
        if (k >= program.SubPrograms().size()) return false;
        const VectorProgram& called = *program.SubPrograms()[k];
        double* argument;
        // A function without a variable takes nothing from the stack, so its result needs a new
        // slot; otherwise the result replaces the argument in the top slot.
        if (called.VariableCount() == 0) {
          if (sp >= depth) return false;
          argument = slot(sp++);
          EvaluateOverArray(called, m, nullptr, false, scratchResults, scratchValidity);
        } else {
          if (sp < 1) return false;
          argument = slot(sp - 1);
          EvaluateOverArray(called, m, argument, false, scratchResults, scratchValidity);
        }
        // Slots have no validity flags, so an invalid result is handed on as not a number, which
        // the caller's final check turns back into a flag.
        for (std::size_t i = 0; i < m; ++i) argument[i] = scratchValidity[i] ? scratchResults[i] : std::nan("");
        break;
      }
      default:
        return false;
    }
  }
  // A program that ends in a constant, such as a single number, still has its value waiting here.
  // More than one slot may be in use at the end, since definitions of temporaries stay below the
  // result.
  materialize();
  if (sp < 1) return false;
  *top = slot(sp - 1);
  return true;
}

}  // namespace

void EvaluateOverArray(const VectorProgram& program, std::size_t n, const double* values, bool progression,
                       double* results, int* validity) {
  if (n == 0) return;
  // This test comes before the one for empty tokens, because a table's program has no tokens and
  // would otherwise count as invalid. It has exactly one variable, so values[1] is the step of a
  // progression.
  if (const std::shared_ptr<const SampledFunction>& table = program.DataFunction()) {
    double x = values[0];
    for (std::size_t i = 0; i < n; ++i) {
      if (progression && i > 0) x += values[1];
      double y = 0.0;
      bool ok = table->Lookup(progression ? x : values[i], &y);
      results[i] = ok ? y : std::nan("");
      validity[i] = ok ? 1 : 0;
    }
    return;
  }
  if (!program.Defined() || program.Tokens().empty()) {
    MarkAllInvalid(n, results, validity);
    return;
  }

  const std::size_t batchSize = std::min<std::size_t>(n, kVectorBatch);
  const std::size_t depth = static_cast<std::size_t>(program.WorkDepth());
  std::array<double, kLocalWork> local;
  std::unique_ptr<double[]> heap;
  double* work = local.data();
  // Only a single value with a depth of at most 50 fits the local array. Other runs allocate one
  // batch for each slot, for example 256 * 3 doubles for 600 values at depth 3. A failed
  // allocation gives invalid results instead of an exception.
  if (n != 1 || depth > kLocalWork) {
    heap.reset(new (std::nothrow) double[batchSize * depth]);
    if (!heap) {
      MarkAllInvalid(n, results, validity);
      return;
    }
    work = heap.get();
  }

  for (std::size_t first = 0; first < n; first += batchSize) {
    Batch batch{first, std::min(batchSize, n - first), n, batchSize, values, progression};
    double* top = nullptr;
    // The batch's own part of the output arrays serves as scratch space for function calls. That
    // is harmless because the final values are written over it below, once the batch has finished.
    if (!RunBatch(program, batch, work, results + first, validity + first, &top)) {
      MarkAllInvalid(n, results, validity);
      return;
    }
    for (std::size_t i = 0; i < batch.count; ++i) {
      double v = top[i];
      results[first + i] = v;
      validity[first + i] = std::isnan(v) ? 0 : 1;
    }
  }
}

}  // namespace vgp
