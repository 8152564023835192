// Reading the display units from the preferences.

#include "VGPCore/values/records/current_sketch_units.h"

#include <iterator>

#include "VGPCore/construction/sketch/sketch.h"

namespace vgp {

// Angle and distance units follow the current sketch, while the pixel scales come from the global
// preferences even when a sketch is open.
SketchUnits CurrentSketchUnits() {
  SketchUnits units;
  const PreferencesRecord& global = GlobalPreferences();
  const SketchDefaults* prefs = GetCurrentPreferences();
  if (!prefs) prefs = &global.sketch;
  units.angleUnit = prefs->angleUnit;
  units.distanceUnit = prefs->distanceUnit;
  for (size_t i = 1; i < units.pixelsPerUnit.size() && i < std::size(global.pixelsPerUnit); ++i) {
    // A scale of zero or less is ignored and the default stays, which keeps it out of later
    // divisions.
    if (global.pixelsPerUnit[i] > 0) units.pixelsPerUnit[i] = global.pixelsPerUnit[i];
  }
  return units;
}

}  // namespace vgp
