// Building a tool sketch from entries of the current sketch.

#include "VGPCore/interaction/custom_tools/tool_sketch_builder.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "VGPCore/base/core_allocator.h"
#include "VGPCore/construction/graph/object_creation.h"
#include "VGPCore/construction/labels/label_sequences.h"
#include "VGPCore/construction/labels/label_text.h"
#include "VGPCore/construction/labels/object_names.h"
#include "VGPCore/construction/sketch/sketch.h"
#include "VGPCore/construction/tables/named_rows.h"
#include "VGPCore/document/file/tool_givens.h"
#include "VGPCore/document/streams/result_codes.h"
#include "VGPCore/interaction/custom_tools/tool_application.h"
#include "VGPCore/values/records/value_object_params.h"

namespace vgp {

namespace {

// Builds a tool sketch out of chosen entries of the current sketch. BuildToolSketch leads: it
// numbers the source objects through givenIndex, makes a new sketch current, creates one object
// for each given, copies the later entries as steps, then sorts the givens and has
// IndexToolObjects renumber the result. The ToolApplication mapping carries each new object under
// its source's 0-based index. The current sketch, the source's tool tables and its givenIndex
// marks are all borrowed meanwhile, so every way out has to give them back.
constexpr int32_t kUserLabelAbove = 5;

// A count of 0 still allocates one element, so a null result means short memory and not an empty
// array. No constructor runs: T must be valid as zeroed bytes.
template <class T>
T* AllocArray(size_t count) {
  return static_cast<T*>(CoreAlloc(sizeof(T) * std::max<size_t>(count, 1), kAllocNoReserves | kAllocZero));
}

bool AssumedTest(const GObj* object) { return object->label.optionWord != 0; }

// The tables a sketch keeps while it defines a tool, put aside while a tool
// is being built from it and put back afterwards.
struct SavedToolTables {
  // The copy is shallow: the old arrays stay alive through saved while the sketch starts with
  // empty tables.
  explicit SavedToolTables(Sketch* sketch) : sketch(sketch), saved(sketch->toolDefinition) {
    sketch->toolDefinition = ToolDefinitionData{};
  }
  // Frees the borrowed genusPairs before the assignment overwrites the pointer to them.
  // BuildToolSketch puts no other array into the borrowed tables.
  ~SavedToolTables() {
    CoreFree(sketch->toolDefinition.genusPairs);
    sketch->toolDefinition = saved;
  }
  Sketch* sketch;
  ToolDefinitionData saved;
};

}  // namespace

bool IsAssumedGivenObject(const GObj* object) { return object && AssumedTest(object); }

// The test is registered even for a null object, so that code asking through it reads the same
// optionWord that is written here.
void SetAssumedGivenMark(GObj* object, bool assumed) {
  SetAssumedGivenTest(&AssumedTest);
  if (object) object->label.optionWord = assumed ? 1 : 0;
}

// Without asCopy the result is a free object of one of two kinds: a value for a measurement or
// value, a point for anything else. The given's real nature survives only in the genus, so a given
// of another kind becomes a point object bearing that kind's genus.
int32_t CreateGivenPlaceholder(ToolApplication& context, GObj* given, int32_t givenIndex, GObj** out, bool asCopy) {
  *out = nullptr;
  if (!given || givenIndex < 0 || givenIndex >= context.slotCount) return kResultInternal;
  if (asCopy) return Tool_CopyObjectAsFree(context, given, out);

  GObj prototype{};
  prototype.constraint = kFreeRow;
  prototype.visibility = kObjectShown;
  prototype.layerOrder = kLayerOrderUnset;
  prototype.opacity = 1.0f;
  prototype.genus = given->genus;
  const bool isValue = given->kind == kMeasurementKind || given->kind == kValueKind;
  prototype.kind = static_cast<int16_t>(isValue ? kValueKind : kPointKind);

  ObjectLabel label{};
  bool withLabel = false;
  // Only levels of 6 and more carry over. The text and the option word are kept but the position
  // is not, and the user level makes AutoLabelToolGivens pass this given by.
  if (given->label.level > kUserLabelAbove) {
    if (StoreLabelText(label, LabelTextOf(given)) != kResultOk) return kResultOutOfMemory;
    label.level = kLabelLevelUser;
    label.optionWord = given->label.optionWord;
    label.parameter = kLabelNotPlaced;
    withLabel = true;
  }
  ValueObjectParams params;
  if (isValue && !ValueObject_InitParams(kFormCalculation, &params)) {
    // No object has taken the label yet, so its text has to be freed here.
    if (withLabel) FreeLabelText(label);
    return kResultOutOfMemory;
  }
  uint16_t created = kCreatedNew;
  GObj* made = CreateObject(prototype, isValue ? &params : nullptr, 0, 0, withLabel ? &label : nullptr, true, false,
                            &created, false);
  if (!made) return kResultOutOfMemory;
  made->genus = given->genus;
  made->defined = 0;
  // Steps copied later find their parent through this slot. Flags of 0 also let BuildToolSketch
  // replace the genus with the one in the entry.
  context.mapping[givenIndex] = ToolMapping{made, 0};
  *out = made;
  return kResultOk;
}

// Works in three passes: collect the names already taken, mark one coordinate system as assumed,
// then name the unlabelled givens. All placeholders must be in the mapping beforehand, or a user
// label made later could repeat an automatic one.
void AutoLabelToolGivens(ToolApplication& context, const ToolEntries& entries, int32_t givenCount) {
  SetAssumedGivenTest(&AssumedTest);
  bool systemMet = false;
  std::vector<std::u16string> used;
  for (int32_t i = 0; i < givenCount; ++i) {
    const GObj* placeholder = context.mapping[i].object;
    if (placeholder && placeholder->label.level >= kLabelLevelUser) used.emplace_back(LabelTextOf(placeholder));
  }
  // Runs backwards and stops at the first hit, so only the last coordinate system is marked: with
  // systems at 0 and 2, it is 2. Entry 0 is unused, hence the i + 1.
  for (int32_t i = givenCount - 1; i >= 0 && !systemMet; --i) {
    GObj* placeholder = context.mapping[i].object;
    const GObj* source = entries[static_cast<size_t>(i) + 1].object;
    if (placeholder && source && source->kind == kCoordinateSystemKind) {
      systemMet = true;
      SetAssumedGivenMark(placeholder, true);
    }
  }
  // Labels go in the givens' own order, so that the first given the user is
  // asked for is A, the next B.
  for (int32_t i = 0; i < givenCount; ++i) {
    GObj* placeholder = context.mapping[i].object;
    const GObj* source = entries[static_cast<size_t>(i) + 1].object;
    if (!placeholder || !source) continue;
    if (placeholder->label.level >= kLabelLevelUser) continue;
    const int32_t sequence = AutoLabelSequenceOf(source);
    char16_t name[kAutoNameCapacity] = {};
    std::u16string text;
    // Draws names until one is free: if A is taken and the sequence gives A and then B, the given
    // becomes B. After 10000 tries the last name drawn is used even if it is taken.
    for (int guard = 0; guard < 10000; ++guard) {
      const size_t length = Label_AutoName(name, sequence);
      text.assign(name, length);
      if (std::find(used.begin(), used.end(), text) == used.end()) break;
    }
    // Kept aside and written back after the text is stored, so that the assumed mark set in the
    // second pass survives.
    const uint16_t mark = placeholder->label.optionWord;
    // Short memory leaves this one given unlabelled and does not fail the build.
    if (StoreLabelText(placeholder->label, text) != kResultOk) continue;
    placeholder->label.level = kLabelLevelUser;
    placeholder->label.optionWord = mark;
    used.push_back(text);
  }
}

// Numbers are handed out afresh: every object first drops to -1, which then means "not numbered
// yet" in both passes below.
bool IndexToolObjects(Sketch* tool) {
  ToolDefinitionData& data = tool->toolDefinition;
  for (GObj* o = tool->firstObject; o; o = o->nextInOrder) o->givenIndex = -1;
  int32_t next = 0;
  for (int32_t i = 0; i < data.pairCount; ++i) {
    // An object standing in two pairs is numbered once, at its first place.
    if (data.genusPairs[i].object && data.genusPairs[i].object->givenIndex < 0) {
      data.genusPairs[i].object->givenIndex = next++;
    }
  }
  Sketch* previous = nullptr;
  // The parent lists are read from the current sketch's storage, so the tool has to be current
  // during this pass.
  SetCurrentSketch(tool, &previous);
  for (GObj* o = tool->firstObject; o; o = o->nextInOrder) {
    if (o->givenIndex >= 0) continue;
    size_t count = 0;
    ListItem* items = PointerList_Items(o->parents, &count);
    bool known = true;
    // One forward pass is enough because parents precede their children in construction order.
    // With givens 0 and 1, a segment on both gets 2 and its midpoint 3. An object without parents
    // is numbered too; one with an unnumbered parent stays at -1 and out of the table.
    for (size_t k = 0; k < count && known; ++k) known = static_cast<const GObj*>(items[k])->givenIndex >= 0;
    if (known) o->givenIndex = next++;
  }
  SetCurrentSketch(previous);
  GObj** table = AllocArray<GObj*>(static_cast<size_t>(next));
  // The old table is still in place here, but the objects already carry their new numbers.
  if (!table) return false;
  for (GObj* o = tool->firstObject; o; o = o->nextInOrder) {
    if (o->givenIndex >= 0) table[o->givenIndex] = o;
  }
  CoreFree(data.givens);
  data.givens = table;
  data.givenCount = next;
  return true;
}

bool EnsureToolObjectsIndexed(Sketch* tool) {
  const ToolDefinitionData& data = tool->toolDefinition;
  bool indexed = data.givens != nullptr;
  // The table counts as indexed only if slot i holds an object whose own number is i; the first
  // mismatch leads to a full renumbering.
  for (int32_t i = 0; indexed && i < data.givenCount; ++i) indexed = data.givens[i] && data.givens[i]->givenIndex == i;
  for (int32_t i = 0; indexed && i < data.pairCount; ++i) indexed = data.genusPairs[i].object->givenIndex >= 0;
  return indexed || IndexToolObjects(tool);
}

int32_t BuildToolSketch(const ToolEntries& entries, int32_t givenCount, int32_t objectCount, bool freeCopies,
                        Sketch** out) {
  *out = nullptr;
  Sketch* source = CurrentSketch();
  // Entry 0 is unused, so 3 objects need at least 4 entries.
  if (!source || objectCount <= 0 || static_cast<int32_t>(entries.size()) < objectCount + 1) return kResultInternal;

  // While the copies are made, the source's givens answer with the genus the
  // tool records for them (GetEffectiveGenus reads these tables).
  SavedToolTables saved(source);
  GenusPair* sourcePairs = AllocArray<GenusPair>(static_cast<size_t>(givenCount));
  if (!sourcePairs) return kResultOutOfMemory;
  for (int32_t i = 0; i < givenCount; ++i) sourcePairs[i] = GenusPair{entries[i + 1].object, entries[i + 1].genus};
  source->toolDefinition.genusPairs = sourcePairs;
  source->toolDefinition.pairCount = givenCount;
  // Entry 1 gets index 0. With 2 givens, entry 3 gets index 2, which equals firstStep below.
  for (int32_t i = 1; i <= objectCount; ++i) entries[i].object->givenIndex = i - 1;

  ToolApplication context;
  context.tool = source;
  context.givenCount = givenCount;
  context.objectCount = objectCount;
  context.slotCount = objectCount;
  context.firstStep = givenCount;
  context.mapping = static_cast<ToolMapping*>(
      CoreAlloc(sizeof(ToolMapping) * static_cast<size_t>(objectCount), kAllocNoReserves | kAllocZero));
  // Must run on every way out from here on, or the source objects would keep numbers that belong
  // to this build.
  const auto resetSource = [&] {
    for (int32_t i = 1; i <= objectCount; ++i) entries[i].object->givenIndex = -1;
  };
  if (!context.mapping) {
    resetSource();
    return kResultOutOfMemory;
  }

  Sketch* tool = Sketch_Create(nullptr);
  if (!tool) {
    resetSource();
    ToolApplication_Free(context, false);
    return kResultOutOfMemory;
  }
  Sketch* previous = nullptr;
  // Objects are created in the current sketch, so the switch has to come before the first
  // placeholder.
  SetCurrentSketch(tool, &previous);
  tool->creationContext = freeCopies ? kCopyFreeCopies : kCopyKeepConstructions;
  int32_t result = kResultOk;
  // Givens come first, so a step finds its parents already mapped. The first error ends the loop.
  for (int32_t i = 1; i <= objectCount && result == kResultOk; ++i) {
    const ToolEntry& entry = entries[i];
    GObj* made = nullptr;
    if (i <= givenCount) {
      result = CreateGivenPlaceholder(context, entry.object, i - 1, &made, freeCopies);
      continue;
    }
    // All givens exist and no step does yet, so the givens draw their automatic names first.
    if (i == givenCount + 1 && !freeCopies) AutoLabelToolGivens(context, entries, givenCount);
    const int16_t visibility = entry.object->visibility;
    // The copy reads visibility from its source, so the entry's value is lent to the source for
    // the call and taken back whatever the result.
    entry.object->visibility = static_cast<int16_t>(entry.visibility);
    result = Tool_CopyObject(context, entry.object, &made, false);
    entry.object->visibility = visibility;
  }
  // Without steps the loop never reaches entry givenCount + 1, so the labelling happens here.
  if (result == kResultOk && objectCount == givenCount && !freeCopies) {
    AutoLabelToolGivens(context, entries, givenCount);
  }
  tool->creationContext = kCopyToolBuilt;

  if (result == kResultOk) {
    ToolDefinitionData& data = tool->toolDefinition;
    data.givens = AllocArray<GObj*>(static_cast<size_t>(objectCount));
    data.genusPairs = AllocArray<GenusPair>(static_cast<size_t>(givenCount));
    if (!data.givens || !data.genusPairs) result = kResultOutOfMemory;
  }
  if (result == kResultOk) {
    ToolDefinitionData& data = tool->toolDefinition;
    for (int32_t i = 0; i < objectCount; ++i) {
      GObj* made = context.mapping[i].object;
      data.givens[i] = made;
      // Objects flagged as supplied keep their own genus; the others take the one recorded in the
      // entry.
      if (made && !(context.mapping[i].flags & kMappedSupplied)) made->genus = entries[i + 1].genus;
    }
    for (int32_t i = 0; i < givenCount; ++i) data.genusPairs[i] = GenusPair{data.givens[i], entries[i + 1].genus};
    data.givenCount = objectCount;
    data.pairCount = givenCount;
    SetAssumedGivenTest(&AssumedTest);
    // Sorting may move the pairs, so the table filled above can be out of order. IndexToolObjects
    // then numbers by the sorted pairs and replaces it.
    SortToolGivens(data.genusPairs, givenCount);
    if (!IndexToolObjects(tool)) result = kResultOutOfMemory;
  }
  SetCurrentSketch(previous);
  resetSource();
  ToolApplication_Free(context, false);
  if (result != kResultOk) {
    Sketch_Destroy(tool);
    return result;
  }
  *out = tool;
  return kResultOk;
}

}  // namespace vgp
