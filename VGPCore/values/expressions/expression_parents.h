#pragma once
// What expression code asks of the objects an expression refers to. The compiler,
// the evaluators and unit inference never see an object record: they see slots of the
// expression's parent list through this interface, which the owner of the expression
// implements over its own records.

#include <cstddef>
#include <memory>

#include "VGPCore/values/expressions/expression_records.h"

namespace vgp {

class VectorProgram;

// The identity of a parent object (in the sketch, the address of its record). Only
// compared: two slots holding the same object answer the same key.
using ParentKey = const void*;

class ExpressionParents {
 public:
  virtual ~ExpressionParents() = default;

  // Number of slots in the parent list.
  virtual std::size_t Count() const = 0;
  virtual ParentKey Key(std::size_t slot) const = 0;

  // The value of a measurement, calculation or parameter; false when it is not valid.
  virtual bool Value(std::size_t /*slot*/, double* /*value*/) const { return false; }

  // The parent called as a function at x: a value object's expression (or sample
  // table) at x, x itself for any other kind; false when the called function fails.
  virtual bool Call(std::size_t /*slot*/, double /*x*/, double* /*result*/) const { return false; }

  // The called function's shared vector program, or none when it has none.
  virtual std::shared_ptr<const VectorProgram> Program(std::size_t /*slot*/) const { return nullptr; }

  // The units of a parent value.
  virtual ExpressionUnits Units(std::size_t /*slot*/) const { return {}; }

  // The units of the called function for an argument of the given units. A function
  // defined by an expression infers and keeps its own units for that argument.
  virtual ExpressionUnits CallUnits(std::size_t /*slot*/, const ExpressionUnits& /*argument*/) const { return {}; }
};

}  // namespace vgp
