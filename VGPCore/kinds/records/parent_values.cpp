// Reading parents' values and angle-mark sweeps through installed readers, and the sketch's transform units.

#include "VGPCore/kinds/records/parent_values.h"

#include <cmath>
#include <iterator>

#include "VGPCore/construction/sketch/sketch.h"

namespace vgp {

namespace {

// Null until a setter below is called, and setting null again makes the matching read fail instead
// of calling through an empty pointer.
ParentValueReader g_valueReader = nullptr;
AngleMarkSweepReader g_sweepReader = nullptr;

}  // namespace

void SetParentValueReader(ParentValueReader reader) { g_valueReader = reader; }
void SetAngleMarkSweepReader(AngleMarkSweepReader reader) { g_sweepReader = reader; }

// The result must be tested before the number is used: on a null or undefined object, or with no
// reader set, value is left as the caller had it.
bool ReadParentValue(const GObj* object, double& value) {
  if (!object || !object->defined || !g_valueReader) return false;
  return g_valueReader(object, value);
}

bool ReadAngleMarkSweep(const GObj* mark, double& sweep) {
  if (!mark || !mark->defined || !g_sweepReader) return false;
  return g_sweepReader(mark, sweep);
}

TransformUnits CurrentTransformUnits() {
  TransformUnits units;
  const PreferencesRecord& global = GlobalPreferences();
  const SketchDefaults* prefs = GetCurrentPreferences();
  // The unit choice may come from the current sketch, but the pixels per unit below are read from
  // the global record in both cases.
  if (!prefs) prefs = &global.sketch;
  units.angleUnit = prefs->angleUnit;
  units.distanceUnit = prefs->distanceUnit;
  for (size_t i = 0; i < std::size(units.pixelsPerUnit); ++i) units.pixelsPerUnit[i] = global.pixelsPerUnit[i];
  // Entry 0 stands for pixels, so its factor is forced to 1 whatever the preferences hold there.
  units.pixelsPerUnit[0] = 1;
  return units;
}

double DistanceValueToPixels(double value, const TransformUnits& units) {
  const int32_t unit = units.distanceUnit;
  // Unit 0, a negative unit and one past the table return the value unchanged, which also keeps
  // the index in range. With 40 pixels per unit, 3 becomes 120.
  if (unit <= 0 || unit >= static_cast<int32_t>(std::size(units.pixelsPerUnit))) return value;
  return value * units.pixelsPerUnit[unit];
}

TransformStreamContext CurrentTransformStreamContext() {
  const TransformUnits units = CurrentTransformUnits();
  TransformStreamContext context;
  context.angleUnit = units.angleUnit;
  context.distanceUnit = units.distanceUnit;
  for (size_t i = 0; i < std::size(context.pixelsPerUnit); ++i) context.pixelsPerUnit[i] = units.pixelsPerUnit[i];
  const int32_t resolution = GlobalPreferences().screenResolution;
  // A resolution of zero or less keeps the value the context was constructed with.
  if (resolution > 0) context.pixelsPerInch = resolution;
  return context;
}

}  // namespace vgp
