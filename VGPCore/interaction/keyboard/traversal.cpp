// Tab traversal: the seven groups, their orderings and the step along a tour.

#include "VGPCore/interaction/keyboard/traversal.h"

#include <algorithm>
#include <array>
#include <cstdlib>

#include "VGPCore/construction/sketch/kind_table.h"
#include "VGPCore/construction/sketch/selection.h"
#include "VGPCore/construction/sketch/sketch.h"
#include "VGPCore/construction/tables/construction_checks.h"
#include "VGPCore/construction/tables/named_rows.h"
#include "VGPCore/interaction/activity_mask.h"
#include "VGPCore/interaction/pointer/hit_testing.h"
#include "VGPCore/interaction/pointer/ordered_picking.h"

namespace vgp {

namespace {

enum TraversalOrdering : int32_t { kNearestCentre = 0, kReadingOrder = 1 };

struct TraversalGroup {
  std::array<int32_t, 3> genera;  // ended by 0
  TraversalOrdering ordering;
};

constexpr int32_t kTextGenus = 17;
constexpr int32_t kButtonGenus = 20;
constexpr int32_t kStraightGenus = 7;
constexpr int32_t kPictureGenus = 62;

// The index is the group number, and TraversalGroupOf takes the first match, so the order decides
// where an object belongs. The general kObjectGenus must stay last, or it would claim objects
// meant for the groups after it.
constexpr std::array<TraversalGroup, kTraversalGroupCount> kGroups = {{
    {{kPointGenus, 0, 0}, kNearestCentre},
    {{kTextGenus, kButtonGenus, 0}, kReadingOrder},
    {{kStraightGenus, 0, 0}, kNearestCentre},
    {{kCurveGenus, 0, 0}, kNearestCentre},
    {{kPictureGenus, kTransformedPictureGenus, 0}, kReadingOrder},
    {{kPolygonGenus, 0, 0}, kNearestCentre},
    {{kObjectGenus, 0, 0}, kNearestCentre},
}};

bool InGroup(const GObj* object, const TraversalGroup& group) {
  for (int32_t genus : group.genera) {
    if (genus == 0) break;
    if (GenusIsA(GenusRow{object->genus}, GenusRow{genus})) return true;
  }
  return false;
}

int32_t CentreX(const Rect16& r) { return (r.left + r.right) / 2; }
int32_t CentreY(const Rect16& r) { return (r.top + r.bottom) / 2; }

// The squared distance is enough, as keys are only compared: centres 3 apart across and 4 down
// give 9 + 16 = 25. Without a reference the window's centre stands in.
double NearestCentreKey(GObj* reference, GObj* candidate, intptr_t) {
  const Rect16 window = CurrentSketch()->visibleRect;
  const Rect16& from = reference ? reference->bounds : window;
  const double dx = CentreX(candidate->bounds) - CentreX(from);
  const double dy = CentreY(candidate->bounds) - CentreY(from);
  return dx * dx + dy * dy;
}

// Construction order visits the later candidate last: it wins every tie.
int LaterWins(GObj*, GObj*, GObj*, intptr_t) { return 1; }

double ReadingOrderKey(GObj* reference, GObj* candidate, intptr_t) {
  const Rect16& c = candidate->bounds;
  if (!reference) {
    const Rect16& window = CurrentSketch()->visibleRect;
    // The sum of the offsets from the window's top-left corner, so the object closest to that
    // corner starts the tour.
    return (c.top + c.left) - (window.top + window.left);
  }
  const Rect16& r = reference->bounds;
  // Measures from the reference's far edge when the candidate begins beyond it, otherwise from its
  // near edge. With a reference at left 10, top 10, right 50, bottom 30, a candidate at left 70,
  // top 12 gives max(70 - 50, 12 - 10) = 20.
  const int32_t x = r.right < c.left ? r.right : r.left;
  const int32_t y = r.bottom < c.top ? r.bottom : r.top;
  return std::max(std::abs(c.left - x), std::abs(c.top - y));
}

int FurtherLeftWins(GObj*, GObj* candidate, GObj* best, intptr_t) {
  const Rect16& c = candidate->bounds;
  const Rect16& b = best->bounds;
  // Equal corners also answer 1, so of two objects in the same place the later candidate wins.
  return c.left < b.left || (c.left == b.left && c.top <= b.top) ? 1 : 0;
}

// Adapts TraversalCandidate to the picker's filter; the group number travels as the intptr_t
// argument given to PickOrdered.
bool FilterOfGroup(GObj* object, intptr_t group) { return TraversalCandidate(object, static_cast<int32_t>(group)); }

// Indexes kGroups unchecked: the group must be 0 to 6, so kNoTraversalGroup has to be turned away
// before the call.
PickOrderOps OpsOf(int32_t group) {
  PickOrderOps ops;
  ops.filter = &FilterOfGroup;
  if (kGroups[static_cast<size_t>(group)].ordering == kReadingOrder) {
    ops.key = &ReadingOrderKey;
    ops.tieBreak = &FurtherLeftWins;
  } else {
    ops.key = &NearestCentreKey;
    ops.tieBreak = &LaterWins;
  }
  return ops;
}

// kNoLink marks an unselected object. Null does not: it is the link of the last object in the
// selection.
bool IsSelected(const GObj* object) { return object->nextSelected != kNoLink; }

}  // namespace

int32_t TraversalGroupOf(const GObj* object) {
  for (size_t i = 0; i < kGroups.size(); ++i) {
    if (InGroup(object, kGroups[i])) return static_cast<int32_t>(i);
  }
  return kNoTraversalGroup;
}

bool TraversalCandidate(const GObj* object, int32_t group) {
  Sketch* sketch = CurrentSketch();
  if (!sketch || !IsDefinedAndShown(object) || IsSelected(object)) return false;
  Rect16 widened = object->bounds;
  // A negative inset widens the copy by the hit margin, leaving the object's own bounds untouched.
  // This cheap test comes before the kind's own intersection routine.
  Rect16_InsetSaturating(widened, -HitMargin(), -HitMargin());
  if (!RectsOverlap(widened, sketch->visibleRect)) return false;
  const ClassDescriptor* kind = KindDescriptorOf(object);
  // A kind without an intersection routine can never be a candidate.
  if (!kind || !kind->intersectsRect || kind->intersectsRect(sketch->visibleRect, object) == 0) return false;
  return TraversalGroupOf(object) == group;
}

bool TraverseObjects(bool extend) {
  Sketch* sketch = CurrentSketch();
  if (!sketch) return false;
  StopActivity(activity::kConstruction);
  StopActivity(activity::kMarkerInk);
  GObj* current = sketch->selectionHead;
  if (!current || current == kNoLink) {
    for (int32_t group = 0; group < kTraversalGroupCount; ++group) {
      GObj* best = nullptr;
      // The group goes in twice: to choose the key and tie-break, and as the argument that the
      // filter receives.
      if (PickOrdered(OpsOf(group), group, kPickBest, &best)) {
        Selection_Add(best);
        return true;
      }
    }
    return true;
  }
  const int32_t group = TraversalGroupOf(current);
  // Deselected first because TraversalCandidate refuses selected objects, and the current one must
  // pass it below.
  Selection_RemoveObject(current);
  // An object scrolled out of the window, say, stays deselected. The next Tab then goes on from
  // the newest object left, or starts afresh if none is.
  if (group == kNoTraversalGroup || !TraversalCandidate(current, group)) return true;
  GObj* successor = current;
  // The variable carries the current object in and its successor out.
  if (PickOrdered(OpsOf(group), group, kPickSuccessor, &successor) && successor && successor != current) {
    if (extend) {
      // The current object goes back before the successor is added, so the successor becomes the
      // newest and the next Tab continues from it.
      Selection_Add(current);
    } else {
      // Clears everything still selected, so plain Tab leaves the successor alone even after a
      // multiple selection.
      Selection_Clear();
    }
    Selection_Add(successor);
  } else {
    // Nothing else to step to in this group: the removal above is undone.
    Selection_Add(current);
  }
  return true;
}

}  // namespace vgp
