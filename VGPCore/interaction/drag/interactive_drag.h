#pragma once
// The one interactive drag of the program: what the drag move holds between
// its start and its end, shared with the moving-object set, which reads the
// drag records of a drag under way.

#include <cstdint>
#include <vector>

#include "VGPCore/base/geometry_utils.h"
#include "VGPCore/construction/sketch/gobj.h"
#include "VGPCore/interaction/drag/drag_records.h"

namespace vgp {

struct Sketch;

struct InteractiveDrag {
  bool active = false;
  // Set when a drag starts; cleared once the moving-object set has taken the
  // new drag into account for undo.
  bool recordsChanged = false;
  // Whether the current position has been applied since it was stored.
  bool positionApplied = true;
  Sketch* sketch = nullptr;
  std::vector<uint8_t> snapshot;  // the start geometry of the moved objects
  DragRecordsPtr records;
  std::vector<GObj*> boxCandidates;  // in reverse construction order
  GObj* underPointer = nullptr;
  PointD start;
  PointD current;
  PointD centre;
  GObj* axis = nullptr;  // the axis whose unit handle is dragged
  double axisValue = 0;  // the grabbed number's value and its offset from the origin
  double axisOffset = 0;
  int32_t mode = kDragTranslate;
  bool directionSnap = false;
};

InteractiveDrag& TheInteractiveDrag();

// Whether the drag under way moves objects of the sketch.
inline bool DragActiveIn(const Sketch* sketch) {
  const InteractiveDrag& drag = TheInteractiveDrag();
  return drag.active && drag.sketch == sketch;
}

}  // namespace vgp
