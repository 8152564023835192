#pragma once
// Construction recipes: the byte programs that the construction commands run
// over the selected objects to put them in the order a construction row wants
// (and add what the selection lacks, such as a coordinate system) before the
// objects are made. The rule programs of the menu name a recipe by its byte
// offset in the recipe area; the area is data, read by one interpreter.

#include <cstddef>
#include <cstdint>
#include <span>

#include "VGPCore/base/pointer_list_arena.h"
#include "VGPCore/construction/graph/mark_defaults.h"
#include "VGPCore/construction/sketch/gobj.h"

namespace vgp {

// The recipe area as the rule programs address it.
std::span<const uint8_t> RecipeArea();

// Opcodes of a recipe; anything above kRecipeDomainEach is skipped.
enum RecipeOpcode : uint8_t {
  kRecipeMake = 0,            // c: one object of row c from the whole list; end
  kRecipeKindFirst = 1,       // k: the first object of kind k to the front
  kRecipeKindEach = 2,        // k, c: one object of row c per object of kind k; end
  kRecipeGenusEach = 3,       // g, c: the same per object of genus g or below; end
  kRecipeSystem = 4,          // append the coordinate system to use
  kRecipeSystemOfValues = 5,  // append a system made from the first two values
  kRecipeGenusFirst = 6,      // g: the first object of genus g or below to the front
  kRecipeDropGenus = 7,       // g: drop objects of genus g or below (and deselect them)
  kRecipeAnglePoints = 8,     // offset: two straights to their three points, go on at offset
  kRecipeDomainEach = 9,      // g, c: as 3, each value tested against the path's domain
};

// The coordinate system that opcode 4 asks for: the wanted grid form and the
// axes' trigonometric settings. The menu's recipes ask for a square grid with
// plain axes; the plot commands ask for what their functions suit.
struct SystemRequest {
  int32_t form = kWantedSquareGrid;
  int32_t xSetting = 0;
  int32_t ySetting = 0;
};

// What a recipe leaves for the batch: the ordered list, the row to make, and
// for the per-object opcodes where the matching objects sit in it.
struct RecipePlan {
  ListHandle list = 0;    // owned by the plan
  int32_t row = -1;       // the construction row; -1 when the recipe made nothing
  size_t groupPlace = 0;  // where each matching object takes its turn
  size_t groupCount = 0;  // 0 or 1: one object from the whole list
  ListHandle group = 0;   // the matching objects, owned
  int32_t result = 0;     // 0, or the error that stopped the recipe (105: the user said no)
  SystemRequest system;
};

// Runs the recipe at the offset over the list (taken over by the plan).
void RunConstructionRecipe(size_t offset, ListHandle list, RecipePlan& plan, const SystemRequest& system);
void RecipePlan_Free(RecipePlan& plan);
// The number of objects the plan makes.
size_t RecipePlan_ObjectCount(const RecipePlan& plan);
// The parents of object i of the plan, in a new list; false when memory is short.
bool RecipePlan_Parents(const RecipePlan& plan, size_t index, ListHandle* out);

// Whether a value lies in a path's domain, for the recipes that plot at a
// value; the value code installs the real test. Until then every value is
// taken to lie in it.
using RecipeDomainTest = bool (*)(const GObj* value, const GObj* path);
void SetRecipeDomainTest(RecipeDomainTest test);

// The coordinate system that opcode 5 makes from two values (the plot code
// installs it); until then opcode 5 falls back to the system to use.
using ValueSystemRoutine = GObj* (*)(const GObj* first, const GObj* second);
void SetValueSystemRoutine(ValueSystemRoutine routine);

}  // namespace vgp
