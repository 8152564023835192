// Building a new coordinate system from scratch or from the selection.

#include "VGPCore/kinds/coordinates/coordinate_system_creation.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "VGPCore/base/pointer_list_arena.h"
#include "VGPCore/construction/commands/object_batch.h"
#include "VGPCore/construction/graph/marks.h"
#include "VGPCore/construction/graph/object_creation.h"
#include "VGPCore/construction/graph/undo_record.h"
#include "VGPCore/construction/labels/object_names.h"
#include "VGPCore/construction/sketch/sketch.h"
#include "VGPCore/construction/tables/construction_checks.h"
#include "VGPCore/construction/tables/named_rows.h"
#include "VGPCore/kinds/coordinates/axis_object.h"
#include "VGPCore/kinds/coordinates/coordinate_system.h"
#include "VGPCore/kinds/paths/path_methods.h"
#include "VGPCore/kinds/paths/path_parameters.h"
#include "VGPCore/kinds/points/point_object.h"
#include "VGPCore/kinds/records/parent_values.h"

namespace vgp {

namespace {

// Builds a coordinate system as a planned sequence of dependent objects. CreateCoordinateSystem
// first settles the unit lengths, then TakeSelection fills the Build with selected objects, and
// PlanSteps lists a step for whatever is still lacking. The batch calls Produce by index, and
// MakeStep creates one object and stores it in the same Build, where later steps find it as a
// parent. This order must hold: the plan depends on the selection, and the axes depend on the
// origin and units. After the batch the system is styled and made current, and both axes get
// labels.
constexpr int32_t kAxisByLengthRow = 67;
constexpr int32_t kAxisByCircleRow = 68;
constexpr int32_t kOriginGenus = 36;
constexpr int32_t kCircleGenus = 22;
constexpr double kSmallestUnit = 10;
constexpr double kExtentMargin = 1.1;
constexpr double kMostUnevenRatio = 10;
constexpr int32_t kAxisLabelLevel = 3;
constexpr int32_t kThinnestWidth = 0;
constexpr int32_t kSolidLine = 2;
// Where the origin goes when the sketch has no window to centre it in.
constexpr PointD kOriginWithoutView{100, 100};

enum class Step { kOrigin, kXUnitPoint, kXAxis, kYUnitPoint, kYAxis, kSystem };

// The frame as it is being built: what the selection gave and what the
// steps made so far.
struct Build {
  // Produce picks from this list by batch index, so its length is also the entry count handed to
  // the batch.
  std::vector<Step> steps;
  PointD originAt;
  CoordinateUnits units;
  int32_t xTrigonometric = 0;
  int32_t yTrigonometric = 0;
  GObj* origin = nullptr;
  GObj* xUnit = nullptr;  // a unit point, or the length that gives the x unit
  GObj* xAxis = nullptr;
  GObj* yUnit = nullptr;  // a unit point, or the length that gives the y unit
  GObj* yAxis = nullptr;
  GObj* circle = nullptr;
  GObj* system = nullptr;
  bool xByLength = false;
  bool yByLength = false;
  bool xUnitGiven = false;  // the user's point is the x unit point: nothing ties to it
};

bool IsLength(const GObj* o) {
  return GenusIsA(GenusRow{o->genus}, GenusRow{kSegmentGenus}) ||
         GenusIsA(GenusRow{o->genus}, GenusRow{kDistanceMeasurementGenus});
}
bool IsPoint(const GObj* o) { return GenusIsA(GenusRow{o->genus}, GenusRow{kPointGenus}); }
bool IsCircle(const GObj* o) { return GenusIsA(GenusRow{o->genus}, GenusRow{kCircleGenus}); }

// The selection, oldest first.
std::vector<GObj*> SelectedInOrder(const Sketch& sketch) {
  std::vector<GObj*> objects;
  for (GObj* o = sketch.selectionHead; o && o != kNoLink; o = o->nextSelected) objects.push_back(o);
  std::reverse(objects.begin(), objects.end());
  return objects;
}

GObj* NthOf(const std::vector<GObj*>& objects, bool (*test)(const GObj*), size_t n) {
  for (GObj* o : objects) {
    // The count drops only for objects that pass the test, so n = 1 on a segment, a point and
    // another point finds the last of them.
    if (test(o) && n-- == 0) return o;
  }
  return nullptr;
}

// Takes from the selection what the flags ask for; false when it lacks it.
bool TakeSelection(Build& b, const Sketch& sketch, uint32_t flags) {
  using namespace coordinate_selection;
  if (flags == 0) return true;
  const std::vector<GObj*> selected = SelectedInOrder(sketch);
  // A circle stands for the whole frame, so the other flags are not read. It has to be the oldest
  // selected object; a circle further on does not count.
  if (flags & kUnitCircle) {
    b.circle = selected.empty() || !IsCircle(selected.front()) ? nullptr : selected.front();
    return b.circle != nullptr;
  }
  if (flags & kOrigin) {
    b.origin = NthOf(selected, &IsPoint, 0);
    if (!b.origin) return false;
  }
  if (flags & kXUnitPoint) {
    b.xUnit = NthOf(selected, &IsPoint, 1);
    b.xUnitGiven = true;
    if (!b.xUnit) return false;
  }
  const bool both = (flags & kXLength) && (flags & kYLength);
  if (flags & kXLength) {
    // With both lengths asked for, the first one selected gives the y unit and the second the x
    // unit: selecting segment A and then B makes B the x unit.
    b.xUnit = NthOf(selected, &IsLength, both ? 1 : 0);
    b.xByLength = true;
    if (!b.xUnit) return false;
  }
  if (flags & kYLength) {
    b.yUnit = NthOf(selected, &IsLength, 0);
    b.yByLength = true;
    if (!b.yUnit) return false;
  }
  // Two separate lengths need not be equal, so the requested form gives way to a rectangular grid.
  // This must happen before the system step reads the form.
  if (both) b.units.form = kGridRectangular;
  return true;
}

void PlanSteps(Build& b) {
  if (b.circle) {
    // Both axes take the circle as their only parent, so neither an origin nor unit points are
    // planned.
    b.steps = {Step::kXAxis, Step::kYAxis, Step::kSystem};
    return;
  }
  if (!b.origin) b.steps.push_back(Step::kOrigin);
  if (!b.xUnit) b.steps.push_back(Step::kXUnitPoint);
  // The x axis precedes the y unit point because MakeYUnitPoint may need that axis as a parent.
  // With nothing selected all six steps run; with an origin and two lengths only the axes and the
  // system remain.
  b.steps.push_back(Step::kXAxis);
  if (!b.yUnit) b.steps.push_back(Step::kYUnitPoint);
  b.steps.push_back(Step::kYAxis);
  b.steps.push_back(Step::kSystem);
}

ListHandle Parents(std::initializer_list<GObj*> parents) {
  ListHandle list = 0;
  for (GObj* p : parents) {
    // A partly filled list is freed on failure, and the 0 returned makes Make give up without
    // creating an object.
    if (!PointerList_Append(&list, p)) {
      PointerList_Free(&list);
      return 0;
    }
  }
  return list;
}

ListHandle DistanceBlock(double pixels) { return MakeParameterBlockList(MakeSingleParameterBlock(pixels), 2); }

GObj* Make(int32_t visibility, int32_t row, ListHandle parents, void* data, ListHandle block, uint16_t* flags) {
  if (!parents) return nullptr;
  return CreateConstrainedObject(visibility, ConstraintRow{row}, parents, data, block, true, false, flags);
}

// The y unit point: tied to the x unit for a square grid, at a distance of
// its own for a rectangular one; hung on the x axis when the x unit point is
// not one of ours (a length, or the user's point, which nothing can tie to).
GObj* MakeYUnitPoint(Build& b, uint16_t* flags) {
  const bool rectangular = b.units.form == kGridRectangular;
  const bool onAxis = b.xByLength || b.xUnitGiven;
  const int32_t row = onAxis ? (rectangular ? kUnitPointAxisFreeRow : kUnitPointAxisRow)
                             : (rectangular ? kUnitPointTiedFreeRow : kUnitPointTiedRow);
  // The parent has to match the row chosen above: the x axis for the axis rows, the x unit point
  // for the others. The point of a square grid is hidden by construction, and only a rectangular
  // grid shows it.
  return Make(rectangular ? kObjectShown : kObjectHiddenBySystem, row, Parents({onAxis ? b.xAxis : b.xUnit}), nullptr,
              DistanceBlock(b.units.y), flags);
}

GObj* MakeStep(Build& b, Step step, uint16_t* flags) {
  switch (step) {
    case Step::kOrigin: {
      // The origin has no parents, so it cannot go through Make, which takes an empty parent list
      // as a failure.
      GObj* origin = CreateConstrainedObject(kObjectShown, ConstraintRow{kFreeRow}, 0, nullptr, 0, true, false, flags);
      if (!origin) return nullptr;
      origin->genus = kOriginGenus;
      Point_SetPosition(origin, b.originAt.x, b.originAt.y, 1, nullptr, false);
      return b.origin = origin;
    }
    case Step::kXUnitPoint:
      return b.xUnit =
                 Make(kObjectShown, kUnitPointXRow, Parents({b.origin}), nullptr, DistanceBlock(b.units.x), flags);
    case Step::kXAxis: {
      // The leading 1 means the x axis and 0 the y axis. On a circle both axes share row and
      // parent, so only these parameters set them apart.
      AxisParameters parameters{1, b.xTrigonometric};
      if (b.circle) return b.xAxis = Make(kObjectShown, kAxisByCircleRow, Parents({b.circle}), &parameters, 0, flags);
      const int32_t row = b.xByLength ? kAxisByLengthRow : kAxisByUnitPointRow;
      return b.xAxis = Make(kObjectShown, row, Parents({b.origin, b.xUnit}), &parameters, 0, flags);
    }
    case Step::kYUnitPoint:
      return b.yUnit = MakeYUnitPoint(b, flags);
    case Step::kYAxis: {
      AxisParameters parameters{0, b.yTrigonometric};
      if (b.circle) return b.yAxis = Make(kObjectShown, kAxisByCircleRow, Parents({b.circle}), &parameters, 0, flags);
      const int32_t row = b.yByLength ? kAxisByLengthRow : kAxisByUnitPointRow;
      return b.yAxis = Make(kObjectShown, row, Parents({b.origin, b.yUnit}), &parameters, 0, flags);
    }
    case Step::kSystem: {
      CoordinateSystemParameters parameters{b.units.form, kGridLines};
      // The x axis must come first in the list, since the rest of the coordinate code reads parent
      // 0 as x and parent 1 as y.
      return b.system = Make(kObjectShown, kCoordinateSystemRow, Parents({b.xAxis, b.yAxis}), &parameters, 0, flags);
    }
  }
  return nullptr;
}

GObj* Produce(size_t index, void* context, uint16_t* flags) {
  auto& b = *static_cast<Build*>(context);
  return index < b.steps.size() ? MakeStep(b, b.steps[index], flags) : nullptr;
}

// The shell publishes its window's rectangle without tying a view record to
// the sketch, so a rectangle with an area counts as a window.
bool HasWindow(const Sketch& sketch) {
  const Rect16& r = sketch.visibleRect;
  return sketch.view || (r.right > r.left && r.bottom > r.top);
}

PointD OriginPlace(const Sketch& sketch) {
  if (!HasWindow(sketch)) return kOriginWithoutView;
  const Rect16& r = sketch.visibleRect;
  // Adding a half before the floor rounds to whole pixels, halves upward: edges at 0 and 801 give
  // 400.5 and so 401.
  return PointD{std::floor((r.left + r.right) / 2.0 + 0.5), std::floor((r.top + r.bottom) / 2.0 + 0.5)};
}

}  // namespace

CoordinateUnits CoordSystem_UnitLengths(double unitPixels, int32_t form, const double* xExtent, const double* yExtent,
                                        const Rect16* visible) {
  // A zero, negative or non-finite unit is replaced first, because multiplying zero or a negative
  // by ten would never end the loop. A unit of 0.5 pixels grows to 5 and then 50.
  double u = unitPixels > 0 && std::isfinite(unitPixels) ? unitPixels : kSmallestUnit;
  while (u < kSmallestUnit) u *= 10;
  CoordinateUnits units{u, u, form};
  if (!xExtent || !yExtent || !visible || RectIsEmpty(*visible)) return units;
  const double w = (visible->right - visible->left) / 2.0;
  const double h = (visible->bottom - visible->top) / 2.0;
  // The number of units that fit between the centre and an edge: 8 across and 6 up for an 800 by
  // 600 rectangle at 50 pixels per unit.
  double o = w / u;
  double v = h / u;
  if (form == kGridPolar) {
    // A polar grid has one unit for both directions, and only the x extent decides it. With 8
    // units showing and an extent of 10, the unit becomes 400 / 11, about 36.4 pixels.
    if (o < *xExtent) units.x = units.y = w / std::max(o, kExtentMargin * *xExtent);
    return units;
  }
  if (o >= *xExtent && v >= *yExtent) return units;
  // Taking the larger count means the units can shrink but never grow past the starting unit.
  o = std::max(o, kExtentMargin * *xExtent);
  v = std::max(v, kExtentMargin * *yExtent);
  // With 400 by 300 pixels from the centre and extents of 10 and 200, the counts are 11 and 220.
  // Their ratio of 20 splits the units into about 36.4 and 1.36 pixels.
  if (o / v > kMostUnevenRatio || v / o > kMostUnevenRatio) {
    units.form = kGridRectangular;
    units.x = w / o;
    units.y = h / v;
  } else {
    // The smaller candidate suits both directions. Extents of 10 and 5 give counts of 11 and 6,
    // hence 36.4 and 50 pixels, and 36.4 is used for both axes.
    units.x = units.y = std::min(w / o, h / v);
  }
  return units;
}

GObj* CreateCoordinateSystem(int32_t xTrigonometric, int32_t form, int32_t yTrigonometric, uint32_t selectionFlags,
                             bool select, bool recordUndo, const double* xExtent, const double* yExtent) {
  Sketch* sketch = CurrentSketch();
  if (!sketch) return nullptr;
  Build b;
  b.xTrigonometric = xTrigonometric != 0 ? 1 : 0;
  b.yTrigonometric = yTrigonometric != 0 ? 1 : 0;
  const double unit = DistanceValueToPixels(1, CurrentTransformUnits());
  const bool fit = selectionFlags == 0 && HasWindow(*sketch);
  // The extents are fitted only when nothing comes from the selection and there is a window;
  // otherwise the null rectangle leaves the plain unit on both axes.
  b.units = CoordSystem_UnitLengths(unit, form, xExtent, yExtent, fit ? &sketch->visibleRect : nullptr);
  if (!TakeSelection(b, *sketch, selectionFlags)) return nullptr;
  b.originAt = OriginPlace(*sketch);
  PlanSteps(b);
  GObj* made = RunObjectBatch(select, false, b.steps.size(), &Produce, &RollBackBatchEntry, &b,
                              recordUndo ? kCoordinateSystemDisplayCode : kNoUndoName);
  // The system is the last step of each plan, so any other result means the batch did not finish.
  if (!made || made != b.system) return nullptr;
  b.system->style[0] = kThinnestWidth;
  b.system->style[1] = kSolidLine;
  Marks_Set(kMarkCoordinateSystem, b.system, nullptr, false);
  EnsureLabelLevel(kAxisLabelLevel, b.xAxis);
  EnsureLabelLevel(kAxisLabelLevel, b.yAxis);
  return b.system;
}

}  // namespace vgp
