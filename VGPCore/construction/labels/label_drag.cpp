// Dragging a label with the pointer: press, move and release.

#include "VGPCore/construction/labels/label_drag.h"

#include <algorithm>

#include "VGPCore/construction/labels/label_placement.h"
#include "VGPCore/construction/sketch/dirty_areas.h"

namespace vgp {

namespace {

// Keeps one label drag in a file-level state from press to release. The press records the object
// and how far the pointer stands from the label's origin; a move takes that distance off the
// pointer and hands the result to SetLabelFromPoint. The release makes one last move, then clears
// the state, and while its object is null DragLabel and EndLabelDrag do nothing.
constexpr uint8_t kLabelDragBit = 0x1;

struct LabelDragState {
  GObj* object = nullptr;
  SketchPoint start;
  SketchPoint grab;  // pointer minus the label's origin
};
LabelDragState g_drag;

int16_t Difference(int32_t a, int32_t b) { return static_cast<int16_t>(std::clamp(a - b, -32768, 32767)); }

}  // namespace

void BeginLabelDrag(GObj* object, SketchPoint point) {
  const SketchPoint origin = LabelOrigin(object);
  g_drag = LabelDragState{object, point, SketchPoint{Difference(point.x, origin.x), Difference(point.y, origin.y)}};
  object->flagByte |= kLabelDragBit;
  InvalidateObject(object);
}

void DragLabel(SketchPoint point) {
  GObj* object = g_drag.object;
  if (!object) return;
  // The label is invalidated on both sides of the move, so that the area it leaves and the area it
  // enters are both repainted.
  InvalidateLabel(object);
  SetLabelFromPoint(object, SketchPoint{Difference(point.x, g_drag.grab.x), Difference(point.y, g_drag.grab.y)});
  InvalidateLabel(object);
}

void EndLabelDrag(SketchPoint point) {
  GObj* object = g_drag.object;
  if (!object) return;
  DragLabel(point);
  object->flagByte &= static_cast<uint8_t>(~kLabelDragBit);
  InvalidateObject(object);
  g_drag = LabelDragState{};
}

}  // namespace vgp
