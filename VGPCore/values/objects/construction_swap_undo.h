#pragma once
// The expression-edit undo section: a value object's whole definition (row,
// form, infix tokens, parents, compiled expression, genus, precision) kept
// beside the object, so that applying the section exchanges the two. Used to
// put a new definition in place (apply once, then free the section holding
// the old one) and, written into an undo record, to swap definitions back and
// forth on undo and redo.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "VGPCore/base/pointer_list_arena.h"
#include "VGPCore/construction/sketch/gobj.h"
#include "VGPCore/values/expressions/expression_records.h"

namespace vgp {

// One object's definition. The section owns the tokens, the parent list and
// the compiled expression while they are not the object's.
struct ConstructionSwapEntry {
  GObj* object = nullptr;
  int32_t row = 0;
  uint32_t form = 0;
  uint32_t tokenCount = 0;
  ExpressionToken* tokens = nullptr;
  ListHandle parents = 0;
  CompiledExpression* compiled = nullptr;
  ExpressionUnits units;
  int32_t functionNotation = 0;
  int32_t genus = 0;
  int32_t precision = 0;
};

// The section's header; `count` entries follow it in the same block.
struct ConstructionSwapSection {
  GObj* edited = nullptr;
  ListHandle newOperands = 0;
  int32_t description = 0;  // 2 x genus - 2
  uint32_t count = 0;
};

constexpr size_t ConstructionSwapBytes(size_t count) {
  return sizeof(ConstructionSwapSection) + count * sizeof(ConstructionSwapEntry);
}
// The entries lie directly behind the header: a header and its entries
// declared as one struct have the same layout.
static_assert(sizeof(ConstructionSwapSection) % alignof(ConstructionSwapEntry) == 0);
inline ConstructionSwapEntry* ConstructionSwapEntries(ConstructionSwapSection* section) {
  return reinterpret_cast<ConstructionSwapEntry*>(section + 1);
}

// Exchanges each entry with its object's definition (the entries in reverse
// order when undoing), re-attaches the parents, puts each object behind its
// parents and recomputes it. 0, or 100 when a parent list cannot be attached
// (the entries before it are swapped back).
int32_t SwapConstructionUndo(ConstructionSwapSection* section, bool undo);
// Releases the parent lists, tokens and compiled expressions the entries hold.
void FreeConstructionUndo(ConstructionSwapSection* section);

// Installs the two as the handler of undo sections of type 15.
void RegisterConstructionSwapUndo();

}  // namespace vgp
