// Motion kind 6: objects dragged by a secondary touch contact, moved by the
// contact's displacement on every tick while the contact moves.

#include <algorithm>

#include "VGPCore/construction/sketch/construction_order.h"
#include "VGPCore/construction/sketch/sketch.h"
#include "VGPCore/construction/sketch/work_link_chain.h"
#include "VGPCore/construction/tables/named_rows.h"
#include "VGPCore/interaction/drag/drag_move.h"
#include "VGPCore/interaction/drag/drag_records.h"
#include "VGPCore/interaction/motion/motion.h"
#include "VGPCore/interaction/motion/motion_kind_slots.h"
#include "VGPCore/kinds/coordinates/plotted_points.h"
#include "VGPCore/kinds/points/point_object.h"

namespace vgp {
namespace {

// Moves a set of objects by the displacement of a touch contact, using drag records built from the
// sketch. Each step first calls Rebuild, which keeps the records while the sketch's structure
// counter and snap setting are unchanged and otherwise builds them anew. Points on paths, and free
// points while snapping is on, are moved by this code from positions it keeps itself; the other
// objects are left to TranslateDragRecords. The displacement is the contact's current position
// less its previous one, and a step that moves things makes the two equal.
constexpr int32_t kErrNoMemory = 100;

GObj* PathOf(const GObj* point) {
  size_t count = 0;
  GObj* const* parents = ParentsOf(point, &count);
  return count ? parents[0] : nullptr;
}

bool IsPointOnPath(const GObj* o) { return o->kind == kPointKind && o->constraint == kPointOnPathRow; }

// The state owns the records through a plain pointer, so they are released here with their own
// deleter. The places go too, since they were collected from those records.
void FreeRecords(TouchDragState& s) {
  if (s.records) DragRecordsDeleter{}(s.records);
  s.records = nullptr;
  s.places.clear();
}

template <typename Visit>
void ForEachMoving(const TouchDragState& s, Visit visit) {
  if (!s.records) return;
  for (const DragRecord& record : s.records->records) {
    // A record without an object ends the list.
    if (!record.object) break;
    if (DragRecordMovesObject(record)) visit(record.object);
  }
}

// Builds what moves again when the sketch changed under the motion.
int32_t Rebuild(Motion& m) {
  TouchDragState& s = m.touch;
  const Sketch* sketch = CurrentSketch();
  if (!sketch) return kErrNoMemory;
  // After a failed build the records are null, so this test fails and the next call tries again
  // even with matching stamps.
  if (s.records && s.structureStamp == sketch->structureCounter && s.snap == sketch->snapToGrid) return 0;
  FreeRecords(s);
  s.structureStamp = sketch->structureCounter;
  s.snap = sketch->snapToGrid;
  if (s.objects.empty()) return kErrNoMemory;
  DragRecordsPtr records = BuildDragRecords(kDragTranslate, ChainByWorkLink(s.objects));
  if (!records) return kErrNoMemory;
  s.records = records.release();
  ForEachMoving(s, [&](GObj* o) {
    const bool onPath = IsPointOnPath(o);
    if (!onPath && !(s.snap && o->kind == kPointKind && o->constraint == kFreeRow)) return;
    const PointD at = PointPosition(o);
    const GObj* path = onPath ? PathOf(o) : nullptr;
    // The position is kept apart from the point's own, so later displacements add up here: three
    // ticks of 4 make 12, wherever the point was put in between.
    s.places.push_back({o, at.x, at.y, path ? path->recomputeCount : 0});
  });
  return 0;
}

// The answer points into places and is no longer valid once Rebuild fills them again.
TouchDragState::Place* PlaceOf(TouchDragState& s, const GObj* object) {
  const auto at = std::find_if(s.places.begin(), s.places.end(),
                               [&](const TouchDragState::Place& p) { return p.object == object; });
  return at == s.places.end() ? nullptr : &*at;
}

void TouchInit(Motion& m, GObj*, int32_t, int32_t, int32_t, double) {
  FreeRecords(m.touch);
  m.touch.moved = false;
}

int32_t TouchStart(Motion& m) { return Rebuild(m); }

void TouchStop(Motion& m) {
  FreeRecords(m.touch);
  m.touch.objects.clear();
}

void TouchHold(Motion& m, bool held) {
  // What the contact moved while the mouse held the objects is not replayed.
  if (!held) m.touch.previous = m.touch.current;
}

bool TouchStep(Motion& m) {
  TouchDragState& s = m.touch;
  if (Rebuild(m) != 0 || !s.records) return false;
  bool pathMoved = false;
  for (const TouchDragState::Place& p : s.places) {
    // A point on a path that was recomputed must be placed again even when the contact rests.
    if (IsPointOnPath(p.object) && PathOf(p.object) && PathOf(p.object)->recomputeCount != p.pathStamp)
      pathMoved = true;
  }
  // Leaves previous as it is, so no displacement is lost by returning early.
  if (!s.moved && !pathMoved) return true;
  s.moved = false;
  const double dx = s.current.x - s.previous.x, dy = s.current.y - s.previous.y;
  TranslateDragRecords(*s.records, dx, dy, [&](GObj* o) {
    TouchDragState::Place* p = PlaceOf(s, o);
    // False for an object without a kept place, true for one that was placed here.
    if (!p) return false;
    p->x += dx;
    p->y += dy;
    Point_SetPosition(o, p->x, p->y, 1, nullptr, false);
    if (IsPointOnPath(o)) {
      // Stamped after the point is set, so only a later recompute of the path asks for another
      // placement.
      if (const GObj* path = PathOf(o)) p->pathStamp = path->recomputeCount;
    } else {
      Point_SnapToGrid(o);
    }
    return true;
  });
  s.previous = s.current;
  return true;
}

bool TouchEnumerate(Motion& m, int32_t index, GObj** object, bool* valueFlag) {
  GObj* found = nullptr;
  int32_t at = 0;
  // The index counts only the objects that move, in record order; an index past the last finds
  // nothing and ends the enumeration.
  ForEachMoving(m.touch, [&](GObj* o) {
    if (at++ == index) found = o;
  });
  if (!found) return false;
  *object = found;
  *valueFlag = false;
  return true;
}

bool TouchChanged(Motion& m, const GObj* object) {
  const TouchDragState& s = m.touch;
  // The dragged objects count even when no records exist; the objects that move along with them
  // are found through the records.
  if (std::find(s.objects.begin(), s.objects.end(), object) != s.objects.end()) return true;
  bool concerned = false;
  ForEachMoving(s, [&](GObj* o) { concerned = concerned || o == object; });
  return concerned;
}

}  // namespace

MotionKind TouchDragKind() {
  MotionKind k;
  k.init = &TouchInit;
  k.start = &TouchStart;
  k.stop = &TouchStop;
  k.hold = &TouchHold;
  k.step = &TouchStep;
  k.enumerate = &TouchEnumerate;
  k.changed = &TouchChanged;
  return k;
}

}  // namespace vgp
