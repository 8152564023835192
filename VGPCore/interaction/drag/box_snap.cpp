// Snapping a dragged box to the box it comes close to.

#include "VGPCore/interaction/drag/box_snap.h"

#include <algorithm>
#include <cstdlib>

#include "VGPCore/construction/commands/motion_undo.h"
#include "VGPCore/construction/sketch/kind_table.h"
#include "VGPCore/construction/sketch/sketch.h"
#include "VGPCore/interaction/drag/moving_set.h"
#include "VGPCore/kinds/transforms/transform_params.h"
#include "VGPCore/text/captions/text_baseline.h"

namespace vgp {

namespace {

// Objects whose kind has no descriptor land in this class too, so they neither snap nor serve as
// partners.
constexpr int32_t kGeometricPositionClass = 3;
// The spacing between boxes of each position class (texts, buttons and pictures).
constexpr int32_t kPositionClassSpacing[2] = {1, 3};
// The one distance serves three times: it widens the search rectangle, caps the edge thresholds
// and limits the final offset on each axis.
constexpr int32_t kSnapReach = 4;

int32_t PositionClassOf(const GObj* object) {
  const ClassDescriptor* kind = KindDescriptorOf(object);
  return kind ? kind->positionClass : kGeometricPositionClass;
}

bool IsSnappableBox(const GObj* object) {
  return object && IsDefinedAndShown(object) && PositionClassOf(object) != kGeometricPositionClass;
}

// Half the class spacing goes on each side, in integer division: class 1 gives 3 / 2 = 1, every
// other class 1 / 2 = 0. The negative inset makes the rectangle larger.
Rect16 Grown(const SnapBox& box) {
  const int32_t half = kPositionClassSpacing[box.positionClass == 1 ? 1 : 0] / 2;
  Rect16 r = box.rect;
  Rect16_InsetSaturating(r, -half, -half);
  return r;
}

int32_t Width(const Rect16& r) { return r.right - r.left; }
int32_t Height(const Rect16& r) { return r.bottom - r.top; }

}  // namespace

// Picks one partner, abuts the grown rectangles on the axis where they lie apart, then lines up
// edges on the other axis. dx and dy are zeroed first, so a false answer without a partner leaves
// no old offset behind.
bool BoxSnapOffset(const SnapBox& dragged, const SnapBox* candidates, size_t count, int32_t& dx, int32_t& dy,
                   size_t* partnerIndex, bool* sideBySide) {
  dx = 0;
  dy = 0;
  const Rect16 d = Grown(dragged);
  Rect16 reach = d;
  Rect16_InsetSaturating(reach, -kSnapReach, -kSnapReach);
  const SnapBox* partner = nullptr;
  Rect16 p{};
  int32_t best = -1;
  for (size_t i = 0; i < count; ++i) {
    if (!candidates[i].usable) continue;
    const Rect16 c = Grown(candidates[i]);
    Rect16 overlap = c;
    if (!RectIntersect(reach, overlap)) continue;
    const int32_t side = std::max(Width(overlap), Height(overlap));
    // The longer side of the overlap decides, not its area. The strict comparison keeps the
    // earlier candidate on a tie.
    if (side > best) {
      best = side;
      partner = &candidates[i];
      p = c;
    }
  }
  if (!partner) return false;
  if (partnerIndex) *partnerIndex = static_cast<size_t>(partner - candidates);
  // A small partner lowers the threshold to half its size: one 4 wide gives 2 instead of 4.
  const int32_t th = std::min(Width(p) / 2, kSnapReach);
  const int32_t tv = std::min(Height(p) / 2, kSnapReach);
  bool vertical = false;
  if (d.top + tv > p.bottom) {
    // The edges end one unit apart. With p.bottom = 100 and d.top = 103, dy is -2 and the dragged
    // top lands on 101.
    dy = p.bottom - d.top + 1;
    vertical = true;
  } else if (p.top + tv >= d.bottom) {
    dy = p.top - d.bottom - 1;
    vertical = true;
  }
  bool horizontal = false;
  if (p.left + th >= d.right + 1) {
    dx = p.left - d.right - 1;
    horizontal = true;
  } else if (d.left + th > p.right) {
    dx = p.right - d.left + 1;
    horizontal = true;
  }
  if (horizontal) {
    // Being side by side takes precedence at a corner: this replaces the dy that abutted the boxes
    // vertically. The smaller shift of tops or bottoms is used, tops on a tie.
    const int32_t tops = p.top - d.top;
    const int32_t bottoms = p.bottom - d.bottom;
    dy = std::abs(bottoms) < std::abs(tops) ? bottoms : tops;
  } else if (vertical) {
    if (std::abs(p.left - d.left) <= th) {
      dx = p.left - d.left;
    } else if (std::abs(p.right - d.right) <= th) {
      dx = p.right - d.right;
    }
  }
  // Each axis is dropped by itself, so boxes side by side whose tops and bottoms are both far
  // apart still abut through dx alone.
  if (std::abs(dx) > kSnapReach) dx = 0;
  if (std::abs(dy) > kSnapReach) dy = 0;
  if (sideBySide) *sideBySide = horizontal;
  return dx != 0 || dy != 0;
}

void CollectBoxSnapCandidates(InteractiveDrag& drag) {
  drag.boxCandidates.clear();
  Sketch* sketch = CurrentSketch();
  if (!sketch || !IsSnappableBox(drag.underPointer)) return;
  // The motionState read in the loop below depends on the moving set, so this must come first.
  EnsureMovingSet();
  try {
    for (GObj* o = sketch->firstObject; o && o != kNoLink; o = o->nextInOrder) {
      if (o->motionState == kNotMoving && o->visibility == kObjectShown &&
          PositionClassOf(o) != kGeometricPositionClass) {
        drag.boxCandidates.push_back(o);
      }
    }
  } catch (const std::bad_alloc&) {
    drag.boxCandidates.clear();  // no snapping for this drag
    return;
  }
  // BoxSnapOffset keeps the first of equal overlaps, so reversing lets the object constructed last
  // win.
  std::reverse(drag.boxCandidates.begin(), drag.boxCandidates.end());
}

void ApplyBoxSnap(InteractiveDrag& drag) {
  if (drag.boxCandidates.empty() || !IsSnappableBox(drag.underPointer)) return;
  std::vector<SnapBox> boxes;
  boxes.reserve(drag.boxCandidates.size());
  // Bounds and usability are read afresh on each call, and boxes keeps the order of boxCandidates
  // so that the partner index fits both.
  for (GObj* o : drag.boxCandidates) boxes.push_back({o->bounds, PositionClassOf(o), IsDefinedAndShown(o)});
  const SnapBox dragged{drag.underPointer->bounds, PositionClassOf(drag.underPointer), true};
  int32_t dx = 0;
  int32_t dy = 0;
  size_t partner = 0;
  bool sideBySide = false;
  if (!BoxSnapOffset(dragged, boxes.data(), boxes.size(), dx, dy, &partner, &sideBySide)) return;
  int32_t mine = 0, theirs = 0;
  if (sideBySide && Text_BaselinePair(drag.underPointer, drag.boxCandidates[partner], mine, theirs) &&
      std::abs(theirs - mine) <= kSnapReach) {
    dy = theirs - mine;
  }
  TransformParams params;
  params.dx = dx;
  params.dy = dy;
  // Every moving box gets the same shift, not just the one under the pointer, so boxes dragged
  // together keep their distances.
  for (const DragRecord& record : drag.records->records) {
    GObj* o = record.object;
    if (!o || !DragRecordMovesObject(record) || !IsSnappableBox(o)) continue;
    const ClassDescriptor* kind = KindDescriptorOf(o);
    if (kind && kind->transform) kind->transform(o, o, &params, &PointTransform_Translate);
  }
}

}  // namespace vgp
