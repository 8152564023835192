// The construction commands: recipes, straights through points, coordinates, values and equations.

#include "VGPCore/interaction/commands/construct_commands.h"

#include <vector>

#include "VGPCore/construction/commands/object_batch.h"
#include "VGPCore/construction/graph/mark_defaults.h"
#include "VGPCore/construction/graph/object_creation.h"
#include "VGPCore/construction/graph/undo_record.h"
#include "VGPCore/construction/labels/label_display.h"
#include "VGPCore/construction/sketch/selection.h"
#include "VGPCore/construction/sketch/sketch.h"
#include "VGPCore/construction/sketch/sketch_services.h"
#include "VGPCore/construction/tables/construction_checks.h"
#include "VGPCore/construction/tables/named_rows.h"
#include "VGPCore/interaction/commands/construction_recipes.h"
#include "VGPCore/kinds/paths/path_methods.h"
#include "platform/services/platform_services.h"

namespace vgp {

namespace {

// Bits 30 and 31 are stripped from the argument before it serves as a recipe offset, so 0x8000000A
// runs the same recipe as 10, the midpoint of each straight.
constexpr uint32_t kContextMenuMarks = 0xC0000000u;
constexpr int32_t kEquationOfLineRow = 58;
constexpr int32_t kEquationOfCircleRow = 59;
constexpr int32_t kPointValueRow = 109;
constexpr int32_t kLineGenus = 12;
// Picked by the low bit of the polar argument, then by position: abscissa and ordinate in the
// first pair, polar distance and polar direction in the second.
constexpr int32_t kCoordinateRows[2][2] = {{73, 74}, {75, 76}};
// The text option that names what is measured on the sketch.
constexpr int32_t kAnalyticMeasurementGenus = 21;

// A new object's finishing touches: a measurement names what it measures by
// their labels, so those labels are shown when the sketch labels measured
// objects; a new point shows its own when the sketch labels new points.
void LabelNewObject(GObj* made) {
  const SketchDefaults* preferences = GetCurrentPreferences();
  // The genus test also accepts descendants, so each constant stands for a whole branch of
  // measurements.
  const bool measures = GenusIsA(GenusRow{made->genus}, GenusRow{kMeasurementGenus}) ||
                        GenusIsA(GenusRow{made->genus}, GenusRow{kAnalyticMeasurementGenus});
  if (measures && preferences && preferences->textOptions[kLabelMeasuredObjectsOption]) {
    RepositionParentLabels(made);
  }
  SketchServicesInUse().ShowLabelIfWanted(made);
}

// Carries the item array through the untyped context pointer of the batch runner.
struct ItemBatch {
  ConstructionItem* items;
};

// Called by the batch runner with the index of the item to make. The item's lists pass to the
// creation, and a null answer reports that this object could not be made.
GObj* MakeItem(size_t index, void* context, uint16_t* flags) {
  ConstructionItem& item = static_cast<ItemBatch*>(context)->items[index];
  GObj* made = CreateConstrainedObject(kObjectShown, ConstraintRow{item.row}, item.parents, nullptr, item.block, true,
                                       false, flags);
  // The creation took both lists, whatever it answered.
  item.parents = 0;
  // With both handles at 0, the FreeItems call at the end of ConstructBatch cannot release lists
  // that no longer belong to the item.
  item.block = 0;
  // An object that comes back without the new flag keeps its labels as they are.
  if (made && *flags == kCreatedNew) LabelNewObject(made);
  return made;
}

// Handles may be 0 here, either because the object was made or because the item was never filled.
void FreeItems(ConstructionItem* items, size_t count) {
  for (size_t i = 0; i < count; ++i) {
    PointerList_Free(&items[i].parents);
    PointerList_Free(&items[i].block);
  }
}

struct PlanBatch {
  const RecipePlan* plan;
};

// Works like MakeItem, but builds each parent list from the plan only when its turn comes, so no
// unused lists are left over when the batch stops early.
GObj* MakePlanned(size_t index, void* context, uint16_t* flags) {
  const RecipePlan& plan = *static_cast<PlanBatch*>(context)->plan;
  ListHandle parents = 0;
  if (!RecipePlan_Parents(plan, index, &parents)) return nullptr;
  GObj* made = CreateConstrainedObject(kObjectShown, ConstraintRow{plan.row}, parents, nullptr, 0, true, false, flags);
  if (made && *flags == kCreatedNew) LabelNewObject(made);
  return made;
}

// The selected objects oldest first.
std::vector<GObj*> SelectedObjects() {
  std::vector<GObj*> out;
  Sketch* sketch = CurrentSketch();
  if (!sketch) return out;
  // The selection chain runs from newest to oldest and can end in null or in kNoLink, so both stop
  // the walk; the return then reverses the order.
  for (GObj* o = sketch->selectionHead; o && o != kNoLink; o = o->nextSelected) out.push_back(o);
  return {out.rbegin(), out.rend()};
}

// A result of 0 means failure: a partly built list is freed first, so the caller has nothing to
// release.
ListHandle Parents(std::initializer_list<GObj*> objects) {
  ListHandle list = 0;
  for (GObj* o : objects) {
    if (!PointerList_Append(&list, o)) {
      PointerList_Free(&list);
      return 0;
    }
  }
  return list;
}

// Builds one item per object from a row chooser; a failed list ends the
// command silently.
template <typename Fill>
void BuildPerObject(const std::vector<GObj*>& objects, size_t perObject, Fill fill) {
  // Items start with zero handles, which lets a failure halfway free the whole array, including
  // the entries not yet filled.
  std::vector<ConstructionItem> items(objects.size() * perObject);
  for (size_t i = 0; i < objects.size(); ++i) {
    for (size_t k = 0; k < perObject; ++k) {
      // Items of one object stay together: with two per object, the second object fills items 2
      // and 3.
      ConstructionItem& item = items[i * perObject + k];
      fill(objects[i], k, item);
      if (item.parents == 0) {
        // All lists are built before the batch starts, so giving up here leaves the sketch without
        // any of the new objects.
        FreeItems(items.data(), items.size());
        return;
      }
    }
  }
  // An empty selection ends here, which is why some callers do not check for it themselves.
  if (!items.empty()) ConstructBatch(items.data(), items.size());
}

GObj* SystemToUse() { return Marks_SystemToUse(); }

}  // namespace

bool ConstructBatch(ConstructionItem* items, size_t count) {
  ItemBatch batch{items};
  GObj* last = RunObjectBatch(true, false, count, &MakeItem, &RollBackBatchEntry, &batch, kDisplayCodeFromSelection);
  // Releases the lists of items that MakeItem did not reach because the batch stopped early.
  FreeItems(items, count);
  return last != nullptr;
}

void Command_Construct(int32_t argument) {
  const size_t offset = static_cast<uint32_t>(argument) & ~kContextMenuMarks;
  ConstructByRecipe(offset, SystemRequest{});
}

// Collects the selection, lets the recipe order it and choose a row, then makes the planned
// objects. The collected list belongs to the plan once the recipe has started.
bool ConstructByRecipe(size_t offset, const SystemRequest& system) {
  ListHandle list = 0;
  if (!CurrentSketch() || !Selection_CollectSelection(&list, 0)) return false;
  // A system or angle points a recipe adds are part of the construction's undo step.
  const UndoGroup oneStep;
  RecipePlan plan;
  RunConstructionRecipe(offset, list, plan, system);
  // The count is 0 when the recipe chose no row, whether it failed, was declined or began beyond
  // the end of the area.
  const size_t count = RecipePlan_ObjectCount(plan);
  bool made = false;
  if (count > 0) {
    PlanBatch batch{&plan};
    made = RunObjectBatch(true, false, count, &MakePlanned, &RollBackBatchEntry, &batch, kDisplayCodeFromSelection) !=
           nullptr;
    if (!made) Platform().MessageBeep(0);
  } else if (plan.result != 0 && plan.result != 105) {
    // Result 105 means that the user declined to plot, so it gets no beep. An offset past the
    // recipe area leaves result 0 and is silent too.
    Platform().MessageBeep(0);
  }
  RecipePlan_Free(plan);
  return made;
}

void Command_ConstructStraights(int32_t row) {
  std::vector<GObj*> points;
  for (GObj* o : SelectedObjects()) {
    if (o->kind == kPointKind) points.push_back(o);
  }
  if (points.size() < 2) return;
  // Two points give a single straight, because closing the chain would only repeat the same pair.
  const size_t n = points.size() == 2 ? 1 : points.size();
  std::vector<ConstructionItem> items(n);
  for (size_t i = 0; i < n; ++i) {
    items[i].row = row;
    // The remainder joins the last point to the first: three points give the pairs 0-1, 1-2 and
    // 2-0.
    items[i].parents = Parents({points[i], points[(i + 1) % points.size()]});
    if (items[i].parents == 0) {
      FreeItems(items.data(), n);
      return;
    }
  }
  ConstructBatch(items.data(), n);
}

void Command_MeasureCoordinatePair(int32_t polar) {
  std::vector<GObj*> points;
  for (GObj* o : SelectedObjects()) {
    if (o->kind == kPointKind) points.push_back(o);
  }
  // Leaving before the system is requested keeps a selection without points from creating a
  // coordinate system.
  if (points.empty()) return;
  // A system made or shown on the way is part of the same undo step.
  const UndoGroup oneStep;
  GObj* system = SystemToUse();
  if (!system) return;
  const auto& rows = kCoordinateRows[polar & 1];
  BuildPerObject(points, 2, [&](GObj* point, size_t k, ConstructionItem& item) {
    item.row = rows[k];
    item.parents = Parents({point, system});
  });
}

void Command_MeasurePointValue(int32_t) {
  std::vector<GObj*> points;
  for (GObj* o : SelectedObjects()) {
    // Only points constructed on a path have a value to measure, and the parent count guarantees
    // that the first parent read below exists.
    if (o->kind == kPointKind && o->constraint == kPointOnPathRow && PointerList_Count(o->parents) > 0) {
      points.push_back(o);
    }
  }
  BuildPerObject(points, 1, [&](GObj* point, size_t, ConstructionItem& item) {
    item.row = kPointValueRow;
    // The first parent of a point on a path is the path itself, as Command_PointOnObject builds
    // it.
    item.parents = Parents({point, static_cast<GObj*>(PointerList_At(point->parents, 0))});
  });
}

void Command_MeasureEquation(int32_t) {
  std::vector<GObj*> paths;
  for (GObj* o : SelectedObjects()) {
    if (o->kind == kStraightKind || o->kind == kCircleKind) paths.push_back(o);
  }
  if (paths.empty()) return;
  // A system made or shown on the way is part of the same undo step.
  const UndoGroup oneStep;
  GObj* system = SystemToUse();
  if (!system) return;
  BuildPerObject(paths, 1, [&](GObj* path, size_t, ConstructionItem& item) {
    item.row = GenusIsA(GenusRow{path->genus}, GenusRow{kLineGenus}) && path->kind == kStraightKind
                   ? kEquationOfLineRow
                   : kEquationOfCircleRow;
    // The system is the second parent of the equation, after the path it describes.
    item.parents = Parents({path, system});
  });
}

void Command_PointOnObject(int32_t) {
  Sketch* sketch = CurrentSketch();
  if (!sketch) return;
  std::vector<GObj*> paths;
  for (GObj* o : SelectedObjects()) {
    const PathMethods* methods = PathMethodsOf(o);
    // Objects without this method are dropped here, so the row chooser below can call it
    // unchecked.
    if (methods && methods->randomPoint) paths.push_back(o);
  }
  const Rect16 view = sketch->visibleRect;
  BuildPerObject(paths, 1, [&](GObj* path, size_t, ConstructionItem& item) {
    const PathMethods* methods = PathMethodsOf(path);
    const RandomPathPoint at = methods->randomPoint(path, true, &view, true);
    item.row = kPointOnPathRow;
    item.parents = Parents({path});
    // The block carries the parameters of the chosen position into the creation, with the word
    // count that this class of path uses.
    item.block = MakeParameterBlockList(at.block, methods->parameterWords);
  });
}

}  // namespace vgp
