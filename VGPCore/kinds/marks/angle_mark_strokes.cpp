// Cycling the number of arcs of an angle mark.

#include "VGPCore/construction/graph/recompute.h"
#include "VGPCore/construction/sketch/object_kind_services.h"
#include "VGPCore/construction/sketch/sketch.h"
#include "VGPCore/construction/sketch/sketch_services.h"
#include "VGPCore/kinds/marks/angle_mark.h"
#include "VGPCore/kinds/marks/mark_defaults.h"

namespace vgp {

namespace {

constexpr int32_t kModifiedCommandGroup = 4;

}  // namespace

void AngleMark_CycleStrokes(GObj* mark, uint32_t modifiers) {
  AngleMarkObject* angle = AngleMarkOf(mark);
  if (!angle) return;
  // A damaged count above four starts again at one like a count of four.
  angle->strokeCount =
      angle->strokeCount >= 1 && angle->strokeCount < kAngleMarkMaxStrokes ? angle->strokeCount + 1 : 1;
  if (ChangesMarkDefaults(modifiers)) AngleMarkDefaults().strokeCount = angle->strokeCount;
  RecomputeDependents(mark);
  if (CoreDocument* document = CurrentDocument()) {
    ObjectKindServicesInUse().MarkDocumentChanged(document);
    if (CurrentIsFront()) SketchServicesInUse().MarkCommandGroupDirty(kModifiedCommandGroup);
  }
}

}  // namespace vgp
