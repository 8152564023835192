#pragma once
// How the platform's picking filter finds the sketch behind a window: the
// shell registers a routine that answers, for the widget under the pointer
// and the pointer's global position, whether that widget is the view of the
// current sketch and where the pointer lies in sketch coordinates. The
// platform cannot see the shell's view class; this is its only way to it.

#include "VGPCore/base/rect16.h"

class QWidget;

namespace vgp {

// (widget under the pointer, global x, global y, out sketch point) -> the
// widget is the current sketch's view.
using SketchViewLookup = bool (*)(QWidget* widget, int globalX, int globalY, SketchPoint* point);

// Null takes the routine out; until one is registered no widget is a view.
void SetSketchViewLookup(SketchViewLookup lookup);
SketchViewLookup SketchViewLookupInUse();

// (out left, top, right, bottom) -> where the shown objects of the current
// sketch lie on the screen, within its view (global, right and bottom
// exclusive); false when there is no such view or nothing shows in it. A
// dialog that asks for clicks in the sketch keeps off that area.
using SketchObjectsAreaLookup = bool (*)(int* left, int* top, int* right, int* bottom);
void SetSketchObjectsAreaLookup(SketchObjectsAreaLookup lookup);
SketchObjectsAreaLookup SketchObjectsAreaLookupInUse();

}  // namespace vgp
