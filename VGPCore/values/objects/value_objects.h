#pragma once
// The kind operations and solvers of measurements (kind 7) and value objects
// (kind 11): making them from their parameters, what their copies keep, the
// computed value, and the rule by which an equal calculation is reused.

#include <cstddef>
#include <cstdint>

#include "VGPCore/construction/sketch/gobj.h"
#include "VGPCore/values/objects/value_records.h"

namespace vgp {

// Init slots: (object, ValueObjectParams* or null). (null, data) releases what
// the parameters own (the alternate caption, the tokens' storage), as the
// document reader does when it discards a creation image, and answers 1.
int Measurement_Init(GObj* object, void* creationData);
int ValueObject_Init(GObj* object, void* creationData);
// Both free the caption; a value object also its expression.
void Measurement_Destroy(GObj* object);
void ValueObject_Destroy(GObj* object);
// Detached copies for loci and iterations: the value and settings without a
// caption, shown as the value only. A value object without infix tokens (a
// data function) has no copy; a copy shares its source's compiled program.
GObj* Measurement_Clone(GObj* object);
GObj* ValueObject_Clone(GObj* object);
void ValueObject_CopyValueState(GObj* to, const GObj* from);
// A value object without parents (a parameter or a free calculation) made
// from its creation record, without undo and before anything computes it;
// flags receives the creation's result bits.
GObj* CreateFreeValueObject(ValueObjectParams* params, uint16_t* flags);

// The solver of every measurement row and of calculations.
void ComputeMeasurement(GObj* object, GObj* const* parents, size_t count);
// Free value objects: a parameter or free calculation is computed, others
// keep what they are.
void ValueObject_Solve(GObj* object, GObj* const* parents, size_t count);
// Functions and approximate derivatives have no value of their own.
void ValueObject_FunctionSolve(GObj* object, GObj* const* parents, size_t count);

// The genus a calculation takes from its units and whether it is a plain
// number.
void ValueObject_UpdateGenus(GObj* object);
// True when the object is a value object with the class and infix tokens of
// the parameters (after its repeated parents were merged).
bool ValueObject_ExpressionEquals(const GObj* object, const ValueObjectParams& params);

// The default precision of a unit class (a measurement table row).
int32_t GetDefaultPrecision(int32_t unitClass);

}  // namespace vgp
