#pragma once
// Labelling several selected objects at once: the user types the first label,
// the dialog shows a sample of the run, and on OK each selected object, in the
// order it was selected, gets the next label of the run as its own name.

#include <cstddef>
#include <cstdint>
#include <string>

namespace vgp {

// The start label's slot: 75 characters and the terminator.
inline constexpr size_t kStartLabelCapacity = 76;
// Flags of the record's state words, as the dialog applies them to a control.
inline constexpr int32_t kLabelSlotEnabled = 0x1;
inline constexpr int32_t kLabelSlotVisible = 0x2;

// The record of the label dialog (kind 19).
struct LabelDialogRecord {
  // OK: enabled while the start label is not blank.
  int32_t okFlags = kLabelSlotEnabled | kLabelSlotVisible;
  // The start label, zero-terminated; the dialog copies the edit into it
  // within this capacity, never cutting a character in two.
  char16_t startLabel[kStartLabelCapacity] = {};
  // Whether hidden labels are shown; the box is enabled only when some
  // selected object's label is hidden.
  int32_t showLabels = 1;
  int32_t showLabelsFlags = kLabelSlotEnabled | kLabelSlotVisible;
  // The start label as the callback last saw it.
  std::u16string remembered;
};

// The dialog's completion callback: braced keywords in the start label become
// their symbols, and OK follows whether it is blank. Answers 1 when the text
// changed (the dialog then reloads its controls and sample), else 0.
int LabelDialogTextChanged(void* record, int reason);

// Runs the dialog over the selection and, on OK, labels the objects. Nothing
// happens without a selection.
void LabelMultipleObjects();

// Labels the objects of the selection from the record, as OK does.
void ApplyLabelDialogRecord(LabelDialogRecord& record);

// Fills the record for the current selection: the first object's own label,
// else the one it would be given next; the show box by the labels shown.
// False without a selection.
bool PrepareLabelDialogRecord(LabelDialogRecord& record);

}  // namespace vgp
