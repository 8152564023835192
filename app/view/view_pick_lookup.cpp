// Finding the current sketch's view for the picking filter.

#include "app/view/view_pick_lookup.h"

#include <QWidget>

#include "VGPCore/construction/sketch/dirty_areas.h"
#include "VGPCore/construction/sketch/sketch.h"
#include "app/view/sketch_view.h"
#include "app/view/view_coordinates.h"
#include "platform/bridge/sketch_view_lookup.h"

namespace vgp {

// Both lookups answer only for a view showing the current sketch, and otherwise return false with
// the outputs untouched. One climbs from a widget to its nearest CVGPView and converts a global
// position to sketch coordinates; the other starts from the sketch's own view and gives its
// objects' visible area in global pixels.
bool LookUpCurrentSketchView(QWidget* widget, int globalX, int globalY, SketchPoint* point) {
  Sketch* current = CurrentSketch();
  if (!current) return false;
  for (QWidget* w = widget; w; w = w->parentWidget()) {
    auto* view = qobject_cast<CVGPView*>(w);
    if (!view) continue;
    // The nearest view decides: if it shows another sketch, the search ends without trying its
    // ancestors.
    if (view->ViewSketch() != current) return false;
    if (point) *point = view->ClientToSketch(view->mapFromGlobal(QPoint(globalX, globalY)));
    return true;
  }
  return false;
}

bool CurrentSketchObjectsArea(int* left, int* top, int* right, int* bottom) {
  Sketch* current = CurrentSketch();
  auto* view = current ? static_cast<CVGPView*>(current->view) : nullptr;
  if (!view || view->ViewSketch() != current) return false;
  const Rect16 extent = ComputeObjectsExtent(false, true, true);
  Rect16 shown = extent;
  // Cuts the extent to the visible rectangle in place; objects scrolled wholly out of view fail
  // like an empty sketch.
  if (RectIsEmpty(extent) || !RectIntersect(current->visibleRect, shown)) return false;
  int32_t x0, y0, x1, y1;
  SketchToClientPoint(view->Mapping(), SketchPoint{shown.left, shown.top}, x0, y0);
  SketchToClientPoint(view->Mapping(), SketchPoint{shown.right, shown.bottom}, x1, y1);
  // Only this corner is mapped to the screen; the far one is reached by adding the client width
  // and height.
  const QPoint from = view->mapToGlobal(QPoint(x0, y0));
  *left = from.x();
  *top = from.y();
  *right = from.x() + (x1 - x0);
  *bottom = from.y() + (y1 - y0);
  return true;
}

void RegisterSketchViewLookup() {
  SetSketchViewLookup(&LookUpCurrentSketchView);
  SetSketchObjectsAreaLookup(&CurrentSketchObjectsArea);
}

}  // namespace vgp
