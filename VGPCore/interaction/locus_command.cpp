// The Locus command: the selection's driver and traced object, the menu item's state and the command itself.

#include "VGPCore/interaction/locus_command.h"

#include <vector>

#include "VGPCore/construction/graph/recompute.h"
#include "VGPCore/construction/sketch/construction_order.h"
#include "VGPCore/construction/sketch/kind_table.h"
#include "VGPCore/construction/sketch/selection.h"
#include "VGPCore/construction/sketch/sketch.h"
#include "VGPCore/construction/tables/named_rows.h"
#include "VGPCore/document/streams/error_messages.h"
#include "VGPCore/interaction/command_table.h"
#include "VGPCore/kinds/loci/locus_create.h"
#include "VGPCore/kinds/loci/point_array.h"
#include "VGPCore/kinds/paths/path_methods.h"
#include "VGPCore/kinds/shapes/shape_kinds.h"

namespace vgp {

namespace {

constexpr size_t kSeveral = 3;

bool IsPath(const GObj* object) { return PathClassOfGenus(object->genus) != PathClass::kNone; }

// Loci of loci are made by the family commands, which this build lacks.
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
  if (found.driver) return false;
  if (row != kLocusCommandRow && found.pointDriver) return false;
  result = LocusTestResult{row == kLocusCommandRow ? kLocusItemText : kCustomTransformItemText, false, 0, 0};
  return true;
}

void Command_Locus(int32_t) {
  const LocusSelection found = FindLocusSelection();
  int32_t error = kNoLocusError;
  GObj* locus = found.driver ? Locus_Create(found.path, found.traced, found.driver, true, error) : nullptr;
  if (!locus) {
    Error_Show(error, false);
    return;
  }
  Selection_Clear();
  Selection_Add(locus);
}

}  // namespace vgp
