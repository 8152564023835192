// Registering measurements and value objects with the kind table, the solvers, the readers and the reuse test.

#include "VGPCore/values/objects/value_kinds.h"
#include "VGPCore/values/objects/construction_swap_undo.h"

#include "VGPCore/construction/graph/object_creation.h"
#include "VGPCore/construction/sketch/kind_table.h"
#include "VGPCore/kinds/loci/parameter_driver.h"
#include "VGPCore/kinds/points/point_solvers.h"
#include "VGPCore/kinds/records/parent_values.h"
#include "VGPCore/kinds/transforms/transform_solver.h"
#include "VGPCore/values/objects/data_function.h"
#include "VGPCore/values/objects/measurement_table.h"
#include "VGPCore/values/objects/parameters.h"
#include "VGPCore/values/objects/sketch_expression_parents.h"
#include "VGPCore/values/objects/value_class_transfer.h"
#include "VGPCore/values/objects/value_colors.h"
#include "VGPCore/values/objects/value_evaluator.h"
#include "VGPCore/values/objects/value_kind_services.h"
#include "VGPCore/values/objects/value_objects.h"
#include "VGPCore/values/records/value_caption_seam.h"

namespace vgp {
namespace {

// Plugs measurements and value objects into the layers below, which reach them only through tables
// and function pointers. Each kind fills one set of operations for creating, destroying and
// copying its objects; the solvers are then registered by identifier, and the readers, colours,
// plot functions and unit routines are handed over as callbacks. Nothing is computed here, but the
// geometric kinds depend on these callbacks to read a value, so registration has to come before
// the first construction is solved.
constexpr int32_t kValueReuseClass = 14;

bool SameValueExpression(const GObj* existing, const void* creationData) {
  const auto* params = static_cast<const ValueObjectParams*>(creationData);
  // Without creation data there is no expression to compare, so the answer is no match.
  return params && ValueObject_ExpressionEquals(existing, *params);
}

}  // namespace

void RegisterValueKinds() {
  KindOperations measurement;
  measurement.instanceSize = sizeof(MeasurementObject);
  measurement.init = &Measurement_Init;
  measurement.destroy = &Measurement_Destroy;
  // Both kinds register the same routine because it touches only the defined flag and the value
  // part, which measurements and value objects have in common.
  measurement.copyValueState = &ValueObject_CopyValueState;
  measurement.clone = &Measurement_Clone;
  measurement.transferClassData = &Measurement_TransferClassData;
  RegisterKindOperations(KindId{kMeasurementKind}, measurement);

  KindOperations value;
  value.instanceSize = sizeof(ValueObject);
  value.init = &ValueObject_Init;
  value.destroy = &ValueObject_Destroy;
  value.copyValueState = &ValueObject_CopyValueState;
  value.clone = &ValueObject_Clone;
  value.transferClassData = &ValueObject_TransferClassData;
  RegisterKindOperations(KindId{kValueKind}, value);

  RegisterSolver(SolverId::ComputeMeasurement, &ComputeMeasurement);
  RegisterSolver(SolverId::ValueObject_Solve, &ValueObject_Solve);
  RegisterSolver(SolverId::ValueObject_FunctionSolve, &ValueObject_FunctionSolve);
  RegisterSolver(SolverId::DataFunction_Solve, &DataFunction_Solve);

  // Constructions that take a value read it here.
  SetParentValueReader(&ReadObjectValueOf);
  // The same reader serves parents and single objects, so a construction sees one number whichever
  // way it asks.
  SetObjectValueReader(&ReadObjectValueOf);
  SetReuseComparison(kValueReuseClass, &SameValueExpression);
  SetValueColorRoutines(&SpectrumColor, &ComputeValueColor);
  SetPlotFunctionSource(&ValueObject_PlotFunction);
  // Reading and writing are installed as a pair, because a driver that moves a parameter must also
  // be able to put its number back.
  SetParameterDriverRoutines({&ReadValueNumber, &WriteValueNumber});
  InstallValueKindServices();
  // Expression edits and re-derived derivatives exchange definitions on undo.
  RegisterConstructionSwapUndo();
  ValueUnitRoutines units;
  units.units = &MeasurementUnits;
  SetValueUnitRoutines(units);
}

}  // namespace vgp
