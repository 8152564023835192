#pragma once
// The shell's answer to the platform's picking filter: which widget is the
// view of the current sketch, and where a global position lies in it.

#include "VGPCore/base/rect16.h"

class QWidget;

namespace vgp {

// The widget or one of its ancestors is a sketch view showing the current
// sketch; the point is the position in that sketch's coordinates.
bool LookUpCurrentSketchView(QWidget* widget, int globalX, int globalY, SketchPoint* point);
// Registers the answer with the platform (the views do when they are made).
void RegisterSketchViewLookup();

}  // namespace vgp
