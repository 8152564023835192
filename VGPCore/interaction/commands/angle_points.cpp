// Turning two selected straight objects that share an end into the angle's three points.

#include "VGPCore/interaction/commands/angle_points.h"

#include "VGPCore/construction/sketch/gobj.h"
#include "VGPCore/construction/sketch/selection.h"
#include "VGPCore/construction/sketch/sketch.h"
#include "VGPCore/construction/tables/construction_checks.h"
#include "VGPCore/construction/tables/named_rows.h"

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
  if (!EndsOf(straights[0], a) || !EndsOf(straights[1], b) || !SharedEnd(a, b, &vertex, &farA, &farB)) return 1;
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
