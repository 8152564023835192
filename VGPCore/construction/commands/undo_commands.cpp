// The Undo and Redo commands: their menu texts and stepping through the history.

#include "VGPCore/construction/commands/undo_commands.h"
#include "VGPCore/construction/commands/look_undo.h"

#include <cstring>
#include <memory>

#include "VGPCore/base/rect16.h"
#include "VGPCore/construction/graph/undo_record.h"
#include "VGPCore/construction/sketch/selection.h"
#include "VGPCore/construction/sketch/sketch.h"
#include "VGPCore/construction/sketch/sketch_services.h"
#include "VGPCore/construction/sketch/step_animations.h"
#include "platform/bridge/host_bridge.h"
#include "platform/services/platform_services.h"
#include "platform/services/string_list_table.h"

namespace vgp {

namespace {

constexpr int kCommandNameList = 1;
constexpr int kTypeNameList = 0;
constexpr int kUndoNameList = 8;
constexpr size_t kMenuTextLimit = 255;
constexpr int kActivitiesKeptDuringUndo = 14;

// The short type name: the first field of the type's singular or plural form.
std::u16string TypeName(int16_t displayCode) {
  if (displayCode < 0) return {};
  const int genus = displayCode / 2 + 1;
  const int item = 2 * genus - 2 + (displayCode & 1);
  std::u16string text = GetListString(kTypeNameList, item);
  const size_t bar = text.find(u'|');
  if (bar != std::u16string::npos) text.resize(bar);
  return text;
}

// Replaces ^A, ^B and ^C with the arguments.
std::u16string Expand(const std::u16string& pattern, const std::u16string (&arguments)[3]) {
  std::u16string out;
  for (size_t i = 0; i < pattern.size(); ++i) {
    if (pattern[i] == u'^' && i + 1 < pattern.size() && pattern[i + 1] >= u'A' && pattern[i + 1] <= u'Z') {
      const int index = pattern[i + 1] - u'A';
      out += index < 3 ? arguments[index] : std::u16string(u"<?>");
      ++i;
      continue;
    }
    out += pattern[i];
  }
  return out;
}

}  // namespace

std::u16string DescribeUndoCommand(int32_t command) {
  const bool undo = command == kUndoCommand;
  UndoRecord* record = nullptr;
  if (GetUndoRecord(&record, undo) != 0) return GetListString(kCommandNameList, command - 1);
  // A step of several records is named by its newest, the change the user asked for.
  if (!undo) record = NewestOfStep(record);
  // What a command changed of looks on the side follows its step unnamed.
  while (IsLookFollowUp(record) && record->older) record = record->older;
  std::u16string arguments[3];
  uint8_t type = 0;
  size_t length = 0;
  uint8_t* data = nullptr;
  ReadSectionHeader(FirstSection(record), type, length, data);
  if (type == kUndoNameText) {
    arguments[0] = reinterpret_cast<const char16_t*>(data);
  } else if (record->nameCode == 0 && type == kUndoCallback) {
    UndoCallbackRoutine routine = nullptr;
    void* callbackData = nullptr;
    std::memcpy(&routine, data, sizeof(routine));
    std::memcpy(&callbackData, data + sizeof(routine), sizeof(callbackData));
    UndoNameArguments names;
    const int32_t nameCode = routine(callbackData, 4, &names);
    for (int i = 0; i < 3; ++i) {
      if (names.texts[i]) arguments[i] = names.texts[i];
    }
    if (!names.texts[0] && nameCode > 0) arguments[0] = GetListString(kUndoNameList, nameCode);
  } else {
    arguments[0] = GetListString(kUndoNameList, record->nameCode & 0x7fff);
    if (record->nameCode & kUndoNameFollowedBySelection) arguments[1] = GetListString(kUndoNameList, 0);
    arguments[2] = TypeName(record->displayCode);
  }
  std::u16string text = Expand(GetListString(kCommandNameList, command), arguments);
  if (text.size() > kMenuTextLimit) text.resize(kMenuTextLimit);
  return text;
}

namespace {

// Whether another step waits: the selection goes and the step shows at once.
bool ShowStepAndGoOn(Sketch* sketch, bool undo) {
  UndoRecord* next = nullptr;
  if (GetUndoRecord(&next, undo) != 0) return false;
  Selection_Clear();
  if (!RectIsEmpty(sketch->dirtyRect) && sketch->preferences.traceFading == 0) Host().FlushDirtyRegion(true);
  return true;
}

// The rest of an undo-all or redo-all, a step at a time in the idle passes,
// each shown before the next; input stops it where it stands.
class AllStepsRun final : public StepAnimation {
 public:
  AllStepsRun(Sketch* on, bool undo) : undo_(undo) { sketch = on; }
  int32_t Step() override {
    const int64_t deadline = DeadlineAfter(kUndoAllStepMs);
    CurrentSketchScope scope(sketch);
    if (UndoOrRedo(undo_) != 0 || !ShowStepAndGoOn(sketch, undo_)) return -1;
    return MillisecondsUntil(deadline);
  }
  void End(bool) override {}

 private:
  bool undo_;
};

}  // namespace

int32_t UndoRedoRepeatedly(uint32_t commandWord) {
  const bool undo = !(commandWord & kUndoCommandRedo);
  const bool all = (commandWord & kUndoCommandAllSteps) != 0;
  SketchServices& services = SketchServicesInUse();
  services.StopActivitiesExcept(kActivitiesKeptDuringUndo);
  Sketch* sketch = CurrentSketch();
  if (!sketch) return kNothingToUndo;
  if (sketch->textEditing && services.UndoEditorChange(undo)) return 0;
  const int64_t deadline = DeadlineAfter(kUndoAllStepMs);
  const int32_t result = UndoOrRedo(undo);
  if (result != 0) return result;
  if (all && ShowStepAndGoOn(sketch, undo)) {
    StartStepAnimation(std::make_unique<AllStepsRun>(sketch, undo), MillisecondsUntil(deadline));
  }
  return 0;
}

}  // namespace vgp
