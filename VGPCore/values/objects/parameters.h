#pragma once
// Parameters: value objects defined by a plain number, their change settings
// with clamps and defaults, and writing and stepping their value.

#include <cstdint>

#include "VGPCore/construction/sketch/gobj.h"
#include "VGPCore/values/objects/value_records.h"

namespace vgp {

bool IsParameter(const GObj* object);
bool IsPlainNumberExpression(const GObj* object);

// The settings as the user sees them: distances in the sketch's unit,
// angles in its angle unit, unless raw.
struct ParameterSettingsView {
  double period = 0;
  double low = 0;
  double high = 0;
  double rate = 0;
  double step = 0;
  bool continuous = true;
  int32_t mode = 0;
};
ParameterSettingsView GetParameterSettings(const GObj* object, bool raw);
// Clamps display-unit settings and stores them in internal units; answers
// the new flags.
uint16_t ClampParameterSettings(int32_t mode, GObj* object, bool continuous, double low, double high, double rate,
                                double period, double step);
void DefaultParameterSettings(GObj* object, int32_t precision);
// Brings a parameter's genus in line with the class of its number (plain,
// angle or distance). New parameters, forced updates and a changed genus get
// the default settings for that genus; a new one gets its label. A precision
// of 0 or more is stored (at most 5); a parameter that showed its name
// template shows its label instead.
void UpdateParameterKind(GObj* object, int32_t precision, bool isNew, bool force);

// Writes the value (display units) as the parameter's new definition,
// without undo: its dependents are not recomputed. False, leaving the object
// as it was, when the number has no written form or memory is short.
bool SetParameterValue(GObj* object, double value);
// The number a value object holds (display units) and its validity word,
// read and written as they are, without touching its definition: a locus
// driven by the value samples it through these.
bool ReadValueNumber(const GObj* object, double& value, int32_t& valid);
void WriteValueNumber(GObj* object, double value, int32_t valid);

// value + steps x step, the step shown in display units.
bool StepParameter(int32_t steps, GObj* object);

}  // namespace vgp
