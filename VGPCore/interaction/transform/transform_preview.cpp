// The transformation preview: made, undone and made again.

#include "VGPCore/interaction/transform/transform_preview.h"

#include <vector>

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
};

TransformPreview g_preview;

std::vector<GObj*> SelectionInOrder() {
  std::vector<GObj*> objects;
  for (GObj* o = CurrentSketch()->selectionHead; o; o = o->nextSelected) objects.push_back(o);
  return {objects.rbegin(), objects.rend()};
}

}  // namespace

bool TransformPreviewShown() { return g_preview.shown; }

void RemoveTransformPreview() {
  if (!g_preview.shown) return;
  Sketch* sketch = g_preview.sketch;
  g_preview.shown = false;
  if (sketch != CurrentSketch()) return;
  bool undone = false;
  while (sketch->undoHead != g_preview.undoHead) {
    if (UndoOrRedo(true) != 0) break;
    undone = true;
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
  g_preview.shown = ApplyTransformTo(g_preview.selection.data(), g_preview.selection.size(), parents, true);
}

}  // namespace vgp
