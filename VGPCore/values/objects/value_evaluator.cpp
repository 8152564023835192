// A value object's vector program, cached on the object per update stamp.

#include "VGPCore/values/objects/value_evaluator.h"

#include <new>

#include "VGPCore/construction/sketch/construction_order.h"
#include "VGPCore/values/expressions/unit_conversion.h"
#include "VGPCore/values/expressions/vector_program_cache.h"
#include "VGPCore/values/objects/data_function.h"
#include "VGPCore/values/objects/sketch_expression_parents.h"
#include "VGPCore/values/objects/value_records.h"
#include "VGPCore/values/records/current_sketch_units.h"

namespace vgp {
namespace {

// Both counters only rise, so their sum changes whenever either does: a
// recompute (parent values frozen into the program) or a new expression.
uint32_t UpdateStamp(const GObj* object, const ValueObject& value) {
  return static_cast<uint32_t>(object->recomputeCount) + value.cacheStamp;
}

}  // namespace

std::shared_ptr<const VectorProgram> ValueObject_GetEvaluator(GObj* object, VectorBuildStatus* status) {
  if (status) *status = VectorBuildStatus::kBuilt;
  ValueObject* value = object ? ValueObjectOf(object) : nullptr;
  if (!value || (!value->compiled && !value->samples)) return nullptr;
  if (!value->evaluator) {
    value->evaluator = new (std::nothrow) VectorProgramCache;
    if (!value->evaluator) {
      if (status) *status = VectorBuildStatus::kOutOfMemory;
      return nullptr;
    }
  }
  const VectorBuild& build = value->evaluator->Get(UpdateStamp(object, *value), [&] {
    if (!value->compiled) {
      // A data function: its table, as it is now.
      VectorBuild table;
      table.program = DataFunction_BuildProgram(object);
      table.undefined = table.program == nullptr;
      return table;
    }
    size_t count = 0;
    GObj* const* parents = ParentsOf(object, &count);
    const SketchExpressionParents adaptor(parents, count);
    return BuildVectorProgram(value->expressionClass, *value->compiled, adaptor, CurrentSketchUnits());
  });
  value->cacheError = static_cast<int32_t>(build.status);
  if (status) *status = build.status;
  return build.program;
}

bool ValueObject_PlotFunction(GObj* object, PlotFunction& out) {
  const ValueObject* value = object ? ValueObjectOf(object) : nullptr;
  if (!value || (!value->compiled && !value->samples) || !FormHasVariable(value->expressionClass)) return false;
  out.program = ValueObject_GetEvaluator(object, nullptr);
  out.form = static_cast<int32_t>(value->expressionClass);
  out.angleUnitsPerRadian = RadiansToAngleUnits(1.0, true, CurrentSketchUnits().angleUnit);
  return out.program != nullptr;
}

}  // namespace vgp
