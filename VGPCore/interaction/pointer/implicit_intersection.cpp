// The implicit-intersection search of the hit test.

#include "VGPCore/interaction/pointer/implicit_intersection.h"

#include <algorithm>
#include <vector>

#include "VGPCore/construction/sketch/kind_defaults.h"
#include "VGPCore/construction/sketch/kind_table.h"
#include "VGPCore/construction/sketch/sketch.h"
#include "VGPCore/construction/sketch/spatial_index.h"
#include "VGPCore/construction/tables/named_rows.h"
#include "VGPCore/kinds/paths/path_intersection_cache.h"
#include "VGPCore/kinds/paths/path_intersections.h"
#include "VGPCore/kinds/paths/path_object_geometry.h"

namespace vgp {

namespace {

// Finds where the path that was hit crosses another path close to the click.
// FindImplicitIntersection goes through the candidate paths by category, IsCrossingCandidate
// discards those not under the point, and IntersectNear computes the crossing. The first pair
// accepted is kept in g_found, which GetImplicitIntersection returns. A search that fails leaves
// g_found as it was, so its result means something for the latest click only after a search that
// returned true.
ImplicitIntersection g_found;

// The kinds whose paths a click may cross, in the order their categories are searched.
constexpr int32_t kCrossingKinds[] = {kArcKind,    kArcInteriorKind, kCircleInteriorKind, kPolygonKind, kStraightKind,
                                      kCircleKind, kAxisKind};

bool CountsAsCircle(const GObj* object) { return object->kind == kCircleKind || object->kind == kArcKind; }

double SquaredDistance(PointD p, SketchPoint q) {
  const double dx = p.x - q.x;
  const double dy = p.y - q.y;
  return dx * dx + dy * dy;
}

// The bounds check comes before the kind's own hit test, which must also accept the point: both
// paths have to pass under the click, not merely cross when extended.
bool IsCrossingCandidate(GObj* b, GObj* a, const Rect16& square, SketchPoint point) {
  if (b == a || !IsHitCandidate(b) || !IsPathObject(b) || !RectsOverlap(b->bounds, square)) return false;
  const ClassDescriptor* row = KindDescriptorOf(b);
  return row && row->hitTest && row->hitTest(point, b) != 0;
}

}  // namespace

void ForgetImplicitIntersection() { g_found = ImplicitIntersection{}; }

ImplicitIntersection GetImplicitIntersection() { return g_found; }

bool IntersectNear(GObj* a, GObj* b, SketchPoint point, ImplicitIntersection& out) {
  // A sampled curve with a simple path, or two plots of one form in one
  // system, cross where their cached intersections say.
  const GObj* first = a;
  const GObj* second = b;
  // From here the pair is taken from first and second, not a and b, so the result keeps the order
  // this call settled on. A pair accepted here never falls through to the line and circle cases
  // below.
  if (Intersection_OrderPair(first, second)) {
    GObj* p = const_cast<GObj*>(first);
    GObj* q = const_cast<GObj*>(second);
    PointD at;
    if (!FindIntersectionNear(p, q, PointD{static_cast<double>(point.x), static_cast<double>(point.y)}, at) ||
        !IsNearPoint(at, point)) {
      return false;
    }
    out = ImplicitIntersection{p, q, kPathIntersectionRow, at};
    return true;
  }
  // A circle goes second when only one of the two is a circle.
  if (CountsAsCircle(a) && !CountsAsCircle(b)) std::swap(a, b);
  // After the swap, one circle means b is the circle and a must supply a line record; arcs count
  // as circles.
  const int circles = (CountsAsCircle(a) ? 1 : 0) + (CountsAsCircle(b) ? 1 : 0);
  LineRecord lineA, lineB;
  LineType typeA = kLineTypeLine, typeB = kLineTypeLine;
  // Stays false for circles and for paths that give no line record; such a path ends in a false
  // return below.
  const bool straightA = !CountsAsCircle(a) && GetLineRecord(a, &lineA, &typeA, nullptr);
  const bool straightB = !CountsAsCircle(b) && GetLineRecord(b, &lineB, &typeB, nullptr);
  PointD at;
  if (circles == 0) {
    if (!straightA || !straightB || !IntersectLines(lineA, typeA, lineB, typeB, &at, nullptr)) return false;
    if (!IsNearPoint(at, point)) return false;
    out = ImplicitIntersection{a, b, kLineLineRow, at};
    return true;
  }
  const int32_t baseRow = circles == 1 ? kLineCircleFirstRow : kCircleCircleFirstRow;
  CircleLike circleB;
  if (!GetCircleLike(b, circleB)) return false;
  CircleLike circleA;
  if (circles == 2 && !GetCircleLike(a, circleA)) return false;
  if (circles == 1 && !straightA) return false;
  bool found = false;
  double best = 0;
  for (int index = 0; index < 2; ++index) {
    // Root 1 goes with the base row and root -1 with the row after it, so the stored row tells
    // which of the two crossings was clicked.
    const int root = index == 0 ? 1 : -1;
    const bool exists = circles == 1 ? IntersectLineCircle(lineA, circleB, typeA, root, &at, nullptr)
                                     : IntersectCircles(circleA, circleB, root, &at);
    if (!exists || !IsNearPoint(at, point)) continue;
    // Both roots can be near enough, and the closer one wins. For a click at (10, 10) with roots
    // at (12, 10) and (10, 13), the squared distances are 4 and 9, so the first is kept.
    const double distance = SquaredDistance(at, point);
    // On equal distance the first root stays.
    if (!found || distance < best) {
      out = ImplicitIntersection{a, b, baseRow + index, at};
      best = distance;
      found = true;
    }
  }
  return found;
}

bool FindImplicitIntersection(const Rect16& toleranceSquare, SketchPoint point, GObj* hit) {
  Sketch* sketch = CurrentSketch();
  if (!sketch) return false;
  // Only paths whose bounds meet the square can cross there: the index's
  // candidates, each category's in the order of its list from the head.
  std::vector<SpatialCandidate> near;
  const bool indexed = SpatialIndex_Collect(sketch, toleranceSquare, near);
  bool visited[kCategoryCount] = {};
  for (int32_t kind : kCrossingKinds) {
    const ClassDescriptor* row = KindDescriptor(KindId{kind});
    // Kinds may share a category, and visited keeps its list from being searched twice. The range
    // check also guards the index into visited.
    if (!row || row->category <= 0 || row->category >= kCategoryCount || visited[row->category]) continue;
    visited[row->category] = true;
    if (indexed) {
      // The binary search relies on the candidates being sorted by category; the loop then stops
      // at the first one of another category.
      auto at = std::lower_bound(near.begin(), near.end(), row->category,
                                 [](const SpatialCandidate& c, int32_t value) { return c.category < value; });
      for (; at != near.end() && at->category == row->category; ++at) {
        ImplicitIntersection found;
        if (IsCrossingCandidate(at->object, hit, toleranceSquare, point) &&
            IntersectNear(hit, at->object, point, found)) {
          g_found = found;
          return true;
        }
      }
      continue;
    }
    GObj* head = sketch->categoryLists[row->category];
    if (!head) continue;
    GObj* b = head;
    // The category list is a ring, so the walk ends on coming back to the head, and a single
    // member is still tested once.
    do {
      ImplicitIntersection found;
      if (IsCrossingCandidate(b, hit, toleranceSquare, point) && IntersectNear(hit, b, point, found)) {
        g_found = found;
        return true;
      }
      b = b->nextInCategory;
    } while (b != head);
  }
  return false;
}

}  // namespace vgp
