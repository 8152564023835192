#pragma once
// The copy context of a custom tool: the source sketch whose objects are
// copied (a tool sketch, or the document sketch while a tool or a clipboard
// script is being built from it), and for each tool index the object of the
// current sketch that stands for it. Applying a tool, playing a script step,
// pasting a script and building a tool sketch all copy through one.
//
// How to call (the paste path does the same):
//   ToolApplication context;
//   ToolApplication_Init(context, toolSketch, false, true);   // or fill it by hand
//   context.mapping[i] = {object, kMappedSupplied};            // each given i < G
//   target->creationContext = kCopyApplying;                   // or kCopyPasting
//   for (int32_t i = G; i < N; ++i) Tool_CopyObject(context, ToolObjectAt(toolSketch, i), &made, false);
//   ToolApplication_Free(context, true);
// The target sketch is the current sketch; the tool sketch never needs to be.

#include <cstdint>
#include <string>
#include <vector>

#include "VGPCore/construction/sketch/gobj.h"

namespace vgp {

struct Sketch;

// Result codes of building and applying tools.
inline constexpr int32_t kToolNothingToDefine = 200;
inline constexpr int32_t kToolAskUndefined = 201;
inline constexpr int32_t kToolAmbiguousStep = 202;
inline constexpr int32_t kToolEntryWithoutSketch = 204;
inline constexpr int32_t kToolGivenNotFound = 206;

// Bits of a mapping entry. Supplied: no object was made (the given was
// supplied, or an existing equal object was reused). Reshown: the reused
// object was hidden and has been shown. Reversed: the reused object has the
// same parents in reverse order.
inline constexpr uint16_t kMappedSupplied = 0x1;
inline constexpr uint16_t kMappedReshown = 0x2;
inline constexpr uint16_t kMappedReversed = 0x4;

// The copy mode of a sketch, held in its creationContext; object creation
// and the kinds read it.
enum ToolCopyMode : int32_t {
  kCopyNormal = 0,
  kCopyReading = 1,
  kCopyKeepConstructions = 3,  // inside a tool sketch that keeps constructions
  kCopyFreeCopies = 4,         // inside a clipboard script
  kCopyApplying = 5,           // a tool or script step applied to a sketch
  kCopyPasting = 6,
  kCopyToolBuilt = 7,
};

struct ToolMapping {
  GObj* object = nullptr;
  uint16_t flags = 0;
};

struct ToolApplication {
  Sketch* tool = nullptr;  // where the source objects live
  int32_t givenCount = 0;
  int32_t objectCount = 0;
  int32_t slotCount = 0;
  ToolMapping* mapping = nullptr;  // owned (CoreAlloc), slotCount entries
  bool keepsCreated = false;
  std::vector<GObj*> created;  // objects made by the copies, when kept
  int32_t firstStep = 0;
};

// The object of the tool sketch at a tool index, null outside the table.
GObj* ToolObjectAt(const Sketch* tool, int32_t index);

// A context for a tool: G, N, N slots (plus, with extra slots, the points that
// the construction-tool machine builds for each given of a path genus), a
// zero-filled mapping and, when asked, an empty list of created objects.
// False (the context cleared) when memory is short.
bool ToolApplication_Init(ToolApplication& context, Sketch* tool, bool extraSlots, bool withList);
// Frees the mapping and the list; with recompute the derivatives among the
// created objects are derived again first.
void ToolApplication_Free(ToolApplication& context, bool recomputeDerivatives);
// Derives the derivatives among the objects created so far again, exactly,
// from the functions they were copied onto, and empties the list.
void ToolApplication_RecomputeDerivatives(ToolApplication& context);

// Copies one object of the source sketch into the current sketch with its
// parents mapped; the mapping entry of its tool index receives the result.
// 0, 100 out of memory, 202 when the mapped parents are not distinct (or a
// parent has no object).
int32_t Tool_CopyObject(ToolApplication& context, GObj* source, GObj** out, bool place);
// The object copied as a free object with its geometry, whatever built it
// (the givens of a clipboard script).
int32_t Tool_CopyObjectAsFree(ToolApplication& context, GObj* source, GObj** out);

// Selects the mapped objects from the first step on that are defined, shown
// and selectable.
void SelectNewResults(ToolApplication& context);

// Replaces each {n} of a caption by the label of what n maps to (givens
// first, then the tool's objects), "?" for nothing; the result holds at most
// 255 units.
std::u16string ExpandGivenReferences(ToolApplication& context, std::u16string_view text);

// The sketch that the copy mode of creation inside the tool is read from.
int32_t CurrentCopyMode();

}  // namespace vgp
