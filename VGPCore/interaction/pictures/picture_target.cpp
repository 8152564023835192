// The picture a paste or a drop replaces.

#include "VGPCore/interaction/pictures/picture_target.h"

#include "VGPCore/construction/sketch/sketch.h"
#include "VGPCore/construction/tables/named_rows.h"
#include "VGPCore/interaction/pointer/hit_testing.h"
#include "VGPCore/kinds/pictures/picture_object.h"

namespace vgp {

// Finds the picture to replace from a hit test at the given position or, without a position, from
// the selection, and resolves the object to its source with Picture_FindSource. The filter lets
// points through as well, so that a point can be the hit and make Picture_FindTarget answer 0.
int Picture_TargetFilter(GObj* object, uint32_t*, intptr_t) {
  return object && (object->kind == kPointKind || Picture_FindSource(object) != nullptr) ? 1 : 0;
}

int Picture_FindTarget(const SketchPoint* position, GObj** object, GObj** picture) {
  Sketch* sketch = CurrentSketch();
  if (object) *object = nullptr;
  if (picture) *picture = nullptr;
  if (!sketch) return 0;
  GObj* found = nullptr;
  if (position) {
    HitFilter filter;
    filter.preFilter = &Picture_TargetFilter;
    found = HitTest_AtPoint(*position, nullptr, false, nullptr, &filter);
    if (!found || found->kind == kPointKind) return 0;
  } else {
    found = sketch->selectionHead;
    // Exactly one object must be selected; null and kNoLink both end the list.
    if (!found || found == kNoLink || (found->nextSelected && found->nextSelected != kNoLink)) return 0;
  }
  GObj* source = Picture_FindSource(found);
  if (!source) return 0;
  if (object) *object = found;
  if (picture) *picture = source;
  return 1;
}

}  // namespace vgp
