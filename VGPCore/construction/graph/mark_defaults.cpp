// Finding and marking a default centre, mirror, coordinate system or plot domain when nothing is marked.

#include "VGPCore/construction/graph/mark_defaults.h"

#include <cmath>
#include <limits>
#include <numbers>

#include "VGPCore/construction/graph/marks.h"
#include "VGPCore/construction/graph/object_creation.h"
#include "VGPCore/construction/graph/object_visibility.h"
#include "VGPCore/construction/sketch/construction_order.h"
#include "VGPCore/construction/sketch/object_kind_services.h"
#include "VGPCore/construction/sketch/sketch.h"
#include "VGPCore/construction/tables/construction_checks.h"
#include "VGPCore/construction/tables/named_rows.h"

namespace vgp {

namespace {

// Supplies a centre, mirror, coordinate system or plot domain to commands that find nothing
// marked. The searches prefer a usable mark, then walk the current sketch's objects for the best
// candidate and mark it through Marks_Set; only a coordinate system search without create leaves
// the marks alone. Nearness is measured from the middle of the visible rectangle, or from this
// fixed point when the sketch has no view. A missing centre or coordinate system can be created,
// while a missing mirror gives null.
constexpr PointD kCentreWithoutView{100, 100};

bool HasView(const Sketch* sketch) { return sketch->view != nullptr; }

// The middle of the visible rectangle, in sketch coordinates.
PointD ViewCentre(const Sketch* sketch) {
  if (!HasView(sketch)) return kCentreWithoutView;
  const Rect16& r = sketch->visibleRect;
  // Dividing by 2.0 keeps the half, and floor after adding 0.5 rounds it up: edges 0 and 101 give
  // 50.5, which becomes 51.
  return PointD{std::floor((r.left + r.right) / 2.0 + 0.5), std::floor((r.top + r.bottom) / 2.0 + 0.5)};
}

PointD PositionOf(const GObj* point) {
  PointD at;
  if (ObjectKindServicesInUse().PointPosition(point, at)) return at;
  // When the kind services give no position, the middle of the bounds stands in for it.
  return PointD{(point->bounds.left + point->bounds.right) / 2.0, (point->bounds.top + point->bounds.bottom) / 2.0};
}

bool Inside(const Rect16& r, PointD p) { return p.x >= r.left && p.x <= r.right && p.y >= r.top && p.y <= r.bottom; }

bool IsPoint(const GObj* o) { return GenusIsA(GenusRow{o->genus}, GenusRow{kPointGenus}); }

GObj* NearestPoint(const Sketch* sketch, PointD centre, bool visibleInsideOnly) {
  GObj* best = nullptr;
  double bestDistance = std::numeric_limits<double>::infinity();
  for (GObj* o = sketch->firstObject; o; o = o->nextInOrder) {
    if (!IsPoint(o) || !o->defined) continue;
    const PointD p = PositionOf(o);
    // Without a view there is no visible rectangle to test against, so being shown is enough.
    if (visibleInsideOnly && (o->visibility != kObjectShown || (HasView(sketch) && !Inside(sketch->visibleRect, p)))) {
      continue;
    }
    const double d = std::hypot(p.x - centre.x, p.y - centre.y);
    // The strict comparison keeps the object that comes first in construction order when two are
    // equally near.
    if (d < bestDistance) {
      bestDistance = d;
      best = o;
    }
  }
  return best;
}

void ShowAndMark(GObj* object, int32_t slot) {
  if (object->visibility != kObjectShown) SetObjectHidden(object, kObjectShown, false);
  Marks_Set(slot, object, nullptr, true);
}

bool VisibleSystem(const GObj* system) {
  if (system->visibility == kObjectShown) return true;
  // A hidden system whose axes are shown still looks shown.
  size_t count = 0;
  GObj* const* parents = ParentsOf(system, &count);
  // The count is tested first because both of the first two parents are read.
  return count >= 2 && parents[0]->visibility == kObjectShown && parents[1]->visibility == kObjectShown;
}

}  // namespace

GObj* Marks_FindCentre(int32_t purpose) {
  Sketch* sketch = CurrentSketch();
  if (!sketch) return nullptr;
  // A marked centre that the user hid is returned as it is; it is neither shown nor marked again.
  if (GObj* marked = Marks_Get(true, kMarkCentre)) return marked;
  // All suggestions are tried among shown objects before hidden ones count, so a shown angle mark
  // vertex wins over a hidden vertex of an angle by points, even for a rotation.
  for (bool allowHidden : {false, true}) {
    GObj* found = nullptr;
    if (purpose == kCentreForRotation) found = Marks_Get(allowHidden, kMarkAngleByPoints);
    if (!found) found = Marks_Get(allowHidden, kMarkAngleMark);
    if (!found) found = Marks_Get(allowHidden, kMarkCoordinateSystem);
    // The third point's slot can be filled while its group is still incomplete, so the head is
    // asked first.
    if (!found && Marks_IsSet(kMarkRatioOfPoints)) found = Marks_Get(allowHidden, kMarkRatioThirdPoint);
    if (!found && purpose == kCentreForDilation) found = Marks_Get(allowHidden, kMarkAngleByPoints);
    if (found) {
      ShowAndMark(found, kMarkCentre);
      return found;
    }
  }
  const PointD centre = ViewCentre(sketch);
  // Shown points inside the view come first; failing that, the nearest defined point anywhere is
  // taken, and ShowAndMark makes it visible if it was hidden.
  GObj* nearest = NearestPoint(sketch, centre, true);
  if (!nearest) nearest = NearestPoint(sketch, centre, false);
  if (!nearest) {
    uint16_t flags = 0;
    nearest = CreateConstrainedObject(0, kFreeObjectRow, 0, nullptr, 0, true, true, &flags);
    if (!nearest) return nullptr;
    ObjectKindServicesInUse().SetPointPosition(nearest, centre);
    nearest->defined = 1;
  }
  ShowAndMark(nearest, kMarkCentre);
  return nearest;
}

GObj* Marks_FindMirror() {
  Sketch* sketch = CurrentSketch();
  if (!sketch) return nullptr;
  if (GObj* marked = Marks_Get(true, kMarkMirror)) return marked;
  ObjectKindServices& kinds = ObjectKindServicesInUse();
  const PointD c = ViewCentre(sketch);
  // The first pass looks at shown lines and the second at those the user hid, so a shown line wins
  // however far away it is.
  for (int32_t pass = 0; pass < 2; ++pass) {
    GObj* best = nullptr;
    double bestDistance = std::numeric_limits<double>::infinity();
    for (GObj* o = sketch->firstObject; o; o = o->nextInOrder) {
      if ((o->kind != kStraightKind && o->kind != kAxisKind) || !o->defined) continue;
      if (o->visibility != (pass == 0 ? kObjectShown : kObjectHiddenByUser)) continue;
      PointD a;
      PointD b;
      if (!kinds.LineThrough(o, a, b)) continue;
      const double dx = b.x - a.x;
      const double dy = b.y - a.y;
      double d = 0;
      // A vertical line has no finite slope, so its distance is simply the horizontal one.
      if (dx == 0) {
        d = std::fabs(a.x - c.x);
      } else {
        const double m = dy / dx;
        // This is the distance to the endless line through a and b, not to the stretch between
        // them. With a at (0, 0), b at (10, 10) and c at (4, 0), m is 1 and d is 4 / sqrt(2),
        // about 2.83.
        d = std::fabs(m * (c.x - a.x) + (a.y - c.y)) / std::sqrt(m * m + 1);
      }
      if (d < bestDistance) {
        bestDistance = d;
        best = o;
      }
    }
    if (best) {
      ShowAndMark(best, kMarkMirror);
      return best;
    }
  }
  return nullptr;
}

GObj* Marks_FindCoordinateSystem(int32_t form, int32_t xSetting, int32_t ySetting, bool create, int32_t* changed,
                                 bool search, double xExtent, double yExtent) {
  Sketch* sketch = CurrentSketch();
  if (changed) *changed = 0;
  if (!sketch) return nullptr;
  const MarkEntry& marked = sketch->marks[kMarkCoordinateSystem];
  if (!search && marked.state == kMarkPresent && marked.object && marked.object->defined) return marked.object;
  ObjectKindServices& kinds = ObjectKindServicesInUse();
  GObj* best = nullptr;
  int32_t bestScore = -1;
  // The highest possible score is 6, so the walk ends there. Starting from -1 lets a candidate
  // that scores 0 still be chosen over none.
  for (GObj* o = sketch->firstObject; o && bestScore < 6; o = o->nextInOrder) {
    // The system in the mark slot is passed over, so a search always answers with a different one.
    if (o == marked.object || !o->defined || !GenusIsA(GenusRow{o->genus}, GenusRow{kCoordinateSystemGenus})) {
      continue;
    }
    int32_t x = 0;
    int32_t y = 0;
    int32_t score = 0;
    if (kinds.AxisSettings(o, x, y)) score += (x == xSetting ? 1 : 0) + (y == ySetting ? 1 : 0);
    // Visibility outweighs the settings: a visible system that matches neither axis scores 4, a
    // hidden one that matches both only 2.
    if (VisibleSystem(o)) score += 4;
    if (score > bestScore) {
      bestScore = score;
      best = o;
    }
  }
  if (!create) return best;
  if (best) {
    // A system that counted as visible only through its axes is hidden itself, so it is shown here
    // too and reported as a change.
    if (best->visibility != kObjectShown) {
      kinds.ShowCoordinateSystem(best);
      if (changed) *changed = 1;
    }
    Marks_Set(kMarkCoordinateSystem, best, nullptr, true);
    return best;
  }
  GObj* made = kinds.CreateCoordinateSystem(form, xSetting, ySetting, xExtent, yExtent);
  if (made) {
    Marks_Set(kMarkCoordinateSystem, made, nullptr, false);
    if (changed) *changed = 1;
  }
  return made;
}

GObj* Marks_SystemToUse(int32_t* changed) {
  return Marks_FindCoordinateSystem(kWantedSquareGrid, 0, 0, true, changed, false, 0, 0);
}

void DefaultPlotDomain(GObj* plot, int32_t form) {
  ObjectKindServices& kinds = ObjectKindServicesInUse();
  // This form gets a full turn, which needs neither a view nor a coordinate system.
  if (form == 2) {
    kinds.SetPlotDomain(plot, 0.0, 2 * std::numbers::pi, form);
    return;
  }
  Sketch* sketch = CurrentSketch();
  GObj* system = static_cast<GObj*>(PointerList_At(plot->parents, 1));
  PointD origin;
  double xs = 0;
  double ys = 0;
  // The order of the tests matters: the frame is asked for only once the system is known to exist,
  // and zero scales are turned away before the lambdas below divide by them.
  if (!sketch || !HasView(sketch) || !system || !system->defined || !kinds.CoordinateFrame(system, origin, xs, ys) ||
      xs == 0 || ys == 0) {
    kinds.SetPlotDomain(plot, 10.0, -10.0, form);
    return;
  }
  const Rect16& r = sketch->visibleRect;
  auto xAt = [&](double edge) { return (edge - origin.x) / xs; };
  // The sign is turned so that edges above the origin give positive values: with origin.y 200 and
  // ys 50, an edge at 100 gives 2.
  auto yAt = [&](double edge) { return -(edge - origin.y) / ys; };
  switch (form) {
    case 1:
      kinds.SetPlotDomain(plot, yAt(r.top), yAt(r.bottom), form);
      break;
    case 3: {
      double end = xAt(r.right);
      // When the right edge lies left of the origin, the end would fall below the start at 0, so
      // half the view's width is used: 400 wide at scale 50 gives 4.
      if (end < 0) end = ((r.right - r.left) / 2) / xs;
      kinds.SetPlotDomain(plot, 0.0, end, form);
      break;
    }
    default:
      kinds.SetPlotDomain(plot, xAt(r.left), xAt(r.right), form);
      break;
  }
}

}  // namespace vgp
