#pragma once
// The driving parameter of a parameter locus. Sampling writes numbers into
// the parameter's value and nothing else: its definition (the tokens and the
// compiled expression it was written as) is never touched, so putting the
// number, its validity and the defined flag back restores it byte for byte.
// The value record belongs to the value kinds a layer above, which install
// the two routines that read and write it.

#include <cstdint>

#include "VGPCore/construction/sketch/gobj.h"

namespace vgp {

struct ParameterDriverRoutines {
  // The number (in the units it is shown in) and its validity word.
  bool (*read)(const GObj* parameter, double& value, int32_t& valid) = nullptr;
  void (*write)(GObj* parameter, double value, int32_t valid) = nullptr;
};
// Empty routines remove them; a parameter locus then stays undefined.
void SetParameterDriverRoutines(const ParameterDriverRoutines& routines);
bool ParameterDriverRoutinesInstalled();

bool ReadParameterDriver(const GObj* parameter, double& value, int32_t& valid);
// Gives the parameter the number as a valid, defined value. Its dependents
// are not recomputed.
void SetParameterDriver(GObj* parameter, double value);
void WriteParameterDriver(GObj* parameter, double value, int32_t valid, int16_t defined);

// The factor from the range a parameter locus keeps (radians, pixels) to the
// units its parameter is shown in (the sketch's angle or distance unit).
double ParameterDisplayFactor(bool angle, bool distance);

}  // namespace vgp
