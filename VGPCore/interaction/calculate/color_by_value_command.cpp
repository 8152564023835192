// Copies of the selected objects coloured by the selected values.

#include "VGPCore/interaction/calculate/color_by_value_command.h"

#include "VGPCore/construction/commands/object_batch.h"
#include "VGPCore/construction/graph/object_creation.h"
#include "VGPCore/construction/graph/undo_record.h"
#include "VGPCore/construction/labels/label_display.h"
#include "VGPCore/construction/sketch/selection.h"
#include "VGPCore/construction/sketch/sketch.h"
#include "VGPCore/construction/tables/construction_checks.h"
#include "VGPCore/construction/tables/named_rows.h"
#include "platform/bridge/host_bridge.h"

namespace vgp {
namespace {

constexpr uint32_t kOneValueMode = 32;
constexpr uint32_t kThreeValueMode = 64;
constexpr uint32_t kSecondModel = 16;
// The sketch preference that labels new points.

ColorizeRecord g_settings[2];
// One range serves both dialogs. It overrides the from and to stored in g_settings when a record
// is handed out.
double g_range[2] = {0, 1};

// Borrows the command's local operands, so it is valid only while the command runs.
struct ColorizeBatch {
  const ColorizeOperands* operands;
  ColorByValueBlock block;
};

GObj* MakeEntry(size_t index, void* context, uint16_t* flags) {
  const auto& batch = *static_cast<ColorizeBatch*>(context);
  return MakeColorizedObject(batch.operands->objects[index], batch.operands->values, batch.block, flags);
}

}  // namespace

ColorizeOperands CollectColorizeOperands() {
  ColorizeOperands operands;
  const Sketch* sketch = CurrentSketch();
  // The selection runs from the newest.
  for (GObj* o = sketch ? sketch->selectionHead : nullptr; o && o != kNoLink; o = o->nextSelected) {
    auto& into = GenusIsA(GenusRow{o->genus}, GenusRow{kMeasurementGenus}) ? operands.values : operands.objects;
    // Inserting at the front turns the newest-first walk into oldest-first. The order matters for
    // three values, since it becomes the order of the copy's parents.
    into.insert(into.begin(), o);
  }
  return operands;
}

ColorByValueBlock GetColorizeParameters(const ColorizeRecord& record, size_t valueCount) {
  ColorByValueBlock block;
  // For example, one value with cycle 1 gives 1 + 32 = 33, or 17 with the second model. Three
  // values with cycle 2 give 66, or 50 with the second model.
  block.mode = static_cast<uint32_t>(record.cycle) + (valueCount == 1 ? kOneValueMode : kThreeValueMode);
  if (record.model != 0) block.mode -= kSecondModel;
  block.start = record.from;
  block.end = record.to;
  return block;
}

ColorizeRecord RememberedColorizeSettings(bool threeValues) {
  ColorizeRecord record = g_settings[threeValues ? 1 : 0];
  record.from = g_range[0];
  record.to = g_range[1];
  return record;
}

void ResetRememberedColorizeSettings() {
  g_settings[0] = g_settings[1] = ColorizeRecord{};
  g_range[0] = 0;
  g_range[1] = 1;
}

GObj* MakeColorizedObject(GObj* object, const std::vector<GObj*>& values, const ColorByValueBlock& block,
                          uint16_t* flags) {
  ListHandle parents = 0;
  ListHandle parameters = 0;
  // The coloured object must be the first parent and the values follow it. UnwrapColorizedObject
  // relies on this when it steps to parent 0.
  if (!PointerList_Append(&parents, object)) return nullptr;
  for (GObj* v : values) {
    if (!PointerList_Append(&parents, v)) {
      PointerList_Free(&parents);
      return nullptr;
    }
  }
  if (!ColorByValue_MakeList(block, &parameters)) {
    PointerList_Free(&parents);
    return nullptr;
  }
  GObj* copy = CreateConstrainedObject(kObjectShown, ConstraintRow{kColorByValueRow}, parents, nullptr, parameters,
                                       true, false, flags);
  // Only a newly made copy takes the trace state and a label. Any other result goes back
  // untouched, and flags must not be null because it is read here.
  if (!copy || *flags != kCreatedNew) return copy;
  copy->traced = object->traced;
  const SketchDefaults* prefs = GetCurrentPreferences();
  if (prefs && prefs->textOptions[kLabelAllNewPointsOption] && copy->kind == kPointKind) {
    ShowObjectLabel(copy, true, nullptr, false);
  }
  return copy;
}

const GObj* UnwrapColorizedObject(const GObj* object) {
  // A loop because a copy may itself have been coloured again. Null gives null, and an object of
  // another construction is its own answer.
  while (object && object->constraint == kColorByValueRow) {
    object = static_cast<const GObj*>(PointerList_At(object->parents, 0));
  }
  return object;
}

void Command_ColorByValue(int32_t) {
  if (!CurrentSketch()) return;
  const ColorizeOperands operands = CollectColorizeOperands();
  if (operands.objects.empty() || operands.values.empty()) return;
  const bool three = operands.values.size() != 1;
  // Only one or three values are accepted. With two, or with four or more, the command ends before
  // the dialog opens.
  if (three && operands.values.size() != 3) return;
  ColorizeRecord record = RememberedColorizeSettings(three);
  if (!Host().RunDialogOfKind(0, nullptr, three ? kDialogColorizeThree : kDialogColorizeOne, &record,
                              three ? kThreeValueColorHelpTopic : kOneValueColorHelpTopic)) {
    return;
  }
  // A range with equal ends has no extent to spread colours over. Nothing is made, and the
  // settings remembered earlier stay as they were.
  if (record.to == record.from) return;
  g_settings[three ? 1 : 0] = record;
  g_range[0] = record.from;
  g_range[1] = record.to;
  // Takes the values out of the selection before the batch runs, leaving the objects that get
  // copies.
  for (GObj* v : operands.values) Selection_RemoveObject(v);
  ColorizeBatch batch{&operands, GetColorizeParameters(record, operands.values.size())};
  RunObjectBatch(true, false, operands.objects.size(), &MakeEntry, &RollBackBatchEntry, &batch,
                 kDisplayCodeFromSelection);
}

}  // namespace vgp
