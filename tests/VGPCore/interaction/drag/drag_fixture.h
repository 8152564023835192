#pragma once
// Small real sketches for the drag engine: chains of dragged objects, the
// moving states of a sketch, and a drag that is under way without the
// pointer code (records set as the analysis would hand them over).

#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

#include "VGPCore/construction/commands/motion_undo.h"
#include "VGPCore/interaction/drag/drag_records.h"
#include "VGPCore/interaction/drag/interactive_drag.h"
#include "VGPCore/interaction/drag/moving_set.h"
#include "VGPCore/interaction/interaction_fixture.h"

namespace vgp::testing {

class DragTest : public InteractionTest {
 protected:
  void TearDown() override {
    EndDragMove();
    InvalidateMovingSet();
    SetMovingSetRoutines({});
    InteractionTest::TearDown();
  }

  // Links the objects through their work links in this order.
  static GObj* Chain(std::initializer_list<GObj*> objects) {
    GObj* head = nullptr;
    GObj** link = &head;
    for (GObj* o : objects) {
      *link = o;
      link = &o->workLink;
    }
    *link = nullptr;
    return head;
  }

  // A drag under way in the sketch whose records move these objects.
  void FakeDragMoving(std::initializer_list<GObj*> moved) {
    InteractiveDrag& drag = TheInteractiveDrag();
    drag.records.reset(new DragRecords);
    for (GObj* o : moved) {
      DragRecord record;
      record.object = o;
      record.flags = 0x3e;
      drag.records->records.push_back(record);
    }
    drag.records->records.push_back({});
    drag.records->affected.push_back({});
    drag.active = true;
    drag.recordsChanged = true;
    drag.sketch = sketch_;
  }

  static std::vector<GObj*> SetObjects() {
    size_t count = 0;
    GObj* const* objects = MovingSetObjects(&count);
    return std::vector<GObj*>(objects, objects + count);
  }
  std::vector<int32_t> StatesOf(std::initializer_list<GObj*> objects) const {
    std::vector<int32_t> states;
    for (GObj* o : objects) states.push_back(o->motionState);
    return states;
  }
  size_t UndoDepth() const {
    size_t n = 0;
    for (UndoRecord* r = sketch_->undoHead; r; r = r->older) ++n;
    return n;
  }
  static double X(const GObj* o) { return PointPosition(o).x; }
  static double Y(const GObj* o) { return PointPosition(o).y; }
};

}  // namespace vgp::testing
