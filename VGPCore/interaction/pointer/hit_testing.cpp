// The walk over the category lists that finds what lies under a point.

#include "VGPCore/interaction/pointer/hit_testing.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "VGPCore/construction/labels/label_placement.h"
#include "VGPCore/construction/sketch/draw_flags.h"
#include "VGPCore/construction/sketch/kind_defaults.h"
#include "VGPCore/construction/sketch/kind_table.h"
#include "VGPCore/construction/sketch/sketch.h"
#include "VGPCore/construction/sketch/spatial_index.h"
#include "VGPCore/construction/tables/construction_checks.h"
#include "VGPCore/construction/tables/named_rows.h"
#include "VGPCore/interaction/picking/text_reference_hit.h"
#include "VGPCore/interaction/pointer/implicit_intersection.h"
#include "VGPCore/kinds/circles/arc_kinds.h"
#include "VGPCore/kinds/circles/circle_kinds.h"
#include "VGPCore/kinds/coordinates/axis_label_layout.h"
#include "VGPCore/kinds/coordinates/axis_object.h"
#include "VGPCore/kinds/polygons/polygon_kinds.h"
#include "VGPCore/kinds/shapes/hit_tests.h"
#include "VGPCore/text/captions/caption_reference_rect.h"
#include "VGPCore/text/captions/measuring_port.h"

namespace vgp {

namespace {

constexpr int kHitPartCount = 3;
PartTest g_partTests[kObjectKindCount][kHitPartCount] = {};

// Script playback marks the objects a playing script uses with flag mark 5;
// those stay hittable although the batch excluded them.
constexpr int32_t kScriptUseFlagMark = 1 << 5;

bool PartHit(HitPart part, SketchPoint point, const GObj* object) {
  if (object->kind < 0 || object->kind >= kObjectKindCount) return false;
  PartTest test = g_partTests[object->kind][static_cast<int>(part)];
  return test && test(point, object);
}

bool KindHits(SketchPoint point, const GObj* object) {
  const ClassDescriptor* row = KindDescriptorOf(object);
  return row && row->hitTest && row->hitTest(point, object) != 0;
}

bool PassesGenus(const GObj* object, const HitFilter* filter) {
  return !filter || filter->genus == 0 || GenusIsA(GenusRow{object->genus}, GenusRow{filter->genus});
}

bool PassesCallback(HitFilterRoutine routine, GObj* object, SketchPoint point, const HitFilter* filter) {
  if (!filter || !routine) return true;
  uint32_t packed = PackPoint(point);
  return routine(object, &packed, filter->userData) != 0;
}

// The selectable box of the Object page is the header's handles flag (the
// flag documents keep with their trailing record 9006).
bool IsSelectable(const GObj* object) { return object->handlesFlag != 0; }

bool IsSelected(const GObj* object) { return object->nextSelected != kNoLink; }

// Edges included, as RectsOverlap; inline because the walk asks it of every object.
inline bool Overlaps(const Rect16& a, const Rect16& b) {
  return a.left <= b.right && b.left <= a.right && a.top <= b.bottom && b.top <= a.bottom;
}

// The member the hit test's walk of a category starts after, and ends
// with: the one selected last, so that repeated clicks on a stack go round
// it; without one (and always in category 9), the head, which is drawn
// first and so lies under the others.
GObj* HitWalkStartsAfter(const Sketch* sketch, int category) {
  GObj* last = category == 9 ? nullptr : sketch->lastSelected[category];
  return last ? last : sketch->categoryLists[category];
}

// Calls visit(object) for each member of a category, starting after `after`
// (at the head when null) and ending with it; stops when visit answers true
// and returns that object.
template <typename Visit>
GObj* WalkCategory(const Sketch* sketch, int category, const GObj* after, Visit&& visit) {
  GObj* head = sketch->categoryLists[category];
  if (!head) return nullptr;
  GObj* start = after ? after->nextInCategory : head;
  GObj* object = start;
  do {
    GObj* next = object->nextInCategory;
    if (visit(object)) return object;
    object = next;
  } while (object != start);
  return nullptr;
}

// The objects near a point or square that the index found, by category, each
// category's run walked in the order WalkCategory takes.
class NearObjects {
 public:
  // False when the sketch keeps no index: the caller walks the lists.
  bool Collect(Sketch* sketch, const Rect16& area) {
    sketch_ = sketch;
    return SpatialIndex_Collect(sketch, area, candidates_);
  }

  template <typename Visit>
  GObj* WalkCategory(int category, const GObj* after, Visit&& visit) const {
    auto begin = std::lower_bound(candidates_.begin(), candidates_.end(), category,
                                  [](const SpatialCandidate& c, int value) { return c.category < value; });
    auto end = begin;
    while (end != candidates_.end() && end->category == category) ++end;
    if (begin == end) return nullptr;
    // After the member the list's walk starts after, round to it.
    auto start = begin;
    int64_t afterPlace = 0;
    if (after && SpatialIndex_PlaceOf(sketch_, after, afterPlace)) {
      start = std::upper_bound(begin, end, afterPlace,
                               [](int64_t value, const SpatialCandidate& c) { return value < c.place; });
    }
    for (auto at = start; at != end; ++at) {
      if (visit(at->object)) return at->object;
    }
    for (auto at = begin; at != start; ++at) {
      if (visit(at->object)) return at->object;
    }
    return nullptr;
  }

 private:
  Sketch* sketch_ = nullptr;
  std::vector<SpatialCandidate> candidates_;
};

// Labels and axis handles are found only when the walk hit no object; the
// object must still pass the caller's tests.
GObj* AcceptFallback(GObj* object, SketchPoint point, const HitFilter* filter) {
  if (!object || !IsHitCandidate(object) || !PassesGenus(object, filter)) return nullptr;
  if (filter && (!PassesCallback(filter->preFilter, object, point, filter) ||
                 !PassesCallback(filter->postFilter, object, point, filter))) {
    return nullptr;
  }
  return object;
}

}  // namespace

void RegisterHitPartTest(int32_t kind, HitPart part, PartTest test) {
  if (kind < 0 || kind >= kObjectKindCount) return;
  g_partTests[kind][static_cast<int>(part)] = test;
}

bool IsHitCandidate(const GObj* object) {
  if (!IsDefinedAndShown(object) || object->toolStepMark != 0) return false;
  return !HasDrawFlag(object, kDrawFlagGhost) || (object->flagMarks & kScriptUseFlagMark) != 0;
}

bool IsNearPoint(PointD point, SketchPoint packed) {
  const int64_t reach = GetHitTolerance() + 3;
  const double x = std::trunc(point.x);
  const double y = std::trunc(point.y);
  return std::fabs(x - packed.x) <= reach && std::fabs(y - packed.y) <= reach;
}

bool IsOnHotSpot(SketchPoint point, GObj* object) {
  // What a click performs stays within its reach when the user made the
  // object unselectable: a button's face, a parameter's stepper, the
  // references of a caption.
  if (object->kind == kButtonKind && PartHit(HitPart::kButtonFace, point, object)) return true;
  if (object->kind == kValueKind) {
    int32_t item = 0;
    if (Parameter_HitTestStepper(object, point, item) != 0) return true;
  }
  GObj* referenced = nullptr;
  int32_t code = 0;
  if (HitTestTextReference(object, point, &referenced, &code)) return true;
  return PartHit(HitPart::kHotSpot, point, object);
}

uint8_t HitFlagsOf(SketchPoint point, GObj* object, const Rect16* toleranceSquare) {
  switch (object->kind) {
    case kPolygonKind:
      return Polygon_HitTestEdges(object, point) ? hit_flag::kOutline : 0;
    case kCircleInteriorKind:
      // The interior keeps the circle's record, so the circle's outline test reads it.
      return Circle_HitTest(point, object) ? hit_flag::kOutline : 0;
    case kArcInteriorKind:
      return ArcInterior_HitTestBoundary(object, point) ? hit_flag::kOutline : 0;
    case kButtonKind:
      return PartHit(HitPart::kButtonFace, point, object) ? hit_flag::kButtonFace : 0;
    default:
      break;
  }
  uint8_t flags = 0;
  const bool outlineKind = object->kind == kStraightKind || object->kind == kCircleKind || object->kind == kAxisKind ||
                           object->kind == kArcKind || (object->kind == kPointArrayKind && IsPathObject(object));
  if (outlineKind) {
    flags = hit_flag::kOutline;
    if (IsPathObject(object)) {
      const Rect16 square = toleranceSquare ? *toleranceSquare : ToleranceSquare(point);
      if (FindImplicitIntersection(square, point, object)) flags |= hit_flag::kImplicitIntersection;
    }
  }
  if (object->kind == kPointArrayKind && PartHit(HitPart::kDomainEnd, point, object)) flags |= hit_flag::kDomainEnd;
  return flags;
}

GObj* HitTest_AtPoint(SketchPoint point, GObj** selectedUnderPoint, bool allObjects, uint8_t* flags,
                      const HitFilter* filter) {
  if (selectedUnderPoint) *selectedUnderPoint = nullptr;
  if (flags) *flags = 0;
  Sketch* sketch = CurrentSketch();
  if (!sketch) return nullptr;
  const Rect16 square = ToleranceSquare(point);
  const bool wantSelected = selectedUnderPoint && sketch->selectionHead;
  GObj* first = nullptr;
  // A pre-filter sees every candidate, near or not: only without one may the
  // walk keep to the objects near the point.
  NearObjects near;
  const bool indexed = !(filter && filter->preFilter) && near.Collect(sketch, square);
  for (int category = 11; category >= 1; --category) {
    auto visit = [&](GObj* object) {
      // The header's first line holds the defined flag, the visibility and the
      // bounds: most objects are turned away there, before the other checks
      // reach further into the header. A filter must see the candidates
      // before their bounds are looked at.
      if (!IsDefinedAndShown(object)) return false;
      if (!filter && !Overlaps(object->bounds, square)) return false;
      if (!IsHitCandidate(object)) return false;
      if (filter && (!PassesGenus(object, filter) || !PassesCallback(filter->preFilter, object, point, filter))) {
        return false;
      }
      if (filter && !Overlaps(object->bounds, square)) return false;
      if (!allObjects && !IsSelectable(object) && !IsOnHotSpot(point, object)) return false;
      if (!KindHits(point, object)) return false;
      if (filter && !PassesCallback(filter->postFilter, object, point, filter)) return false;
      if (!first) {
        first = object;
        if (flags) *flags = HitFlagsOf(point, object, &square);
        return !wantSelected || IsSelected(object);
      }
      return IsSelected(object);
    };
    const GObj* after = HitWalkStartsAfter(sketch, category);
    GObj* found = indexed ? near.WalkCategory(category, after, visit) : WalkCategory(sketch, category, after, visit);
    if (first) {
      if (found && found != first) *selectedUnderPoint = found;
      if (found == first && wantSelected) *selectedUnderPoint = first;
      return first;
    }
  }
  if (!flags) return nullptr;
  if (GObj* labelled = AcceptFallback(FindLabelAt(point), point, filter)) {
    *flags = hit_flag::kLabel;
    return labelled;
  }
  if (GObj* axis = AcceptFallback(FindAxisHandleAt(point), point, filter)) {
    *flags = hit_flag::kAxisHandle;
    return axis;
  }
  return nullptr;
}

GObj* FindLabelAt(SketchPoint point) {
  Sketch* sketch = CurrentSketch();
  if (!sketch) return nullptr;
  NearObjects near;
  const bool indexed = near.Collect(sketch, Rect16{point.x, point.y, point.x, point.y});
  auto visit = [&](GObj* object) {
    if (!IsDefinedAndShown(object) || object->label.shown == 0) return false;
    const ClassDescriptor* row = KindDescriptorOf(object);
    if (!row || !row->hasLabel || row->hasLabel(object) == 0) return false;
    return HitTestLabel(object, point);
  };
  for (int category = 11; category >= 1; --category) {
    const GObj* after = sketch->lastSelected[category];
    GObj* found = indexed ? near.WalkCategory(category, after, visit) : WalkCategory(sketch, category, after, visit);
    if (found) return found;
  }
  return nullptr;
}

bool IsAxisHandleAt(GObj* object, SketchPoint point) {
  if (!object || object->kind != kAxisKind || !IsDefinedAndShown(object)) return false;
  if (!Rect16_ContainsPoint(object->bounds, point)) return false;
  // The numbers are laid out to know where they end; without a measuring
  // port the nearest number anywhere in the axis's bounds is taken.
  ScopedMeasuringPort measuring;
  double offset = 0;
  double value = 0;
  const PointD at{double(point.x), double(point.y)};
  if (const AxisObject* axis = AxisOf(object); axis && measuring.Port()) {
    TextDrawState state;
    state.port = measuring.Port();
    state.style = Axis_TickLabelStyle(*axis);
    return Axis_HitTestValue(object, state, at, value, offset);
  }
  int32_t labelIndex = 0;
  return Axis_ValueAtPosition(object, at, offset, value, labelIndex);
}

GObj* FindAxisHandleAt(SketchPoint point) {
  Sketch* sketch = CurrentSketch();
  if (!sketch) return nullptr;
  auto visit = [&](GObj* object) { return IsAxisHandleAt(object, point); };
  NearObjects near;
  const GObj* after = sketch->lastSelected[4];
  if (near.Collect(sketch, Rect16{point.x, point.y, point.x, point.y})) return near.WalkCategory(4, after, visit);
  return WalkCategory(sketch, 4, after, visit);
}

}  // namespace vgp
