// Defining a custom tool from the selection.

#include "VGPCore/interaction/custom_tools/tool_definition.h"

#include <string>

#include "VGPCore/construction/sketch/selection.h"
#include "VGPCore/construction/sketch/sketch.h"
#include "VGPCore/document/file/core_document.h"
#include "VGPCore/document/file/tool_table.h"
#include "VGPCore/document/streams/error_messages.h"
#include "VGPCore/document/streams/result_codes.h"
#include "VGPCore/interaction/custom_tools/script_model.h"
#include "VGPCore/interaction/custom_tools/tool_application.h"
#include "VGPCore/interaction/custom_tools/tool_classification.h"
#include "VGPCore/interaction/custom_tools/tool_naming.h"
#include "VGPCore/interaction/custom_tools/tool_sketch_builder.h"
#include "VGPCore/interaction/custom_tools/tool_table_operations.h"
#include "VGPCore/interaction/menu_bindings.h"
#include "platform/services/string_list_table.h"

namespace vgp {

namespace {

// Turns the selection of the front sketch into a named tool and files it in the front document's
// tool table. DefineToolFromSelection makes the front sketch current, and DefineToolSketch then
// classifies the objects, builds a tool sketch from them and asks for its name. The classification
// travels in the visit stamps of the sketch's objects, so nothing may touch those between the
// classifying and the building of the entries.
constexpr int kApplicationList = 3;
constexpr int kNewToolTitle = 21;
constexpr int32_t kToolsCommandGroup = 4;

bool SelectedAgain(const ToolEntry& entry) {
  return entry.role != kEntryIntermediate && IsDefinedAndShown(entry.object);
}

}  // namespace

int32_t DefineToolSketch(Sketch** out) {
  *out = nullptr;
  Sketch* sketch = CurrentSketch();
  if (!sketch) return kToolNothingToDefine;
  const ToolStamps stamps = ReserveToolStamps();
  const ToolCounts counts = ClassifyToolObjects(stamps);
  const auto clearVisits = [&] {
    for (GObj* o = sketch->firstObject; o; o = o->nextInOrder) o->visitStamp = 0;
  };
  // A tool needs at least one given and one step; a selection of two free points alone has no step
  // and is refused.
  if (counts.givens == 0 || counts.steps == 0) {
    clearVisits();
    return kToolNothingToDefine;
  }
  ToolEntries entries = BuildToolEntries(stamps, counts);
  // The stamps may go only now, since BuildToolEntries reads the classification from them.
  clearVisits();
  if (entries.empty()) return kResultOutOfMemory;
  const int32_t givenCount = counts.givens;
  // Entry 0 is empty, so 2 givens and 3 steps make 6 entries and an object count of 5: givens are
  // 1 to 2, steps 3 to 5.
  const auto objectCount = static_cast<int32_t>(entries.size() - 1);
  Tool_GeneraliseGivens(givenCount, objectCount, entries);
  for (int32_t i = 1; i <= objectCount; ++i) {
    if (SelectedAgain(entries[i])) Selection_Add(entries[i].object);
  }

  Sketch* tool = nullptr;
  if (const int32_t built = BuildToolSketch(entries, givenCount, objectCount, false, &tool); built != kResultOk) {
    return built;
  }
  Sketch_SetTitle(GetListString(kApplicationList, kNewToolTitle).c_str(), tool);
  // The old script and its owner are kept because the unnamed tool becomes the current script
  // while the dialog runs.
  Sketch* previousScript = CurrentScript();
  CoreDocument* previousOwner = GetScriptOwner();
  SetCurrentScript(FrontDocument(), tool);

  std::u16string name;
  if (AskNewToolName(name) == 0) {
    // The old script goes back before the tool is destroyed, or the current script would point at
    // a dead sketch.
    SetCurrentScript(previousOwner, previousScript);
    Sketch_Destroy(tool);
    return kResultCancelled;
  }
  Sketch_SetTitle(name.c_str(), tool);
  UpdateScriptViewTitle(tool, nullptr);
  Selection_Clear();
  for (int32_t i = objectCount; i >= 1; --i) {
    if (SelectedAgain(entries[i])) Selection_Add(entries[i].object);
  }
  *out = tool;
  return kResultOk;
}

int32_t DefineToolFromSelection() {
  CoreDocument* document = FrontDocument();
  Sketch* front = FrontSketch();
  if (!document || !front) return kResultInternal;
  if (!document->toolTable) {
    document->toolTable = ToolTable_Create(0, document);
    if (!document->toolTable) {
      Error_Show(kResultOutOfMemory, false);
      return kResultOutOfMemory;
    }
  }
  ToolTable* table = document->toolTable;
  Sketch* previous = nullptr;
  SetCurrentSketch(front, &previous);
  Sketch* tool = nullptr;
  int32_t result = DefineToolSketch(&tool);
  // The previous sketch comes back before the result is looked at, so the error path restores it
  // too.
  SetCurrentSketch(previous);
  if (result != kResultOk) {
    Error_Show(result, false);
    return result;
  }
  if (tool->title && tool->title[0]) {
    const int32_t existing = ToolTable_FindByName(table, tool->title);
    if (existing >= 0) ToolTable_Remove(table, existing);
  }
  // A tool the table did not take still belongs to this function, which takes it off as current
  // script before destroying it.
  if (!ToolTable_Add(table, tool)) {
    if (CurrentScript() == tool) SetCurrentScript(nullptr, nullptr);
    Sketch_Destroy(tool);
    Error_Show(kResultOutOfMemory, false);
    return kResultOutOfMemory;
  }
  const int32_t index = GetToolTableCount(table) - 1;
  SetToolEntryFlags(table, index, kToolAdded);
  document->modified = 1;
  MarkCommandGroupDirty(kToolsCommandGroup);
  ToolTable_MakeCurrent(table, index);
  SetCurrentScript(document, tool);
  SettleGivenMatch();
  return kResultOk;
}

}  // namespace vgp
