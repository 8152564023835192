// The installed routines between value objects and their captions.

#include "VGPCore/values/records/value_caption_seam.h"

namespace vgp {

namespace {
ValueCaptionRoutines g_captions;
ValueUnitRoutines g_units;
}  // namespace

void SetValueCaptionRoutines(const ValueCaptionRoutines& routines) { g_captions = routines; }
void SetValueUnitRoutines(const ValueUnitRoutines& routines) { g_units = routines; }

void RefreshValueCaptionOf(GObj* object) {
  if (g_captions.refresh) g_captions.refresh(object);
}

ExpressionUnits ValueUnitsOf(const GObj* object) { return g_units.units ? g_units.units(object) : ExpressionUnits{}; }

}  // namespace vgp
