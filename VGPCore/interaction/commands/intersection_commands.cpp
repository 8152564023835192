// The intersection commands: a straight object or circle with a circle, and the crossings of two paths.

#include "VGPCore/interaction/commands/intersection_commands.h"

#include <utility>
#include <vector>

#include "VGPCore/construction/sketch/selection.h"
#include "VGPCore/construction/sketch/sketch.h"
#include "VGPCore/construction/tables/named_rows.h"
#include "VGPCore/interaction/commands/construct_commands.h"
#include "VGPCore/kinds/paths/path_intersection_cache.h"
#include "VGPCore/kinds/paths/path_intersections.h"
#include "VGPCore/kinds/paths/path_methods.h"
#include "VGPCore/kinds/points/intersection_solvers.h"

namespace vgp {

namespace {

// The recipe that makes the meeting point of two straight objects.
constexpr int32_t kLineLineRecipe = 39;

bool IsStraight(const GObj* o) { return o->kind == kStraightKind || o->kind == kAxisKind; }
// Arcs pass as circles here, so both use the same recipe rows.
bool IsCircular(const GObj* o) { return o->kind == kCircleKind || o->kind == kArcKind; }

// The first two selected objects, oldest first; false unless there are two.
bool FirstTwoSelected(GObj*& first, GObj*& second) {
  Sketch* sketch = CurrentSketch();
  if (!sketch) return false;
  std::vector<GObj*> selected;
  // The chain runs from the newest selection to the oldest and ends at null or kNoLink. Selecting
  // A, B, C collects C, B, A, so first becomes A and second B; later selections are ignored.
  for (GObj* o = sketch->selectionHead; o && o != kNoLink; o = o->nextSelected) selected.push_back(o);
  if (selected.size() < 2) return false;
  first = selected[selected.size() - 1];
  second = selected[selected.size() - 2];
  return true;
}

// Ownership of the list goes to the caller, which takes a 0 handle as failure.
ListHandle Pair(GObj* first, GObj* second) {
  ListHandle list = 0;
  if (!PointerList_Append(&list, first) || !PointerList_Append(&list, second)) PointerList_Free(&list);
  return list;
}

}  // namespace

void Command_Intersect(int32_t) {
  GObj* first = nullptr;
  GObj* second = nullptr;
  if (!FirstTwoSelected(first, second)) return;
  if (IsStraight(first) && IsStraight(second)) {
    Command_Construct(kLineLineRecipe);
    return;
  }
  // Afterwards a straight object, if there is one, is first, so the row choice below needs to look
  // only at first. A circle selected before a line becomes line, circle.
  if (IsStraight(second)) std::swap(first, second);
  if (!IsCircular(second) || !(IsStraight(first) || IsCircular(first))) return;
  const int32_t firstRow = IsStraight(first) ? kLineCircleFirstRow : kCircleCircleFirstRow;
  // The two roots rely on adjacent recipe rows; the second must directly follow the first.
  const int32_t rows[2] = {firstRow, firstRow + 1};
  const bool exists[2] = {Intersection_RootExists(rows[0], first, second),
                          Intersection_RootExists(rows[1], first, second)};
  ConstructionItem items[2];
  size_t count = 0;
  // With exists {false, true} side 0 is skipped and rows[1] lands in items[0]; with {false, false}
  // both are made.
  for (size_t side = 0; side < 2; ++side) {
    // One side alone is made only when it is the only one there now.
    if (exists[0] != exists[1] && !exists[side]) continue;
    items[count].row = rows[side];
    items[count].parents = Pair(first, second);
    if (items[count].parents == 0) {
      // The failed item holds no list, so only the items before it are released.
      for (size_t i = 0; i < count; ++i) PointerList_Free(&items[i].parents);
      return;
    }
    ++count;
  }
  ConstructBatch(items, count);
}

void Command_IntersectPaths(int32_t) {
  GObj* a = nullptr;
  GObj* b = nullptr;
  if (!FirstTwoSelected(a, b)) return;
  const GObj* first = a;
  const GObj* second = b;
  // The pair may be reordered through these references, and a pair that is refused ends the
  // command. The same order serves both the crossing lookup and the parents, so that an index
  // means the same crossing in each.
  if (!Intersection_OrderPair(first, second)) return;
  GObj* p = const_cast<GObj*>(first);
  GObj* q = const_cast<GObj*>(second);
  const IntersectionList* list = GetPathIntersections(p, q);
  if (!list || list->count <= 0) return;
  std::vector<ConstructionItem> items(static_cast<size_t>(list->count));
  for (size_t i = 0; i < items.size(); ++i) {
    ParameterBlock block;
    // Three crossings give three items with indices 0, 1 and 2 in their first word.
    block.words[0] = static_cast<uint32_t>(i);
    items[i].row = kPathIntersectionRow;
    items[i].parents = Pair(p, q);
    items[i].block = MakeParameterBlockList(block, 1);
    if (items[i].parents == 0 || items[i].block == 0) {
      // The current item is included because one of its two handles may have been made before the
      // other failed.
      for (size_t k = 0; k <= i; ++k) {
        PointerList_Free(&items[k].parents);
        PointerList_Free(&items[k].block);
      }
      return;
    }
  }
  ConstructBatch(items.data(), items.size());
}

}  // namespace vgp
