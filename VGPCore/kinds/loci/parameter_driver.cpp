// Reading and writing the number of a locus's driving parameter through the routines the value kinds install.

#include "VGPCore/kinds/loci/parameter_driver.h"

#include <numbers>

#include "VGPCore/base/number_utils.h"
#include "VGPCore/kinds/records/parent_values.h"

namespace vgp {

namespace {

// Forwards reads and writes of a parameter's number to the routines held in this shared record,
// and works out the factor from range units to displayed units. Until both routines are set,
// parameter loci cannot be sampled.
ParameterDriverRoutines g_routines;

}  // namespace

void SetParameterDriverRoutines(const ParameterDriverRoutines& routines) { g_routines = routines; }

bool ParameterDriverRoutinesInstalled() { return g_routines.read && g_routines.write; }

bool ReadParameterDriver(const GObj* parameter, double& value, int32_t& valid) {
  // Cleared first, so a null parameter or a missing routine yields 0 and invalid.
  value = 0;
  valid = 0;
  return parameter && g_routines.read && g_routines.read(parameter, value, valid);
}

void WriteParameterDriver(GObj* parameter, double value, int32_t valid, int16_t defined) {
  if (!parameter || !g_routines.write) return;
  g_routines.write(parameter, value, valid);
  parameter->defined = defined;
}

void SetParameterDriver(GObj* parameter, double value) { WriteParameterDriver(parameter, value, 1, 1); }

double ParameterDisplayFactor(bool angle, bool distance) {
  const TransformUnits units = CurrentTransformUnits();
  if (angle) {
    const bool degrees = units.angleUnit == kAngleDegrees || units.angleUnit == kAngleDirectedDegrees;
    return degrees ? 180 / std::numbers::pi : 1;
  }
  // If one distance unit is 40 pixels, the factor is 1/40 and 200 pixels show as 5.
  if (distance) return 1 / DistanceValueToPixels(1, units);
  return 1;
}

}  // namespace vgp
