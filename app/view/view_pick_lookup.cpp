// Finding the current sketch's view for the picking filter.

#include "app/view/view_pick_lookup.h"

#include <QWidget>

#include "VGPCore/construction/sketch/sketch.h"
#include "app/view/sketch_view.h"
#include "platform/bridge/sketch_view_lookup.h"

namespace vgp {

bool LookUpCurrentSketchView(QWidget* widget, int globalX, int globalY, SketchPoint* point) {
  Sketch* current = CurrentSketch();
  if (!current) return false;
  for (QWidget* w = widget; w; w = w->parentWidget()) {
    auto* view = qobject_cast<CVGPView*>(w);
    if (!view) continue;
    if (view->ViewSketch() != current) return false;
    if (point) *point = view->ClientToSketch(view->mapFromGlobal(QPoint(globalX, globalY)));
    return true;
  }
  return false;
}

void RegisterSketchViewLookup() { SetSketchViewLookup(&LookUpCurrentSketchView); }

}  // namespace vgp
