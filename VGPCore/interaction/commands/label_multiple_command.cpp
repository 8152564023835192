// Labelling the selection with a run of labels.

#include "VGPCore/interaction/commands/label_multiple_command.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <string_view>
#include <vector>

#include "VGPCore/base/wide_strings.h"
#include "VGPCore/construction/labels/label_display.h"
#include "VGPCore/construction/labels/label_sequences.h"
#include "VGPCore/construction/labels/label_text.h"
#include "VGPCore/construction/labels/object_names.h"
#include "VGPCore/construction/labels/typed_label_sequence.h"
#include "VGPCore/construction/sketch/sketch.h"
#include "VGPCore/document/file/core_document.h"
#include "VGPCore/text/captions/typed_text_mfs.h"
#include "VGPCore/text/captions/value_caption.h"
#include "VGPCore/values/records/value_records.h"
#include "platform/bridge/host_bridge.h"

namespace vgp {

namespace {

constexpr int kLabelObjectsHelpTopic = 59;

// Values and measurements show their name in this display mode.
constexpr int32_t kNameShownMode = 3;

// The selection in the order it was made.
std::vector<GObj*> SelectionInOrder() {
  std::vector<GObj*> out;
  Sketch* sketch = CurrentSketch();
  if (!sketch) return out;
  // The chain starts at the newest selection, hence the reversal that follows; the run of labels
  // depends on this order.
  for (GObj* o = sketch->selectionHead; o && o != kNoLink; o = o->nextSelected) out.push_back(o);
  std::reverse(out.begin(), out.end());
  return out;
}

// False for objects that are not values and for values without a value part, so neither counts as
// hidden.
bool ValueHidesName(const GObj* object) {
  const ValuePart* value = IsValueKind(object->kind) ? ValuePartOf(object) : nullptr;
  return value && value->displayMode != kNameShownMode;
}

// A kind without a label of its own is judged by its value display mode instead.
bool ShowsItsLabel(const GObj* object) {
  if (!KindHasLabel(object)) return !ValueHidesName(object);
  return IsLabelVisible(object);
}

// The label the object's sequence would hand out next; advance keeps the
// sequence moved on, otherwise it is as it was.
std::u16string NextAutomaticLabel(const GObj* object, bool advance) {
  Sketch* sketch = CurrentSketch();
  if (!sketch) return {};
  // Label_AutoName moves the sketch's sequences on as it names, so a mere look needs this copy to
  // put them back.
  AutoLabelSequence saved[kAutoLabelSequenceCount];
  std::copy(std::begin(sketch->labelSequences), std::end(sketch->labelSequences), saved);
  char16_t name[kAutoNameCapacity] = {};
  const size_t length = Label_AutoName(name, AutoLabelSequenceOf(object));
  if (!advance) std::copy(std::begin(saved), std::end(saved), sketch->labelSequences);
  // The reported length is held to the buffer, leaving out the terminator.
  return std::u16string(name, std::min(length, kAutoNameCapacity - 1));
}

// Into the slot, never half a surrogate pair.
void CopyStartLabel(std::u16string_view text, char16_t (&slot)[kStartLabelCapacity]) {
  // At most 75 units fit. A surrogate pair that would straddle the limit is left out whole, giving
  // 74.
  const size_t count = WideCutAtCharacter(text, kStartLabelCapacity - 1).size();
  std::memcpy(slot, text.data(), count * sizeof(char16_t));
  slot[count] = u'\0';
}

void MarkModified() {
  if (CoreDocument* document = CurrentDocument()) SetDocumentModified(document, true);
}

}  // namespace

int LabelDialogTextChanged(void* record, int) {
  auto* r = static_cast<LabelDialogRecord*>(record);
  if (!r) return 0;
  // Terminated first, since the keyword replacement and the view below read up to the zero.
  r->startLabel[kStartLabelCapacity - 1] = u'\0';
  ReplaceTypedKeywords(r->startLabel, kStartLabelCapacity);
  const std::u16string_view text(r->startLabel);
  // The comparison comes after keyword replacement, and remembered keeps the replaced text, so a
  // call without a further edit answers 0 and leaves okFlags alone.
  if (text == r->remembered) return 0;
  r->remembered.assign(text);
  r->okFlags = kLabelSlotVisible | (IsBlankLabelText(text) ? 0 : kLabelSlotEnabled);
  return 1;
}

bool PrepareLabelDialogRecord(LabelDialogRecord& record) {
  const std::vector<GObj*> objects = SelectionInOrder();
  if (objects.empty()) return false;
  const bool allShown = std::all_of(objects.begin(), objects.end(), ShowsItsLabel);
  record.showLabels = 1;
  // With every label showing the flags are 2, visible but disabled; one hidden label makes them 3.
  record.showLabelsFlags = kLabelSlotVisible | (allShown ? 0 : kLabelSlotEnabled);
  GObj* first = objects.front();
  const std::u16string text =
      first->label.level > kLabelLevelComposed ? std::u16string(LabelTextOf(first)) : NextAutomaticLabel(first, false);
  // The slot may hold a shortened text, so remembered is taken from the slot; otherwise the first
  // callback would report a change nobody typed.
  CopyStartLabel(text, record.startLabel);
  record.remembered.assign(record.startLabel);
  record.okFlags = kLabelSlotVisible | (IsBlankLabelText(record.remembered) ? 0 : kLabelSlotEnabled);
  return true;
}

void ApplyLabelDialogRecord(LabelDialogRecord& record) {
  record.startLabel[kStartLabelCapacity - 1] = u'\0';
  ReplaceTypedKeywords(record.startLabel, kStartLabelCapacity);
  // A blank start label leaves the objects, the sequences and the document untouched.
  if (IsBlankLabelText(record.startLabel)) return;
  std::u16string state(record.startLabel);
  std::u16string label;
  bool changed = false;
  for (GObj* object : SelectionInOrder()) {
    // The state carries the run from one object to the next.
    NextSequenceLabel(state, label);
    // A run that hands out what the sketch would have named the object anyway
    // spends that name, so the next new object does not get it a second time.
    Sketch* sketch = CurrentSketch();
    AutoLabelSequence saved[kAutoLabelSequenceCount];
    std::copy(std::begin(sketch->labelSequences), std::end(sketch->labelSequences), saved);
    // This must come before SetUserLabel, and it advances the sequences while comparing. If the
    // run gives B where the sketch would give A, they are put back and A is still to come.
    if (NextAutomaticLabel(object, true) != label) {
      std::copy(std::begin(saved), std::end(saved), sketch->labelSequences);
    }
    SetUserLabel(object, label, true);
    changed = true;
    // A cleared box skips only the showing; the name is already set, and labels now visible are
    // not hidden.
    if (record.showLabels == 0) continue;
    if (KindHasLabel(object)) {
      if (!object->label.shown) ShowObjectLabel(object, true, nullptr, true);
    } else if (ValueHidesName(object)) {
      // A value has no separate label to show, so its display mode is switched to include the
      // name.
      SetValueDisplayMode(object, kNameShownMode);
    }
  }
  if (changed) MarkModified();
}

void LabelMultipleObjects() {
  LabelDialogRecord record;
  if (!PrepareLabelDialogRecord(record)) return;
  // Leaving without OK changes nothing in the sketch, because preparing the record only looked at
  // the next automatic label.
  if (!Host().RunDialogOfKind(0, &LabelDialogTextChanged, kDialogLabelMultiple, &record, kLabelObjectsHelpTopic))
    return;
  ApplyLabelDialogRecord(record);
}

}  // namespace vgp
