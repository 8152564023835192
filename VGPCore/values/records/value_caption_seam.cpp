// The installed routines between value objects and their captions.

#include "VGPCore/values/records/value_caption_seam.h"

#include "VGPCore/text/styled/mfs_node.h"
#include "VGPCore/text/styled/numbers/number_caption.h"
#include "VGPCore/values/records/value_records.h"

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

void RebuildValueCaptionOf(GObj* object) {
  // Without its part list the caption counts as never built; the old tree
  // stays shown until the new one replaces it.
  if (ValuePart* part = ValuePartOf(object)) {
    delete part->captionReferences;
    part->captionReferences = nullptr;
  }
  RefreshValueCaptionOf(object);
}

ExpressionUnits ValueUnitsOf(const GObj* object) { return g_units.units ? g_units.units(object) : ExpressionUnits{}; }

void SetValueDisplayModeOf(GObj* object, int32_t mode) {
  if (g_captions.setDisplayMode) {
    g_captions.setDisplayMode(object, mode);
    return;
  }
  if (ValuePart* part = ValuePartOf(object)) part->displayMode = mode;
}

void ReleaseValueCaption(GObj* object) {
  ValuePart* part = ValuePartOf(object);
  if (!part) return;
  FreeMfsNode(part->caption);
  part->caption = nullptr;
  delete part->captionReferences;
  part->captionReferences = nullptr;
  FreeMfsNode(part->alternateCaption);
  part->alternateCaption = nullptr;
}

}  // namespace vgp
