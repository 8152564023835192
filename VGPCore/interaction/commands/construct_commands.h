#pragma once
// The construction commands of the menu: objects made from the selection, all
// of one command as one undo step, selected afterwards, and nothing made at
// all when one of them cannot be.

#include <cstdint>

#include "VGPCore/base/pointer_list_arena.h"
#include "VGPCore/interaction/commands/construction_recipes.h"

namespace vgp {

// The parents and parameter block of one object of a batch (both owned by
// the batch until the object is made).
struct ConstructionItem {
  int32_t row = 0;
  ListHandle parents = 0;
  ListHandle block = 0;
};

// Makes the objects as one undo step and selects them; false (nothing made)
// when one cannot be made. Every item's lists are consumed either way.
bool ConstructBatch(ConstructionItem* items, size_t count);

// Execute 0: the recipe at the offset (bits 30 and 31 masked off) over the selection.
void Command_Construct(int32_t argument);
// The recipe over the selection with a coordinate system of the request, as
// one undo step; false when nothing was made.
bool ConstructByRecipe(size_t offset, const SystemRequest& system);
// Execute 1: segments, rays or lines (the row) through the selected points,
// closed into a chain for three or more.
void Command_ConstructStraights(int32_t row);
// Execute 66: x and y (argument 0) or r and theta (1) of each selected point.
void Command_MeasureCoordinatePair(int32_t polar);
// Execute 67: the value of each selected point on its path.
void Command_MeasurePointValue(int32_t argument);
// Execute 3: a point on each selected path, where its class puts one in view.
void Command_PointOnObject(int32_t argument);
// Execute 41: the equation of each selected line or circle.
void Command_MeasureEquation(int32_t argument);

}  // namespace vgp
