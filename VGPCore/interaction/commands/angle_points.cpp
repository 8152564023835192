// Turning two selected straight objects that share an end into the angle's three points.

#include "VGPCore/interaction/commands/angle_points.h"

#include "VGPCore/construction/commands/object_batch.h"
#include "VGPCore/construction/graph/object_creation.h"
#include "VGPCore/construction/sketch/gobj.h"
#include "VGPCore/construction/sketch/selection.h"
#include "VGPCore/construction/sketch/sketch.h"
#include "VGPCore/construction/tables/construction_checks.h"
#include "VGPCore/construction/tables/named_rows.h"
#include "VGPCore/kinds/paths/path_methods.h"
#include "VGPCore/kinds/paths/path_object_geometry.h"
#include "VGPCore/kinds/points/intersection_geometry.h"
#include "VGPCore/kinds/points/point_object.h"

namespace vgp {

namespace {

struct Ends {
  GObj* first = nullptr;   // where the object starts (a ray's vertex)
  GObj* second = nullptr;  // the point it passes through or ends at
  bool segment = false;
};

// The points a ray or segment was built through.
bool EndsOf(GObj* straight, Ends& out) {
  if (straight->kind != kStraightKind || PointerList_Count(straight->parents) < 2) return false;
  const bool segment = GenusIsA(GenusRow{straight->genus}, GenusRow{kSegmentGenus});
  if (!segment && !GenusIsA(GenusRow{straight->genus}, GenusRow{kRayGenus})) return false;
  if (straight->constraint != kSegmentRow && straight->constraint != kRayRow) return false;
  out.first = static_cast<GObj*>(PointerList_At(straight->parents, 0));
  out.second = static_cast<GObj*>(PointerList_At(straight->parents, 1));
  out.segment = segment;
  return out.first && out.second && out.first->kind == kPointKind && out.second->kind == kPointKind;
}

// A ray can share only its start; a segment either end.
bool SharedEnd(const Ends& a, const Ends& b, GObj** vertex, GObj** farA, GObj** farB) {
  GObj* const aCandidates[2] = {a.first, a.segment ? a.second : nullptr};
  GObj* const bCandidates[2] = {b.first, b.segment ? b.second : nullptr};
  for (int i = 0; i < 2; ++i) {
    for (int j = 0; j < 2; ++j) {
      if (!aCandidates[i] || aCandidates[i] != bCandidates[j]) continue;
      *vertex = aCandidates[i];
      *farA = i == 0 ? a.second : a.first;
      *farB = j == 0 ? b.second : b.first;
      return *farA != *farB;
    }
  }
  return false;
}

bool IsRayOrSegment(LineType type) { return type == kLineTypeRay || type == kLineTypeSegment; }

// A shown, defined point standing exactly at the place.
GObj* ShownPointAt(const Sketch& sketch, PointD at) {
  for (GObj* o = sketch.firstObject; o; o = o->nextInOrder) {
    if (o->kind != kPointKind || !o->defined || o->visibility != kObjectShown) continue;
    const PointD p = PointPosition(o);
    if (p.x == at.x && p.y == at.y) return o;
  }
  return nullptr;
}

// A new point on the straight at the place (one of its ends), entered in the
// edit list; null when it cannot be made (the list is then rolled back by the caller).
GObj* MakePointOn(GObj* straight, PointD at, ListHandle* edits) {
  const PathMethods* methods = PathMethodsOf(straight);
  if (!methods || !methods->nearestParameter) return nullptr;
  const PathNearest nearest = methods->nearestParameter(straight, at);
  ListHandle parents = 0;
  if (!PointerList_Append(&parents, straight)) return nullptr;
  uint16_t flags = 0;
  GObj* point =
      CreateConstrainedObject(0, ConstraintRow{kPointOnPathRow}, parents, nullptr,
                              MakeParameterBlockList(nearest.block, methods->parameterWords), true, false, &flags);
  if (!point) return nullptr;
  return EditList_Add(edits, point, flags) ? point : nullptr;
}

// The three points of two straights that share an end only by where they lie
// (transformed or intersection-based sides): found where a point already stands,
// otherwise made on the sides, all as one undo step.
bool PointsByPlace(Sketch& sketch, GObj* const (&straights)[2], GObj* (&out)[3]) {
  LineRecord lines[2];
  LineType types[2] = {};
  for (int i = 0; i < 2; ++i) {
    bool arc = false;
    if (!GetLineRecord(straights[i], &lines[i], &types[i], &arc) || arc || !IsRayOrSegment(types[i])) return false;
  }
  PointD farSecond;
  PointD shared;
  PointD farFirst;
  if (!FindSharedEndpoint(lines[0], types[0], lines[1], types[1], &farSecond, &shared, &farFirst)) return false;
  if (farFirst.x == farSecond.x && farFirst.y == farSecond.y) return false;
  const PointD places[3] = {farFirst, shared, farSecond};
  GObj* const owners[3] = {straights[0], straights[0], straights[1]};
  ListHandle edits = 0;
  for (int i = 0; i < 3; ++i) {
    out[i] = ShownPointAt(sketch, places[i]);
    if (!out[i]) out[i] = MakePointOn(owners[i], places[i], &edits);
    if (!out[i]) {
      EditList_RollBack(0, &edits);
      PointerList_Free(&edits);
      return false;
    }
  }
  if (PointerList_Count(edits) == 0) return true;
  return EditList_Commit(&edits);
}

}  // namespace

int32_t StraightsToAnglePoints() {
  Sketch* sketch = CurrentSketch();
  if (!sketch) return 1;
  // Oldest selected first: the selection list runs from the newest.
  GObj* straights[2] = {};
  GObj* point = nullptr;
  size_t count = 0;
  for (GObj* o = sketch->selectionHead; o && o != kNoLink; o = o->nextSelected) {
    if (o->kind == kStraightKind) {
      if (count == 2) return 1;
      straights[1] = straights[0];
      straights[0] = o;
      ++count;
    } else if (o->kind == kPointKind && !point) {
      point = o;
    } else {
      return 1;
    }
  }
  if (count != 2) return 1;
  Ends a;
  Ends b;
  GObj* vertex = nullptr;
  GObj* farA = nullptr;
  GObj* farB = nullptr;
  if (!EndsOf(straights[0], a) || !EndsOf(straights[1], b) || !SharedEnd(a, b, &vertex, &farA, &farB)) {
    GObj* found[3] = {};
    if (!PointsByPlace(*sketch, straights, found)) return 1;
    farA = found[0];
    vertex = found[1];
    farB = found[2];
  }
  Selection_RemoveObject(straights[0]);
  Selection_RemoveObject(straights[1]);
  if (point) Selection_RemoveObject(point);
  for (GObj* p : {farA, vertex, farB}) {
    Selection_RemoveObject(p);
    Selection_Add(p);
  }
  return 0;
}

}  // namespace vgp
