#pragma once
// The measurement table: for each measured quantity its units, the code that
// names it, and the formula that computes it from the parents.

#include <cstddef>
#include <cstdint>

#include "VGPCore/construction/sketch/gobj.h"
#include "VGPCore/values/expressions/expression_records.h"
#include "VGPCore/values/expressions/unit_conversion.h"

namespace vgp {

struct ValuePart;

// What a formula reads of the sketch besides the parents.
struct MeasureContext {
  SketchUnits units;
  double scale = 1;  // pixels per distance unit; 1 for pixels
};

// (object, parents, count, context, out value): false when the value is not
// valid. A formula may clear the object's defined flag.
using MeasureCompute = bool (*)(GObj* object, GObj* const* parents, size_t count, const MeasureContext& context,
                                double& value);

struct MeasureComputeEntry {
  uint32_t unitFlags;  // low half the distance power, high half the angle power
  uint32_t measureCode;
  MeasureCompute compute;  // null for functions
};

inline constexpr size_t kMeasureTableRows = 22;
inline constexpr int32_t kMeasureIndexNone = 22;
inline constexpr int32_t kMeasureIndexFree = 23;
inline constexpr int32_t kMeasureIndexCalculation = 12;
inline constexpr int32_t kMeasureIndexFunction = 17;
inline constexpr uint32_t kMeasureCodeByParents = 34;

const MeasureComputeEntry& MeasureEntry(size_t index);

// The object's row of the table: its construction row's, with the free row
// counting as a calculation (class 4) or a function; kMeasureIndexNone for
// rows that measure nothing.
int32_t MeasureIndexOf(const GObj* object);
// The code that names the measurement, resolved by its parents for code 34.
uint16_t ResolveMeasureCode(int32_t constraintRow, size_t parentCount, uint32_t code);
// A calculation's own units; the table row's powers otherwise.
ExpressionUnits MeasurementUnits(const GObj* object);
// An angle in radians in the sketch's angle unit: signed radians, unsigned
// degrees, signed degrees; 0 for another unit.
double ConvertMeasuredAngle(double radians, int angleUnit);

}  // namespace vgp
