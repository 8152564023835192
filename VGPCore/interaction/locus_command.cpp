// The Locus command: the selection's driver and traced object, the menu item's state and the command itself.

#include "VGPCore/interaction/locus_command.h"

#include <vector>

#include "VGPCore/construction/graph/object_creation.h"
#include "VGPCore/construction/graph/object_removal.h"
#include "VGPCore/construction/graph/recompute.h"
#include "VGPCore/construction/sketch/construction_order.h"
#include "VGPCore/construction/sketch/dirty_areas.h"
#include "VGPCore/construction/sketch/kind_table.h"
#include "VGPCore/construction/sketch/selection.h"
#include "VGPCore/construction/sketch/sketch.h"
#include "VGPCore/construction/tables/named_rows.h"
#include "VGPCore/document/streams/error_messages.h"
#include "VGPCore/interaction/command_table.h"
#include "VGPCore/interaction/commands/locus_family_item.h"
#include "VGPCore/interaction/properties/property_sheet.h"
#include "VGPCore/kinds/loci/locus_create.h"
#include "VGPCore/kinds/loci/point_array.h"
#include "VGPCore/kinds/paths/path_methods.h"
#include "VGPCore/kinds/shapes/shape_kinds.h"
#include "platform/bridge/dialog_runners.h"
#include "platform/bridge/host_bridge.h"

namespace vgp {

namespace {

constexpr size_t kSeveral = 3;

bool IsPath(const GObj* object) { return PathClassOfGenus(object->genus) != PathClass::kNone; }

// A locus of a point array makes a family of curves; a family is not traced
// again.
bool IsTraceable(const GObj* object) {
  const ClassDescriptor* kind = KindDescriptorOf(object);
  if (!kind || kind->shape == ShapeIndex::kNone || kind->shape == ShapeIndex::kText) return false;
  if (object->kind == kPointArrayKind && IsLocusRow(object->constraint)) {
    const GObj* first = static_cast<const GObj*>(PointerList_At(object->parents, 0));
    if (first && first->kind == kPointArrayKind) return false;
  }
  return true;
}

int StampChild(GObj* object, intptr_t stamp) { return VisitOnce(object, stamp); }

// The selection oldest first.
std::vector<GObj*> SelectedInOrder(const Sketch& sketch) {
  std::vector<GObj*> objects;
  for (GObj* o = sketch.selectionHead; o && o != kNoLink; o = o->nextSelected) objects.push_back(o);
  return {objects.rbegin(), objects.rend()};
}

}  // namespace

LocusSelection FindLocusSelection() {
  LocusSelection found;
  Sketch* sketch = CurrentSketch();
  if (!sketch) return found;
  const std::vector<GObj*> selected = SelectedInOrder(*sketch);
  const bool several = selected.size() >= kSeveral;
  std::vector<GObj*> drivers;
  std::vector<GObj*> traced;
  std::vector<GObj*> paths;
  for (GObj* o : selected) {
    if (o->kind == kPointKind) {
      drivers.push_back(o);
      if (selected.size() == 2 && o->constraint == kPointOnPathRow) {
        if (auto* path = static_cast<GObj*>(PointerList_At(o->parents, 0))) paths.push_back(path);
      }
    } else if (o->kind == kValueKind && !several) {
      drivers.push_back(o);
    } else if (several && IsPath(o)) {
      paths.push_back(o);
    }
    if (IsTraceable(o)) traced.push_back(o);
  }
  for (GObj* driver : drivers) {
    const int32_t stamp = NewVisitStamp(sketch);
    VisitDescendants(&StampChild, stamp, false, driver);
    GObj* candidate = nullptr;
    for (GObj* t : traced) {
      if (t->visitStamp == stamp) {
        candidate = t;
        break;
      }
    }
    if (!candidate) continue;
    if (driver->kind == kValueKind) {
      // A parameter drives without a path.
      found.driver = driver;
      found.traced = candidate;
      found.parameterDriver = true;
      return found;
    }
    found.pointDriver = true;
    for (GObj* path : paths) {
      if (path->visitStamp == stamp) continue;
      found.driver = driver;
      found.traced = candidate;
      found.path = path;
      return found;
    }
  }
  return found;
}

bool ClassifyLocusSelection(int32_t row, LocusTestResult& result) {
  const LocusSelection found = FindLocusSelection();
  if (found.driver) {
    // Only a traced point array changes the item: it makes a family.
    if (row != kLocusCommandRow || found.traced->kind != kPointArrayKind) return false;
    const LocusFamilyItem item = LocusFamilyItemFor(found.traced, found.driver, found.path, found.parameterDriver);
    result = LocusTestResult{item.text, item.enabled, item.executeIndex, item.argument};
    return true;
  }
  if (row != kLocusCommandRow && found.pointDriver) return false;
  result = LocusTestResult{row == kLocusCommandRow ? kLocusItemText : kCustomTransformItemText, false, 0, 0};
  return true;
}

void Command_Locus(int32_t argument) {
  const LocusSelection found = FindLocusSelection();
  int32_t error = kNoLocusError;
  uint16_t flags = kCreatedNew;
  const bool askRange = argument == kParameterLocusArgument && found.parameterDriver;
  // A parameter locus gets its creation undo only once its range is agreed.
  GObj* locus = found.driver ? Locus_Create(found.path, found.traced, found.driver, !askRange, error, &flags) : nullptr;
  if (!locus) {
    Error_Show(error, false);
    return;
  }
  if (askRange) {
    // Without a properties sheet in the shell the locus keeps the default
    // range of its parameter type. The sheet runs over the locus's property
    // groups; cancelling it while it still shows the new locus takes it back.
    bool cancelledOnLocus = false;
    if (flags == kCreatedNew && FindDialogKind(kDialogObjectProperties)) {
      ShowObjectProperties(true, locus, kPropPlot, &cancelledOnLocus);
      if (cancelledOnLocus) {
        InvalidateObject(locus);
        // The sheet may have selected the locus it showed.
        Selection_RemoveObject(locus);
        DestroyObject(locus, true, true);
        return;
      }
      ParameterLocus_RememberRange(locus);
    }
    if (!RecordCreationUndo(locus, true, flags)) return;
  }
  Selection_Clear();
  Selection_Add(locus);
}

}  // namespace vgp
