// The recipe area and the interpreter that runs a recipe over the selected objects.

#include "VGPCore/interaction/commands/construction_recipes.h"

#include <array>

#include "VGPCore/construction/graph/mark_defaults.h"
#include "VGPCore/construction/sketch/selection.h"
#include "VGPCore/construction/sketch/sketch.h"
#include "VGPCore/construction/tables/construction_checks.h"
#include "VGPCore/construction/tables/named_rows.h"
#include "VGPCore/document/streams/error_messages.h"
#include "VGPCore/interaction/commands/angle_points.h"

namespace vgp {

namespace {

// Offsets are the numbers the rule programs pass as the construct command's
// argument, so every recipe keeps its place; the comment names what it builds.
constexpr std::array<uint8_t, 190> kRecipeArea = {
    1, 1,   3,   7,   5,        // 0: perpendiculars through a point to each straight
    1, 1,   2,   1,   5,        // 5: perpendiculars through each point to a straight
    2, 2,   1,                  // 10: the midpoint of each straight
    0, 3,                       // 13: circle by centre and point
    1, 1,   3,   77,  4,        // 15: circle by centre and each radius
    1, 1,   2,   1,   4,        // 20: circle about each point
    1, 1,   3,   7,   6,        // 25: parallels through a point to each straight
    1, 1,   2,   1,   6,        // 30: parallels through each point
    0, 7,                       // 35: angle bisector
    0, 8,                       // 37: polygon interior
    0, 9,                       // 39: intersection of two straights
    2, 3,   10,                 // 41: the interior of each circle
    2, 2,   43,                 // 44: the length of each straight
    1, 1,   3,   7,   45,       // 47: distance from a point to each straight
    1, 1,   2,   1,   45,       // 52: distance from each point to a straight
    3, 83,  46,                 // 57: perimeter of each
    3, 1,   47,                 // 60: circumference of each
    0, 48,                      // 63: angle
    3, 1,   50,                 // 65: area of each
    3, 1,   51,                 // 68: arc angle of each
    1, 3,   0,   51,            // 71: arc angle on a circle
    3, 1,   52,                 // 75: arc length of each
    1, 3,   0,   52,            // 78: arc length on a circle
    3, 1,   53,                 // 82: slope of each
    3, 1,   54,                 // 85: radius of each
    0, 55,                      // 88: ratio
    4, 1,   1,   2,   1,   73,  // 90: abscissa of each point
    4, 1,   1,   2,   1,   74,  // 96: ordinate of each point
    0, 44,                      // 102: distance between two points
    4, 2,   1,   57,            // 104: coordinates of each point
    5, 0,   80,                 // 108: plot (x, y) of two values
    5, 0,   84,                 // 111: plot (r, theta) of two values
    4, 2,   1,   88,            // 114: polar coordinates of each point
    4, 3,   54,  86,            // 118: the graph of each function in a requested system
    1, 3,   0,   91,            // 122: arc on a circle
    0, 92,                      // 126: arc on a circle through three points
    0, 93,                      // 128: arc through three points
    2, 12,  94,                 // 130: the sector of each arc
    2, 12,  95,                 // 133: the circular segment of each arc
    4, 0,   102,                // 136: coordinate distance
    4, 3,   7,   103,           // 139: slope of each straight in coordinates
    2, 15,  19,                 // 143: terminal point of each iterated image
    0, 105,                     // 146: table
    1, 2,   0,   107,           // 148: where a ray first meets a polygon
    1, 1,   2,   1,   109,      // 152: value of each point on its path
    6, 28,  9,   28,  110,      // 157: plot on a path at each value
    6, 28,  9,   5,   110,      // 162: plot on each path at a value
    7, 4,   8,   63,            // 167: angle of two straights
    7, 4,   8,   35,            // 171: bisector of two straights
    2, 18,  49,                 // 175: angle of each angle mark
    4, 1,   1,   2,   1,   75,  // 178: polar distance of each point
    4, 1,   1,   2,   1,   76,  // 184: polar direction of each point
};

RecipeDomainTest g_domainTest = nullptr;
ValueSystemRoutine g_valueSystem = nullptr;

GObj* At(ListHandle list, size_t i) { return static_cast<GObj*>(PointerList_At(list, i)); }

bool KindMatches(const GObj* o, int32_t kind) { return o->kind == kind; }
bool GenusMatches(const GObj* o, int32_t genus) { return GenusIsA(GenusRow{o->genus}, GenusRow{genus}); }

// Moves the first matching object to the front, keeping the others' order.
template <typename Match>
void MoveFirstToFront(ListHandle list, int32_t operand, Match match) {
  size_t count = 0;
  ListItem* items = PointerList_Items(list, &count);
  for (size_t i = 0; i < count; ++i) {
    if (!match(static_cast<GObj*>(items[i]), operand)) continue;
    ListItem found = items[i];
    for (size_t j = i; j > 0; --j) items[j] = items[j - 1];
    items[0] = found;
    return;
  }
}

// Takes the matching objects out of the list into the plan's group, noting
// where the first of them stood.
template <typename Match>
bool SplitGroup(RecipePlan& plan, int32_t operand, Match match) {
  size_t count = 0;
  ListItem* items = PointerList_Items(plan.list, &count);
  size_t matching = 0;
  for (size_t i = 0; i < count; ++i) matching += match(static_cast<GObj*>(items[i]), operand) ? 1 : 0;
  if (matching <= 1) return true;
  ListHandle group = 0;
  if (!PointerList_Alloc(matching, &group, false)) return false;
  // The allocation may have moved the arena.
  items = PointerList_Items(plan.list, &count);
  size_t kept = 0;
  bool placed = false;
  for (size_t i = 0; i < count; ++i) {
    if (match(static_cast<GObj*>(items[i]), operand)) {
      if (!placed) plan.groupPlace = kept;
      placed = true;
      PointerList_Append(&group, items[i]);
    } else {
      items[kept++] = items[i];
    }
  }
  PointerList_Shrink(&plan.list, count - kept);
  plan.group = group;
  plan.groupCount = matching;
  return true;
}

bool AppendSystem(RecipePlan& plan) {
  const SystemRequest& r = plan.system;
  GObj* system = Marks_FindCoordinateSystem(r.form, r.xSetting, r.ySetting, true, nullptr, false, 0, 0);
  return system && PointerList_Append(&plan.list, system);
}

bool AppendSystemOfValues(RecipePlan& plan) {
  if (g_valueSystem && PointerList_Count(plan.list) >= 2) {
    GObj* system = g_valueSystem(At(plan.list, 0), At(plan.list, 1));
    if (system) return PointerList_Append(&plan.list, system);
  }
  return AppendSystem(plan);
}

void DropGenus(RecipePlan& plan, int32_t genus) {
  size_t count = 0;
  ListItem* items = PointerList_Items(plan.list, &count);
  size_t kept = 0;
  for (size_t i = 0; i < count; ++i) {
    auto* o = static_cast<GObj*>(items[i]);
    if (GenusMatches(o, genus)) {
      Selection_RemoveObject(o);
    } else {
      items[kept++] = items[i];
    }
  }
  if (kept < count) PointerList_Shrink(&plan.list, count - kept);
}

// Each object the plan would make pairs a value with a path; when none of
// the values lies in its path's domain the user is asked (152 for one object,
// 153 for several) whether to plot all the same.
bool ConfirmDomain(const RecipePlan& plan) {
  if (!g_domainTest) return true;
  const size_t objects = RecipePlan_ObjectCount(plan);
  for (size_t i = 0; i < objects; ++i) {
    ListHandle parents = 0;
    if (!RecipePlan_Parents(plan, i, &parents)) return false;
    const GObj* value = nullptr;
    const GObj* path = nullptr;
    const size_t count = PointerList_Count(parents);
    for (size_t k = 0; k < count; ++k) {
      const GObj* o = At(parents, k);
      (GenusMatches(o, kMeasurementGenus) ? value : path) = o;
    }
    PointerList_Free(&parents);
    if (value && path && g_domainTest(value, path)) return true;
  }
  return Error_Confirm(0, objects > 1 ? 153 : 152, false);
}

}  // namespace

std::span<const uint8_t> RecipeArea() { return kRecipeArea; }

void SetRecipeDomainTest(RecipeDomainTest test) { g_domainTest = test; }
void SetValueSystemRoutine(ValueSystemRoutine routine) { g_valueSystem = routine; }

void RecipePlan_Free(RecipePlan& plan) {
  PointerList_Free(&plan.list);
  PointerList_Free(&plan.group);
  plan = RecipePlan{};
}

void RunConstructionRecipe(size_t offset, ListHandle list, RecipePlan& plan, const SystemRequest& system) {
  plan = RecipePlan{};
  plan.list = list;
  plan.system = system;
  const std::span<const uint8_t> area = RecipeArea();
  size_t at = offset;
  // Every jump of opcode 8 goes to an earlier recipe, but a bound keeps a bad
  // argument from looping.
  for (size_t steps = 0; at < area.size() && steps < area.size(); ++steps) {
    const uint8_t op = area[at];
    auto operand = [&](size_t i) -> int32_t { return at + i < area.size() ? area[at + i] : 0; };
    switch (op) {
      case kRecipeMake:
        plan.row = operand(1);
        return;
      case kRecipeKindFirst:
        MoveFirstToFront(plan.list, operand(1), KindMatches);
        at += 2;
        break;
      case kRecipeKindEach:
      case kRecipeGenusEach:
      case kRecipeDomainEach: {
        const bool byKind = op == kRecipeKindEach;
        const bool ok = byKind ? SplitGroup(plan, operand(1), KindMatches) : SplitGroup(plan, operand(1), GenusMatches);
        if (!ok) {
          plan.result = 100;
          return;
        }
        plan.row = operand(2);
        if (op == kRecipeDomainEach && !ConfirmDomain(plan)) {
          plan.row = -1;
          plan.result = 105;
        }
        return;
      }
      case kRecipeSystem:
        if (!AppendSystem(plan)) {
          plan.result = 100;
          return;
        }
        at += 1;
        break;
      case kRecipeSystemOfValues:
        if (!AppendSystemOfValues(plan)) {
          plan.result = 100;
          return;
        }
        at += 1;
        break;
      case kRecipeGenusFirst:
        MoveFirstToFront(plan.list, operand(1), GenusMatches);
        at += 2;
        break;
      case kRecipeDropGenus:
        DropGenus(plan, operand(1));
        at += 2;
        break;
      case kRecipeAnglePoints: {
        const int32_t result = StraightsToAnglePoints();
        if (result != 0) {
          plan.result = result;
          return;
        }
        PointerList_Free(&plan.list);
        if (!Selection_CollectSelection(&plan.list, 0)) {
          plan.result = 100;
          return;
        }
        at = static_cast<size_t>(operand(1));
        break;
      }
      default:
        at += 1;
        break;
    }
  }
}

size_t RecipePlan_ObjectCount(const RecipePlan& plan) {
  if (plan.row < 0) return 0;
  return plan.groupCount > 1 ? plan.groupCount : 1;
}

bool RecipePlan_Parents(const RecipePlan& plan, size_t index, ListHandle* out) {
  *out = 0;
  const size_t count = PointerList_Count(plan.list);
  if (plan.groupCount <= 1) return count == 0 || PointerList_Clone(plan.list, out);
  if (!PointerList_Alloc(count + 1, out, false)) return false;
  for (size_t i = 0; i <= count; ++i) {
    ListItem item = i == plan.groupPlace ? PointerList_At(plan.group, index)
                                         : PointerList_At(plan.list, i < plan.groupPlace ? i : i - 1);
    if (!PointerList_Append(out, item)) {
      PointerList_Free(out);
      return false;
    }
  }
  return true;
}

}  // namespace vgp
