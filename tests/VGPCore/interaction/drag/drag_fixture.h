#pragma once
// Small real sketches for the drag engine: chains of dragged objects, the
// moving states of a sketch, and a drag that is under way without the
// pointer code (records set as the analysis would hand them over).

#include <gtest/gtest.h>

#include <initializer_list>
#include <random>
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
  // The objects a random construction has made so far, by what they are.
  struct RandomObjects {
    std::vector<GObj*> points;
    std::vector<GObj*> straights;
    std::vector<GObj*> paths;
  };
  static GObj* PickFrom(std::mt19937& random, const std::vector<GObj*>& from) { return from[random() % from.size()]; }
  // One step of a random construction, chosen by the choice (0 to 5): a
  // free point, a segment or a line (a segment sometimes with its
  // midpoint), a circle, a perpendicular, a point on a path. Answers what it
  // made, null when the draw made nothing; made has at least one point.
  GObj* MakeRandomObject(std::mt19937& random, RandomObjects& made, uint32_t choice) {
    const auto pick = [&](const std::vector<GObj*>& from) { return PickFrom(random, from); };
    GObj* object = nullptr;
    switch (choice) {
      case 0:
        object = Point(50 + random() % 600, 50 + random() % 400);
        made.points.push_back(object);
        break;
      case 1:
      case 2: {
        GObj* a = pick(made.points);
        GObj* b = pick(made.points);
        if (a == b) break;
        object = random() % 2 ? Segment(a, b) : Line(a, b);
        made.straights.push_back(object);
        made.paths.push_back(object);
        if (object->constraint == 2 && random() % 2) made.points.push_back(Build(kMidpointRow, {object}));
        break;
      }
      case 3: {
        GObj* a = pick(made.points);
        GObj* b = pick(made.points);
        if (a == b) break;
        object = Circle(a, b);
        made.paths.push_back(object);
        break;
      }
      case 4:
        if (made.straights.empty()) break;
        object = Build(5, {pick(made.points), pick(made.straights)});
        made.straights.push_back(object);
        made.paths.push_back(object);
        break;
      case 5:
        if (made.paths.empty()) break;
        object = OnPath(pick(made.paths), 0.1 + 0.1 * static_cast<double>(random() % 8));
        made.points.push_back(object);
        break;
      default:
        break;
    }
    return object;
  }

  static double X(const GObj* o) { return PointPosition(o).x; }
  static double Y(const GObj* o) { return PointPosition(o).y; }
};

}  // namespace vgp::testing
