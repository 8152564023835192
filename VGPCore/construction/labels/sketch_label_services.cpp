// The core's own answers to what the sketch, creation, removal and the dirty
// areas ask about names, labels and marks.

#include "VGPCore/construction/graph/marks.h"
#include "VGPCore/construction/labels/label_display.h"
#include "VGPCore/construction/labels/label_placement.h"
#include "VGPCore/construction/labels/label_sequences.h"
#include "VGPCore/construction/labels/label_text.h"
#include "VGPCore/construction/labels/object_names.h"
#include "VGPCore/construction/sketch/gobj.h"
#include "VGPCore/construction/sketch/sketch_services.h"
#include "VGPCore/construction/sketch/sketch_view_services.h"

namespace vgp {

void SketchServices::InitAutoLabelSequences(Sketch* sketch) { vgp::InitAutoLabelSequences(sketch); }

void SketchServices::InitObjectLabel(GObj* object) { vgp::InitObjectLabel(object); }

void SketchServices::RepositionLabel(GObj* object) { vgp::RepositionLabel(object); }

void SketchServices::ResetLabelArea(void* labelRecord) { vgp::ResetLabelArea(static_cast<ObjectLabel*>(labelRecord)); }

void SketchServices::ShowLabelIfWanted(GObj* object) { vgp::ShowLabelIfWanted(object); }

void SketchServices::FreeLabelTree(GObj* object) { vgp::FreeLabelTree(object); }

void SketchServices::RederiveLabel(GObj* object) { RederiveComposedLabel(object); }

void SketchServices::MarksObjectStateChanged(GObj* object, int32_t event) { Marks_ObjectStateChanged(object, event); }

void SketchServices::UpdateFlagMarks(GObj* object) { Marks_ObjectStateChanged(object, 3); }

void SketchViewServices::DrawLabelInSketch(GObj* object, RenderContext& context) {
  vgp::DrawLabelInSketch(object, context);
}

bool SketchViewServices::LabelRect(const GObj* object, Rect16& rect) {
  if (!object->label.shown || !KindHasLabel(object)) return false;
  // Repaints, drawing passes and extents take in all the label may ink.
  return GetLabelPaintRect(const_cast<GObj*>(object), rect);
}

}  // namespace vgp
