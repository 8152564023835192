// The transformation preview: made, undone and made again.

#include "VGPCore/interaction/transform/transform_preview.h"

#include <vector>

#include "VGPCore/construction/graph/step_label_sequences.h"
#include "VGPCore/construction/graph/undo_record.h"
#include "VGPCore/construction/sketch/selection.h"
#include "VGPCore/interaction/transform/transform_apply.h"
#include "VGPCore/interaction/transform/transform_rows.h"

namespace vgp {

namespace {

struct TransformPreview {
  bool shown = false;
  Sketch* sketch = nullptr;
  UndoRecord* undoHead = nullptr;  // the history's newest step before the preview
  std::vector<GObj*> selection;    // oldest selected first
  // The automatic-name sequences before and after the preview was made.
  LabelSequences before{};
  LabelSequences after{};
};

TransformPreview g_preview;

bool SameSequence(const AutoLabelSequence& a, const AutoLabelSequence& b) {
  return a.letterIndex == b.letterIndex && a.subscript == b.subscript && a.serialCounter == b.serialCounter;
}

std::vector<GObj*> SelectionInOrder() {
  std::vector<GObj*> objects;
  for (GObj* o = CurrentSketch()->selectionHead; o; o = o->nextSelected) objects.push_back(o);
  return {objects.rbegin(), objects.rend()};
}

}  // namespace

void RemoveTransformPreview() {
  if (!g_preview.shown) return;
  Sketch* sketch = g_preview.sketch;
  g_preview.shown = false;
  if (sketch != CurrentSketch()) return;
  // While the preview shows, the dialog may name what it shows (the centre it
  // turns about); undoing the preview gives back the letters the preview
  // used, never those: a sequence that moved since is left where it is.
  const LabelSequences named = LabelSequencesOf(sketch);
  bool undone = false;
  while (sketch->undoHead != g_preview.undoHead) {
    if (UndoOrRedo(true) != 0) break;
    undone = true;
  }
  for (int i = 0; i < kAutoLabelSequenceCount; ++i) {
    const bool previewUsed = !SameSequence(g_preview.before[i], g_preview.after[i]);
    if (!previewUsed || !SameSequence(named[i], g_preview.after[i])) sketch->labelSequences[i] = named[i];
  }
  // The preview's step must not come back through Redo.
  if (undone) DiscardRedoRecords(sketch, nullptr);
  Selection_Clear();
  for (GObj* object : g_preview.selection) Selection_Add(object);
  g_preview.selection.clear();
}

void RefreshTransformPreview(TransformSettings& settings) {
  RemoveTransformPreview();
  Sketch* sketch = CurrentSketch();
  if (!settings.livePreview || !sketch) return;
  settings.row = ChooseTransformRow(settings);
  TransformParents parents;
  if (settings.row == 0 || BuildTransformParents(settings, true, parents) != 0) return;
  g_preview.sketch = sketch;
  g_preview.undoHead = sketch->undoHead;
  g_preview.selection = SelectionInOrder();
  g_preview.before = LabelSequencesOf(sketch);
  g_preview.shown = ApplyTransformTo(g_preview.selection.data(), g_preview.selection.size(), parents, true);
  g_preview.after = LabelSequencesOf(sketch);
}

}  // namespace vgp
