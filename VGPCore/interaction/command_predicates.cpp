// The predicates of the state-rule programs.

#include "VGPCore/interaction/command_predicates.h"

#include <cmath>
#include <vector>

#include "VGPCore/construction/graph/marks.h"
#include "VGPCore/construction/sketch/construction_order.h"
#include "VGPCore/construction/sketch/idle_scheduler.h"
#include "VGPCore/construction/sketch/sketch.h"
#include "VGPCore/construction/tables/construction_checks.h"
#include "VGPCore/construction/tables/named_rows.h"
#include "VGPCore/interaction/calculate/color_by_value_command.h"
#include "VGPCore/interaction/command_conditions.h"
#include "VGPCore/interaction/command_state_sources.h"
#include "VGPCore/interaction/command_table.h"
#include "VGPCore/interaction/commands/coordinate_system_commands.h"
#include "VGPCore/interaction/menu_bindings.h"
#include "VGPCore/kinds/coordinates/coordinate_system.h"
#include "VGPCore/kinds/paths/path_object_geometry.h"
#include "VGPCore/kinds/points/intersection_geometry.h"
#include "VGPCore/kinds/records/parent_values.h"

namespace vgp {

namespace {

// Answers the numbered questions that state-rule programs ask about the current sketch's
// selection. RunCommandPredicate picks the test, and most tests walk the selection list afresh, so
// the order of selection decides which object plays which part. Collinearity and the intersection
// count of the first pair are kept in the shared CommandConditions until the next gathering. The
// locus test works differently: it answers at once, notes the asking slot and leaves the real
// classification to an idle task, which writes its result into the binding.
constexpr double kCollinearTolerance = 0.0004;
constexpr double kConcyclicTolerance = 0.0008;
constexpr int32_t kLocusTaskPriority = 10;
constexpr int32_t kRuleFormOne = 1;
constexpr int32_t kTableRowsNeeded = 3;

// Counts from 0 in selection order; null when there is no current sketch or the list is too short.
const GObj* Nth(size_t n) {
  const Sketch* sketch = CurrentSketch();
  const GObj* o = sketch ? sketch->selectionHead : nullptr;
  for (; o && n > 0; --n) o = o->nextSelected;
  return o;
}

bool IsPoint(const GObj* o) { return o->kind == kPointKind; }
PointD At(const GObj* point) { return ParentPointPosition(point); }

// Keeps selection order, on which Between and the form of Concyclic without a circle depend.
std::vector<const GObj*> SelectedPoints() {
  std::vector<const GObj*> points;
  for (const GObj* o = Nth(0); o; o = o->nextSelected) {
    if (IsPoint(o)) points.push_back(o);
  }
  return points;
}

// Twice the signed area of the triangle abc, zero when the points lie on one line. It grows with
// the distances between the points, not only with the angle.
double Cross(PointD a, PointD b, PointD c) { return (a.x - b.x) * (c.y - b.y) - (a.y - b.y) * (c.x - b.x); }

// P1, cached until the conditions are gathered again.
bool Collinear() {
  CommandConditions& c = Conditions();
  if (c.collinear == kNotComputed) {
    const std::vector<const GObj*> p = SelectedPoints();
    // For (0,0), (1,0), (2,0.0003) the cross product is -0.0003, within 0.0004, so they count as
    // collinear. Only the first three points are tested; fewer than three give false, which is
    // cached too.
    c.collinear = p.size() >= 3 && std::fabs(Cross(At(p[0]), At(p[1]), At(p[2]))) < kCollinearTolerance;
    c.flags[kCondCollinearComputed] = 1;
  }
  return c.collinear != 0;
}

bool Between() {
  if (!Collinear()) return false;
  const std::vector<const GObj*> p = SelectedPoints();
  const PointD a = At(p[0]);
  const PointD b = At(p[1]);
  const PointD cc = At(p[2]);
  const double abx = a.x - b.x;
  const double aby = a.y - b.y;
  const double length = abx * abx + aby * aby;
  // Coincident points pass the collinear test, so a equal to b must be stopped before the
  // division.
  if (length == 0) return false;
  // Negative when a and c lie on opposite sides of b, so the second point is the one between. With
  // a=0, b=1, c=3 on an axis this is (-1)(2)/1 = -2, true; c equal to b gives 0, false.
  return (abx * (cc.x - b.x) + aby * (cc.y - b.y)) / length < 0;
}

bool Concyclic() {
  const std::vector<const GObj*> points = SelectedPoints();
  const GObj* circle = nullptr;
  for (const GObj* o = Nth(0); o; o = o->nextSelected) {
    // With several circles selected, the last one in the list is used.
    if (o->kind == kCircleKind) circle = o;
  }
  if (circle) {
    CircleLike shape;
    if (!GetCircleLike(circle, shape)) return false;
    const double r2 = shape.radius * shape.radius;
    for (const GObj* p : points) {
      // Squared distances differ by about 2r times the error in distance, so scaling the tolerance
      // by r allows roughly 0.0004 of distance at any radius. For r = 2 the squares may differ by
      // less than 0.0016.
      if (std::fabs(SquaredDistance(At(p), shape.centre) - r2) >= kConcyclicTolerance * shape.radius) return false;
    }
    return true;
  }
  // In list order the last point is the centre and the one before it fixes the radius.
  if (points.size() < 3) return false;
  const PointD centre = At(points.back());
  const double g = SquaredDistance(At(points[points.size() - 2]), centre);
  for (size_t i = 0; i + 2 < points.size(); ++i) {
    // Here the tolerance is relative to the squared radius g: with g = 4 the squares must differ
    // by less than 0.0032. A zero g fails, since no difference is below zero.
    if (std::fabs(SquaredDistance(At(points[i]), centre) - g) >= kConcyclicTolerance * g) return false;
  }
  return true;
}

bool LineOf(const GObj* o, LineRecord& line, LineType& type) {
  bool isArc = false;
  return GetLineRecord(o, &line, &type, &isArc);
}

std::vector<const GObj*> SelectedOfKind(int32_t kind) {
  std::vector<const GObj*> out;
  for (const GObj* o = Nth(0); o; o = o->nextSelected) {
    if (o->kind == kind) out.push_back(o);
  }
  return out;
}

bool StraightsMeet() {
  const std::vector<const GObj*> s = SelectedOfKind(kStraightKind);
  if (s.size() < 2) return false;
  LineRecord a, b;
  LineType ta, tb;
  if (!LineOf(s[0], a, ta) || !LineOf(s[1], b, tb)) return false;
  PointD at;
  ParameterPair pair;
  return IntersectLines(a, ta, b, tb, &at, &pair);
}

bool RayMeetsPolygon() {
  const std::vector<const GObj*> rays = SelectedOfKind(kStraightKind);
  const std::vector<const GObj*> polygons = SelectedOfKind(kPolygonKind);
  // Both objects must be defined before their geometry is read; only the first of each kind is
  // used.
  if (rays.empty() || polygons.empty() || !rays[0]->defined || !polygons[0]->defined) return false;
  LineRecord line;
  LineType type;
  if (!LineOf(rays[0], line, type)) return false;
  size_t count = 0;
  GObj* const* vertices = ParentsOf(polygons[0], &count);
  std::vector<PointD> at;
  for (size_t i = 0; i < count; ++i) at.push_back(At(vertices[i]));
  PointD meet;
  return !at.empty() && IntersectLineWithPolyline(line, at, polygons[0]->bounds, &meet);
}

bool SharedEndpoint() {
  const std::vector<const GObj*> s = SelectedOfKind(kStraightKind);
  if (s.size() < 2) return false;
  LineRecord a, b;
  LineType ta, tb;
  if (!LineOf(s[0], a, ta) || !LineOf(s[1], b, tb)) return false;
  PointD other2, shared, other1;
  if (!FindSharedEndpoint(a, s[0]->genus, b, s[1]->genus, &other2, &shared, &other1)) return false;
  for (const GObj* p : SelectedPoints()) {
    const PointD q = At(p);
    // The comparison is exact, with no tolerance. With no points selected the loop is empty and
    // the shared endpoint alone is enough.
    if (q.x != shared.x || q.y != shared.y) return false;
  }
  return true;
}

// Line and circle, or two circles: how many distinct points they share.
int32_t GeometricIntersections(const GObj* a, const GObj* b) {
  LineRecord line;
  LineType type;
  CircleLike first, second;
  // Puts the line first, so the branch below handles a line and a circle in either order of
  // selection.
  if (LineOf(b, line, type) && !LineOf(a, line, type)) std::swap(a, b);
  if (LineOf(a, line, type) && GetCircleLike(b, second)) {
    PointD p1, p2;
    ParameterPair pair;
    const bool r1 = IntersectLineCircle(line, second, type, 1, &p1, &pair);
    const bool r2 = IntersectLineCircle(line, second, type, -1, &p2, &pair);
    // Both solutions exist, but at a tangent they are the same point and count once.
    if (r1 && r2) return p1.x == p2.x && p1.y == p2.y ? 1 : 2;
    return (r1 ? 1 : 0) + (r2 ? 1 : 0);
  }
  if (GetCircleLike(a, first) && GetCircleLike(b, second)) {
    PointD p1, p2;
    const bool r1 = IntersectCircles(first, second, 1, &p1);
    const bool r2 = IntersectCircles(first, second, 2, &p2);
    if (r1 && r2) return p1.x == p2.x && p1.y == p2.y ? 1 : 2;
    return (r1 ? 1 : 0) + (r2 ? 1 : 0);
  }
  // Pairs that are neither line and circle nor two circles, two lines among them, are counted by
  // the installed source.
  return StateSources().pathIntersectionCount(a, b);
}

bool IsIndependentPointOrParameter(const GObj* o) {
  const bool row = o->constraint == kFreeRow || o->constraint == kPointOnPathRow;
  // A calculation has the form of a parameter too, but it is not free.
  return row && (o->kind == kPointKind || (o->kind == kValueKind && StateSources().valueForm(o) == 4));
}

// Parent 0 must be a point and parent 1 a rule of form one, for each selected object. An empty
// selection passes, so the caller has to test the count first.
bool IterationsOfRuleOne() {
  for (const GObj* o = Nth(0); o; o = o->nextSelected) {
    if (o->kind != kIteratedImageKind) return false;
    const GObj* first = static_cast<const GObj*>(PointerList_At(o->parents, 0));
    const GObj* rule = static_cast<const GObj*>(PointerList_At(o->parents, 1));
    if (!first || first->kind != kPointKind || !rule || StateSources().iterationRuleForm(rule) != kRuleFormOne) {
      return false;
    }
  }
  return true;
}

bool PairsOfMovements() {
  size_t n = 0;
  const GObj* previous = nullptr;
  for (const GObj* o = Nth(0); o; o = o->nextSelected, ++n) {
    // An odd index closes a pair with the object before it. For point, point, value, parameter the
    // pairs are checked at n = 1 and n = 3, and the loop ends with n = 4. In a value pair the
    // parameter must come second.
    if (n % 2 == 1) {
      const bool points = IsPoint(previous) && IsPoint(o);
      const bool valueToParameter =
          GenusIsA(GenusRow{previous->genus}, GenusRow{18}) && GenusIsA(GenusRow{o->genus}, GenusRow{kParameterGenus});
      if (!points && !valueToParameter) return false;
    }
    previous = o;
  }
  return n > 0 && n % 2 == 0;
}

bool MarkedSystemDefined() {
  // The marked system itself: asking for its origin could make a point.
  const GObj* system = CurrentCoordinateSystem();
  return system && system->defined;
}

bool BelongsToCoordinateSystem(const GObj* o) {
  if (!o) return false;
  if (o->kind == kCoordinateSystemKind || o->kind == kAxisKind) return true;
  // The range test relies on the unit point rows being numbered consecutively.
  return o->genus == kUnitPointGenus || (o->constraint >= kUnitPointXRow && o->constraint <= kUnitPointAxisFreeRow);
}

// --- the deferred locus test ---------------------------------------------------

struct LocusTest {
  uint16_t locusSlot = 0;
  uint16_t otherSlot = 0;
  bool hasLocusSlot = false;
  bool hasOtherSlot = false;
  // Starts with a null sketch, so the first request whose signature names a sketch counts as a new
  // selection.
  SelectionSignature last;
  IdleTask task;
  LocusClassifier classifier = nullptr;
};
// The idle task lives inside this object, so the object must not be overwritten while the task is
// queued.
LocusTest g_locus;

void Report(uint16_t slot, bool has, int32_t row) {
  if (!has || !g_locus.classifier) return;
  LocusTestResult result;
  // When the classifier returns false the binding keeps the state it had.
  if (g_locus.classifier(row, result)) {
    SetBoundItemState(slot, result.enabled, result.display, result.executeIndex, result.argument);
  }
}

int32_t RunLocusTask(IdleTask*, int32_t) {
  Sketch* previous = nullptr;
  // An idle task runs outside any command evaluation, so it sets the front sketch itself and
  // restores the previous one.
  SetCurrentSketch(FrontSketch(), &previous);
  Report(g_locus.locusSlot, g_locus.hasLocusSlot, kLocusCommandRow);
  Report(g_locus.otherSlot, g_locus.hasOtherSlot, kCreateCustomTransformCommandRow);
  SetCurrentSketch(previous);
  return 0;
}

// The slot is noted before the signature is compared. If both rows ask for the same selection, the
// first queues the task and the second only adds its slot, and one run then reports to both. The
// answer is 1 in every case, so the item follows the rest of its program until the task reports.
int32_t DeferredLocusTest(uint16_t slot, int32_t row) {
  if (row == kLocusCommandRow) {
    g_locus.locusSlot = slot;
    g_locus.hasLocusSlot = true;
  } else {
    g_locus.otherSlot = slot;
    g_locus.hasOtherSlot = true;
  }
  const SelectionSignature& now = Conditions().signature;
  if (!(now == g_locus.last)) {
    g_locus.last = now;
    // A task already queued is not added twice; it reads the slots and the front sketch only when
    // it runs.
    if (g_locus.classifier && !g_locus.task.active) IdleTask_Add(&g_locus.task, &RunLocusTask, kLocusTaskPriority);
  }
  return 1;
}

}  // namespace

void SetLocusClassifier(LocusClassifier classifier) { g_locus.classifier = classifier; }

// The task is removed from the idle list before its storage is reset. The classifier is carried
// over because it is installed once, not per selection.
void ResetLocusTest() {
  if (g_locus.task.active) IdleTask_Remove(&g_locus.task);
  const LocusClassifier classifier = g_locus.classifier;
  g_locus = LocusTest{};
  g_locus.classifier = classifier;
}

int32_t SelectedPairIntersections() {
  CommandConditions& c = Conditions();
  if (c.pathIntersections == kNotComputed) {
    const GObj* a = Nth(0);
    const GObj* b = a ? a->nextSelected : nullptr;
    // The -1 for fewer than two objects is cached as well; it differs from kNotComputed (-2), so
    // it is not worked out again.
    c.pathIntersections = a && b ? GeometricIntersections(a, b) : -1;
  }
  return c.pathIntersections;
}

// Works on the current sketch, which the caller must have set. The slot matters only to predicate
// 0, and the row only to 0 and 14; an unknown number answers 0.
int32_t RunCommandPredicate(int32_t p, uint16_t bindingSlot, int32_t row) {
  const CommandConditions& c = Conditions();
  Sketch* sketch = CurrentSketch();
  const CommandStateSources& sources = StateSources();
  switch (p) {
    case 0:
      return DeferredLocusTest(bindingSlot, row);
    case 1:
      return Collinear();
    case 2:
      return Concyclic();
    case 3:
      return Between();
    case 4:
      return StraightsMeet();
    case 5: {
      const GObj* first = Nth(0);
      return first && (first->constraint == kFirstPlottedRow || first->constraint == kFirstPolarPlottedRow);
    }
    case 6:
      return c.flags[kCondSelectionCount] % 2 == 0;
    case 7:
      return 1;
    case 8:
      return sketch && sketch->textEditing != nullptr;
    case 9:
      // The text edit is tested first, so the source is asked only about a sketch that has one.
      return sketch && sketch->textEditing && sources.textEditHasStyledRange(sketch);
    case 10:
      return sketch && sketch->textEditing && sources.textEditHasSelection(sketch);
    case 11:
      return MarkedSystemDefined();
    case 12:
      return BelongsToCoordinateSystem(Nth(0));
    case 13:
      return IterationsOfRuleOne();
    case 14:
      return sources.iterationsCanChangeDepth(row == kIncreaseIterationsCommandRow);
    case 15: {
      const GObj* first = Nth(0);
      if (!first || !GenusIsA(GenusRow{first->genus}, GenusRow{kMeasurementGenus})) return 0;
      // The measurement must be selected first and each later object must be independent; a
      // measurement alone passes.
      for (const GObj* o = first->nextSelected; o; o = o->nextSelected) {
        if (!IsIndependentPointOrParameter(o)) return 0;
      }
      return 1;
    }
    case 16: {
      const std::vector<const GObj*> tables = SelectedOfKind(kTableKind);
      // Strictly more than three: a table of 3 rows fails, one of 4 passes.
      return !tables.empty() && sources.tableRowCount(tables[0]) > kTableRowsNeeded;
    }
    case 17:
    case 18: {
      const GObj* base = UnwrapColorizedObject(Nth(0));
      // Both cases judge the unwrapped object, so 17 and 18 differ only in the constraint row they
      // expect.
      return base && base->constraint == (p == 17 ? kPointOnPathRow : kFreeRow);
    }
    case 19:
      return RayMeetsPolygon();
    case 20:
      return SelectedPairIntersections() == 1;
    case 21:
      // A count of 0 or -1 fails both this test and the one for exactly one point.
      return SelectedPairIntersections() > 1;
    case 22:
      return SharedEndpoint();
    case 23:
      return PairsOfMovements();
    default:
      return 0;
  }
}

}  // namespace vgp
