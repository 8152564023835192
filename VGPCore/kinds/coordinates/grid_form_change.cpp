// The grid-form change of coordinate systems and its undo section.

#include "VGPCore/kinds/coordinates/grid_form_change.h"

#include <cstring>

#include "VGPCore/base/pointer_list_arena.h"
#include "VGPCore/construction/graph/object_visibility.h"
#include "VGPCore/construction/graph/recompute.h"
#include "VGPCore/construction/graph/undo_record.h"
#include "VGPCore/construction/sketch/construction_order.h"
#include "VGPCore/construction/sketch/dirty_areas.h"
#include "VGPCore/construction/sketch/selection.h"
#include "VGPCore/construction/sketch/sketch_services.h"
#include "VGPCore/construction/tables/named_rows.h"
#include "VGPCore/kinds/coordinates/axis_object.h"
#include "VGPCore/kinds/coordinates/coordinate_system.h"
#include "VGPCore/kinds/paths/path_methods.h"
#include "VGPCore/kinds/paths/path_parameters.h"
#include "VGPCore/kinds/points/point_object.h"

namespace vgp {

namespace {

// Changes the grid form and the axes' trigonometric flags through one undoable swap.
// CoordSystem_SetGridForm checks the request against RuleFor, writes the wanted state into a
// GridChangeRecord and commits it as an undo section. CoordSystem_UndoGridForm exchanges that
// record with the live state, so the same code serves for doing, undoing and redoing.
// Axis_ChangeTrigUnits takes the same route when the axis belongs to one clear system. The handler
// has to be registered before the section is committed.
constexpr int32_t kAxisByLengthRow = 67;
constexpr int32_t kAxisByCircleRow = 68;
constexpr int32_t kGridCommandGroup = 11;
constexpr int32_t kStyleCommandGroup = 1;
// The unit point's distance: one double.
constexpr int32_t kDistanceWords = 2;

GObj* ParentAt(const GObj* object, size_t index) {
  // An index past the end gives null, which is what asking for the second parent of an axis on a
  // circle yields.
  return PointerList_Count(object->parents) > index ? static_cast<GObj*>(PointerList_At(object->parents, index))
                                                    : nullptr;
}

// What a change of form does to the y unit point, by the axes' rows.
struct FormRule {
  bool allowed = false;
  int32_t pointRow = 0;  // 0: the point stays as it is
  int32_t pointVisibility = kObjectShown;
  bool select = false;
};

FormRule RuleFor(int32_t form, const GObj* xAxis, const GObj* yAxis, const GObj* yPoint) {
  // A polar grid is open to any pair of axes and leaves the y unit point untouched.
  if (form == kGridPolar) return {true};
  const int32_t x = xAxis->constraint, y = yAxis->constraint;
  const bool square = form == kGridSquare;
  if (x == kAxisByUnitPointRow && y == kAxisByUnitPointRow) {
    if (!yPoint) return {};
    if (square) {
      // A point already tied needs no swap, so the change is to the form alone.
      if (yPoint->constraint == kUnitPointTiedRow) return {true};
      return {true, kUnitPointTiedRow, kObjectHiddenBySystem, false};
    }
    return {true, kUnitPointTiedFreeRow, kObjectShown, true};
  }
  if (x == kAxisByLengthRow && y == kAxisByUnitPointRow) {
    if (!yPoint) return {};
    // With the x unit taken from a length there is no x unit point to tie to, so the point hangs
    // on the x axis in both forms.
    return square ? FormRule{true, kUnitPointAxisRow, kObjectHiddenBySystem, false}
                  : FormRule{true, kUnitPointAxisFreeRow, kObjectShown, true};
  }
  if (x == kAxisByLengthRow && y == kAxisByLengthRow) return {true};
  // Axes on one circle share its radius as their unit, so a rectangular grid is refused. Pairs not
  // covered here, such as x by unit point with y by length, allow only the polar form.
  if (x == kAxisByCircleRow) return {square};
  return {};
}

bool IsTiedRow(int32_t row) { return row == kUnitPointTiedRow || row == kUnitPointAxisRow; }

void SwapPoint(GridChangeRecord& r) {
  GObj* point = r.point;
  // The point's present state is read in full before anything changes, because it goes into the
  // record at the end for the opposite swap.
  const PointD position = PointPosition(point);
  const int32_t visibility = point->visibility;
  const int32_t row = point->constraint;
  ParameterBlock block;
  const bool hasBlock = ReadParameterBlock(point, block);
  const double parameter = ParameterBlock_Double(block, 0);
  if (r.pointVisibility != visibility) SetObjectHidden(point, r.pointVisibility, false);
  point->constraint = r.pointRow;
  if (IsTiedRow(point->constraint)) {
    // A tied point gets its place from its parents, so the recorded position is not applied.
    RecomputeObject(point, nullptr, true);
  } else {
    // A point with a distance of its own takes it from where it stood.
    Point_SetPosition(point, r.pointX, r.pointY, 1, nullptr, false);
    if (r.selectFlag == 1) {
      Selection_Clear();
      Selection_Add(point);
      // Clearing the flag, which is copied back with the record, makes the point selected the
      // first time only and not on a later redo.
      r.selectFlag = 0;
    }
  }
  ParameterBlock now;
  // A distance saved by an earlier swap overrides what recomputing or positioning left in the
  // block, so that undoing restores the exact number.
  if (r.pointParameterKept && ReadParameterBlock(point, now) && ParameterBlock_Double(now, 0) != r.pointParameter) {
    ParameterBlock_SetDouble(now, 0, r.pointParameter);
    if (WriteParameterBlock(point, now, kDistanceWords)) RecomputeObject(point, nullptr, true);
  }
  r.pointX = position.x;
  r.pointY = position.y;
  r.pointVisibility = visibility;
  r.pointRow = row;
  r.pointParameterKept = hasBlock ? 1 : 0;
  r.pointParameter = parameter;
  point->workLink = nullptr;
  // Dependents come last, once row, position and distance are final.
  RecomputeDependents(point);
}

int32_t SwapTrigonometric(GObj* axis, int32_t& flag) {
  const AxisObject* record = AxisOf(axis);
  if (!record) return 0;
  const int32_t old = record->trigonometric;
  Axis_SetTrigUnits(axis, flag);
  // The axis is read again rather than compared with the request, so only a flag that really
  // changed counts.
  const bool changed = old != record->trigonometric;
  flag = old;
  return changed ? 1 : 0;
}

HiddenGridFlash g_flash = nullptr;

void FlashHiddenSystem(GObj* system) {
  if (!g_flash) return;
  GObj* const link = system->workLink;
  // The link is cleared during the flash and put back, so a chain this object belongs to survives
  // the call. The hook receives the system already set to shown.
  system->workLink = nullptr;
  SetObjectHidden(system, kObjectShown, false);
  g_flash(system);
  system->workLink = link;
}

}  // namespace

int32_t CoordSystem_UndoGridForm(uint8_t* data, size_t length, bool) {
  GridChangeRecord r;
  if (length < sizeof(r)) return 0;
  // The section is raw bytes, so it is copied into a local record and back instead of being used
  // in place.
  std::memcpy(&r, data, sizeof(r));
  CoordinateSystemObject* system = CoordinateSystemOf(r.system);
  if (!system) return 0;
  GObj* object = r.system;
  // The object is invalidated once with the old form in place and again with the new one.
  InvalidateObject(object);
  const int32_t form = system->gridForm;
  // If the system is square and the record holds polar, the system turns polar and the record
  // keeps square, ready for the way back.
  system->gridForm = r.gridForm;
  r.gridForm = form;
  const bool formChanged = form != system->gridForm;
  InvalidateObject(object);

  const int32_t visibility = object->visibility;
  const bool visibilityChanged = r.systemVisibility != visibility;
  if (visibilityChanged) SetObjectHidden(object, r.systemVisibility, false);
  r.systemVisibility = visibility;

  // The point and the flags are settled before Grid_Relayout, whose steps follow from the unit
  // lengths and the axes' counting.
  if (r.point) SwapPoint(r);

  int32_t flagsChanged = SwapTrigonometric(ParentAt(object, 0), r.xTrigonometric);
  flagsChanged += SwapTrigonometric(ParentAt(object, 1), r.yTrigonometric);
  if (formChanged || flagsChanged) {
    SketchServicesInUse().MarkCommandGroupDirty(kGridCommandGroup);
    SketchServicesInUse().MarkCommandGroupDirty(kStyleCommandGroup);
    Grid_Relayout(object);
    InvalidateObject(object);
  }
  // A hidden grid that turns polar, or back, is shown fading out once, so
  // that the change does not pass unseen.
  const bool polarChanged = (form == kGridPolar) != (system->gridForm == kGridPolar);
  if (!visibilityChanged && polarChanged && object->visibility == kObjectHiddenByUser) FlashHiddenSystem(object);
  // Storing the exchanged values is what makes the next run of this section go the other way.
  std::memcpy(data, &r, sizeof(r));
  return 0;
}

void SetHiddenGridFlash(HiddenGridFlash flash) { g_flash = flash; }

void RegisterGridFormUndo() {
  // One handler serves each type in the range, since the record itself carries all that the swap
  // needs.
  for (uint8_t type = kGridFormSection; type <= kGridFlagsSection; ++type) {
    RegisterUndoSectionHandler(type, &CoordSystem_UndoGridForm, nullptr);
  }
}

int32_t CoordSystem_SetGridForm(GObj* system, bool query, int32_t yFlag, int32_t form, int32_t xFlag) {
  const CoordinateSystemObject* record = CoordinateSystemOf(system);
  if (!record || form < kGridPolar || form > kGridRectangular) return 0;
  // Asking about the present form is answered before the axes are looked at. In a query, 1 means
  // the form is possible and nothing is changed.
  if (query && form == record->gridForm) return 1;
  GObj* xAxis = ParentAt(system, 0);
  GObj* yAxis = ParentAt(system, 1);
  if (!AxisOf(xAxis) || !AxisOf(yAxis)) return 0;
  const bool flagsDiffer =
      (xFlag != 0) != (AxisOf(xAxis)->trigonometric != 0) || (yFlag != 0) != (AxisOf(yAxis)->trigonometric != 0);
  FormRule rule{true};
  if (form == record->gridForm) {
    // With the form unchanged only a difference in the flags is worth an undo step; without one
    // the request already holds.
    if (query || !flagsDiffer) return 1;
  } else {
    rule = RuleFor(form, xAxis, yAxis, ParentAt(yAxis, 1));
    if (!rule.allowed) return 0;
    if (query) return 1;
  }
  GridChangeRecord section{};
  section.system = system;
  section.gridForm = form;
  // The present visibility is recorded, so a form change neither shows nor hides the system.
  section.systemVisibility = system->visibility;
  // RuleFor names a row only when the y unit point exists, so the parent read here is not null.
  // Its present position is stored so that a freed point stays where it stood.
  if (rule.pointRow != 0) {
    GObj* point = ParentAt(yAxis, 1);
    const PointD at = PointPosition(point);
    section.point = point;
    section.pointX = at.x;
    section.pointY = at.y;
    section.pointVisibility = rule.pointVisibility;
    section.pointRow = rule.pointRow;
    section.selectFlag = rule.select ? 1 : 0;
  }
  section.xTrigonometric = xFlag != 0 ? 1 : 0;
  section.yTrigonometric = yFlag != 0 ? 1 : 0;
  // Polar, square and rectangular take the three types from kGridFormSection on; a change of flags
  // alone has its own type.
  const uint8_t type = form == record->gridForm ? kGridFlagsSection : static_cast<uint8_t>(kGridFormSection + form);
  UndoCursor cursor;
  UndoRecord* undo = BeginUndoRecord(UndoDescription{type, kNoDisplayCode, false, nullptr}, 1, sizeof(section), cursor);
  // Without its undo step the change is not made, and the caller hears so.
  if (!undo) return 0;
  RegisterGridFormUndo();
  WriteSectionHeader(sizeof(section), cursor, type);
  std::memcpy(cursor.at, &section, sizeof(section));
  cursor.at += UndoPadded(sizeof(section));
  CommitUndoRecord(undo, true);
  return 1;
}

int32_t Axis_ChangeTrigUnits(GObj* axis, int32_t flag) {
  const AxisObject* record = AxisOf(axis);
  const int32_t wanted = flag != 0 ? 1 : 0;
  if (!record || record->trigonometric == wanted) return 0;
  GObj* system = CoordSystem_OfObject(axis);
  if (const CoordinateSystemObject* grid = CoordinateSystemOf(system)) {
    GObj* xAxis = ParentAt(system, 0);
    GObj* yAxis = ParentAt(system, 1);
    // The other axis's own flag is passed along, so that only this axis changes.
    const int32_t x = xAxis == axis ? wanted : (AxisOf(xAxis) ? AxisOf(xAxis)->trigonometric : 0);
    const int32_t y = yAxis == axis ? wanted : (AxisOf(yAxis) ? AxisOf(yAxis)->trigonometric : 0);
    if (CoordSystem_SetGridForm(system, false, y, grid->gridForm, x)) return 1;
  }
  // Reached when no single system is found or the change through it was refused. The flag is then
  // set directly, without an undo step from here, and each system built on the axis has to be laid
  // out again.
  const int32_t result = Axis_SetTrigUnits(axis, wanted) ? 1 : 0;
  size_t count = 0;
  GObj* const* children = ChildrenOf(axis, &count);
  for (size_t i = 0; i < count; ++i) {
    if (children[i]->constraint != kCoordinateSystemRow) continue;
    Grid_Relayout(children[i]);
    InvalidateObject(children[i]);
  }
  return result;
}

}  // namespace vgp
