// Setting up, using and freeing the copy context of a tool.

#include "VGPCore/interaction/custom_tools/tool_application.h"

#include <algorithm>

#include "VGPCore/base/core_allocator.h"
#include "VGPCore/construction/labels/label_text.h"
#include "VGPCore/construction/sketch/selection.h"
#include "VGPCore/construction/sketch/sketch.h"
#include "VGPCore/construction/tables/genus_table.h"
#include "VGPCore/construction/tables/named_rows.h"
#include "VGPCore/interaction/commands/derivative_command.h"
#include "VGPCore/interaction/custom_tools/tool_sketch_builder.h"

namespace vgp {

namespace {

// Points the construction-tool machine builds for a given of a path genus.
int32_t PointsOfPathClass(PathClass pathClass) {
  // These counts enlarge the mapping in ToolApplication_Init. A class without a case adds no
  // slots.
  switch (pathClass) {
    case PathClass::kSegment:
    case PathClass::kRay:
    case PathClass::kLine:
    case PathClass::kCircle:
      return 2;
    case PathClass::kPolygonPerimeter:
      return 3;
    default:
      return 0;
  }
}

// At least one slot is allocated, so a null result means failure and not an empty tool. The zeroed
// block gives every slot a null object and no flags; ToolApplication_Free releases it.
ToolMapping* AllocMapping(int32_t slots) {
  return static_cast<ToolMapping*>(
      CoreAlloc(sizeof(ToolMapping) * static_cast<size_t>(std::max(slots, 1)), kAllocNoReserves | kAllocZero));
}

// The selectable flag of the Object page is the header's handles flag.
bool IsSelectable(const GObj* object) { return object->handlesFlag != 0; }

}  // namespace

GObj* ToolObjectAt(const Sketch* tool, int32_t index) {
  // In the tool definition givenCount covers givens and steps together, while pairCount covers the
  // givens alone. An index past the last object gives null, which playback relies on when no step
  // comes next.
  if (!tool || index < 0 || index >= tool->toolDefinition.givenCount || !tool->toolDefinition.givens) return nullptr;
  return tool->toolDefinition.givens[index];
}

bool ToolApplication_Init(ToolApplication& context, Sketch* tool, bool extraSlots, bool withList) {
  // Overwrites the context without releasing its mapping, so one in use must go through
  // ToolApplication_Free first. On failure it stays in this empty state, since the fields are set
  // only after the allocation succeeded.
  context = ToolApplication{};
  if (!tool) return false;
  if (!EnsureToolObjectsIndexed(tool)) return false;
  const ToolDefinitionData& data = tool->toolDefinition;
  int32_t slots = data.givenCount;
  // The extra slots follow those of the tool's own objects: five objects with a circle and a
  // polygon perimeter among the givens make 5 + 2 + 3 = 10 slots.
  if (extraSlots) {
    for (int32_t i = 0; i < data.pairCount; ++i) {
      const GenusRecord* genus = GenusRecordAt(GenusRow{data.genusPairs[i].genus});
      if (genus) slots += PointsOfPathClass(genus->pathClass);
    }
  }
  ToolMapping* mapping = AllocMapping(slots);
  if (!mapping) return false;
  context.tool = tool;
  // With pairCount 2 and givenCount 5, slots 0 and 1 are givens and slots 2 to 4 are steps, so
  // firstStep is 2.
  context.givenCount = data.pairCount;
  context.objectCount = data.givenCount;
  context.slotCount = slots;
  context.mapping = mapping;
  context.keepsCreated = withList;
  context.firstStep = data.pairCount;
  return true;
}

void ToolApplication_RecomputeDerivatives(ToolApplication& context) {
  // A copied derivative carries the definition derived from the tool's own
  // function: it is derived again from the function it was applied to.
  ListHandle derivatives = 0;
  for (GObj* made : context.created) {
    // A failed append ends the collecting, but the derivatives gathered so far are still derived
    // again.
    if (made->constraint == kDerivativeRow && !PointerList_Append(&derivatives, made)) break;
  }
  // Emptied on each call, so playback can call this after every single step and handle only the
  // objects made since.
  context.created.clear();
  if (derivatives == 0) return;
  RecomputeDerivatives(derivatives);
  PointerList_Free(&derivatives);
}

void ToolApplication_Free(ToolApplication& context, bool recomputeDerivatives) {
  // Must run before the created list is cleared below, because it reads that list.
  if (recomputeDerivatives) ToolApplication_RecomputeDerivatives(context);
  CoreFree(context.mapping);
  // Other functions take a null mapping as the sign that no application is set up.
  // SelectNewResults therefore has to run before this.
  context.mapping = nullptr;
  context.created.clear();
  context.created.shrink_to_fit();
  context.tool = nullptr;
  context.slotCount = 0;
}

void SelectNewResults(ToolApplication& context) {
  if (!context.mapping) return;
  // Stops before any extra slots. Steps not played yet have null objects and are passed over.
  const int32_t last = std::min(context.objectCount, context.slotCount);
  for (int32_t i = context.firstStep; i < last; ++i) {
    GObj* object = context.mapping[i].object;
    if (object && IsDefinedAndShown(object) && IsSelectable(object)) Selection_Add(object);
  }
}

// Replaces "{n}" by the label of the tool's object n, counted from 1, and copies everything else.
// With five objects "{7}" stays as written.
std::u16string ExpandGivenReferences(ToolApplication& context, std::u16string_view text) {
  constexpr size_t kLimit = 255;
  std::u16string out;
  size_t i = 0;
  while (i < text.size() && out.size() < kLimit) {
    if (text[i] == u'{') {
      size_t j = i + 1;
      uint64_t n = 0;
      bool digits = false;
      while (j < text.size() && text[j] >= u'0' && text[j] <= u'9') {
        // Digits stop counting once n reaches a million, so a long run of them cannot overflow.
        if (n < 1000000) n = n * 10 + static_cast<uint64_t>(text[j] - u'0');
        digits = true;
        ++j;
      }
      if (digits && j < text.size() && text[j] == u'}' && n >= 1 && n <= static_cast<uint64_t>(context.objectCount)) {
        const GObj* mapped = nullptr;
        if (n <= static_cast<uint64_t>(context.givenCount)) {
          // Givens are numbered in the order of the given table.
          const Sketch* tool = context.tool;
          const GObj* given =
              tool && tool->toolDefinition.genusPairs && static_cast<int32_t>(n) <= tool->toolDefinition.pairCount
                  ? tool->toolDefinition.genusPairs[n - 1].object
                  : nullptr;
          // A given's place in the table need not be its slot, so its own givenIndex picks the
          // slot; the place serves only when the table has no object.
          const int32_t index = given ? given->givenIndex : static_cast<int32_t>(n - 1);
          if (index >= 0 && index < context.slotCount) mapped = context.mapping[index].object;
        } else if (static_cast<int32_t>(n - 1) < context.slotCount) {
          mapped = context.mapping[n - 1].object;
        }
        const std::u16string_view label = mapped ? LabelTextOf(mapped) : std::u16string_view(u"?");
        // A label is cut to the room left: at 250 characters, one of eight contributes its first
        // five.
        out.append(label.substr(0, kLimit - out.size()));
        i = j + 1;
        continue;
      }
    }
    // Only one character is copied, so scanning resumes right after a brace that opened no
    // reference: "{{1}" gives "{" and then the label of object 1.
    out.push_back(text[i]);
    ++i;
  }
  return out;
}

}  // namespace vgp
