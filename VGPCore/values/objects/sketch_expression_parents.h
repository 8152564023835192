#pragma once
// The sketch's objects as the expression code sees them: the parent list of a
// value object, answering values, calls and units from the objects' records.

#include <cstddef>
#include <memory>

#include "VGPCore/construction/sketch/gobj.h"
#include "VGPCore/values/expressions/expression_parents.h"
#include "VGPCore/values/expressions/unit_conversion.h"
#include "VGPCore/values/expressions/vector_program.h"
#include "VGPCore/values/records/current_sketch_units.h"

namespace vgp {

class SketchExpressionParents final : public ExpressionParents {
 public:
  SketchExpressionParents(GObj* const* parents, std::size_t count) : parents_(parents), count_(count) {}
  std::size_t Count() const override { return count_; }
  ParentKey Key(std::size_t slot) const override { return parents_[slot]; }
  bool Value(std::size_t slot, double* value) const override;
  bool Call(std::size_t slot, double x, double* result) const override;
  ExpressionUnits Units(std::size_t slot) const override;
  ExpressionUnits CallUnits(std::size_t slot, const ExpressionUnits& argument) const override;
  std::shared_ptr<const VectorProgram> Program(std::size_t slot) const override;

 private:
  GObj* const* parents_;
  std::size_t count_;
};

// The number a measurement or value object shows, in display units; false
// when the object is undefined, of another kind, or its value is not valid.
bool ReadObjectValueOf(const GObj* object, double& value);

// A value object's expression at x (a calculation ignores x).
bool ValueObject_EvaluateAt(const GObj* object, double& out, double x);

}  // namespace vgp
