// The one object that a dialog control, a menu item or a link points at.

#include "VGPCore/construction/graph/object_visibility.h"
#include "VGPCore/construction/labels/label_display.h"
#include "VGPCore/construction/sketch/draw_flags.h"
#include "VGPCore/construction/sketch/sketch.h"
#include "VGPCore/construction/sketch/sketch_services.h"
#include "VGPCore/interaction/picking/pick_session.h"

namespace vgp {

namespace {

// From this level on an object has a name worth showing.
constexpr int32_t kProperNameLevel = 3;

struct ReferencedHighlight {
  GObj* object = nullptr;
  const Sketch* sketch = nullptr;  // the sketch the object lives in
  int32_t visibilityBefore = kObjectShown;
  bool labelShown = false;    // the label was shown for the highlight
  bool highlightSet = false;  // the highlight bit was clear before
};

ReferencedHighlight g_highlight;

// A custom-tool definition keeps its objects as the script shows them.
bool InToolDefinition() {
  const Sketch* sketch = CurrentSketch();
  return sketch && sketch->toolDefinition.givenCount > 0;
}

void Restore(const ReferencedHighlight& h) {
  GObj* object = h.object;
  // The label's own area lies outside the object's: it is invalidated as it
  // goes, or its pixels stay on the paper.
  if (h.labelShown) ShowObjectLabel(object, false, nullptr, true);
  if (object->visibility != h.visibilityBefore) SetObjectHidden(object, h.visibilityBefore, false);
  if (h.highlightSet) SetObjectDrawFlag(object, kDrawFlagHighlighted, false);
  SketchServicesInUse().InvalidateObject(object);
}

}  // namespace

GObj* HighlightReferencedObject(GObj* object) {
  GObj* previous = g_highlight.object;
  if (object == previous) return previous;
  if (previous && !InToolDefinition()) Restore(g_highlight);
  g_highlight = ReferencedHighlight{};
  if (!object) return previous;
  g_highlight.object = object;
  g_highlight.sketch = CurrentSketch();
  if (InToolDefinition()) return previous;
  g_highlight.visibilityBefore = object->visibility;
  if (object->label.level >= kProperNameLevel && !object->label.shown && KindHasLabel(object)) {
    ShowObjectLabel(object, true, nullptr, false);
    g_highlight.labelShown = true;
  }
  if (object->visibility != kObjectShown) SetObjectHidden(object, kObjectShown, false);
  g_highlight.highlightSet = !SetObjectDrawFlag(object, kDrawFlagHighlighted, true);
  SketchServicesInUse().InvalidateObject(object);
  return previous;
}

void ForgetReferencedObject() { g_highlight = ReferencedHighlight{}; }

void ForgetReferencedObjectIn(const Sketch* sketch) {
  if (g_highlight.object && g_highlight.sketch == sketch) ForgetReferencedObject();
}

}  // namespace vgp
