// Merging a text with a point, the merged text's solver, and its place centred on the point.

#include "VGPCore/interaction/textedit/text_merge.h"

#include <algorithm>
#include <cmath>

#include "VGPCore/construction/graph/object_creation.h"
#include "VGPCore/construction/graph/object_visibility.h"
#include "VGPCore/construction/graph/recompute.h"
#include "VGPCore/construction/graph/undo_record.h"
#include "VGPCore/construction/sketch/selection.h"
#include "VGPCore/construction/sketch/sketch.h"
#include "VGPCore/construction/sketch/sketch_services.h"
#include "VGPCore/construction/tables/construction_checks.h"
#include "VGPCore/construction/tables/named_rows.h"
#include "VGPCore/interaction/textedit/text_content_undo.h"
#include "VGPCore/kinds/points/point_object.h"
#include "VGPCore/kinds/texts/text_object.h"
#include "VGPCore/text/captions/text_caption.h"
#include "VGPCore/text/captions/text_reference_nodes.h"
#include "VGPCore/text/captions/text_references.h"

namespace vgp {

namespace {

constexpr int32_t kCoordinateLimit = 30000;
constexpr int32_t kSourceTextIndex = 2;  // the point first, the source text second

int16_t Clamped(double value) {
  return static_cast<int16_t>(std::clamp<long>(std::lround(value), -kCoordinateLimit, kCoordinateLimit));
}

void PlaceCentredOn(GObj* text, const GObj* point) {
  const PointD at = PointPosition(point);
  const int32_t width = text->bounds.right - text->bounds.left;
  const int32_t height = text->bounds.bottom - text->bounds.top;
  text->bounds.left = static_cast<int16_t>(Clamped(at.x) - width / 2);
  text->bounds.top = static_cast<int16_t>(Clamped(at.y) - height / 2);
  text->bounds.right = static_cast<int16_t>(text->bounds.left + width);
  text->bounds.bottom = static_cast<int16_t>(text->bounds.top + height);
}

// A merge that could not make its text leaves no step behind: the hiding of
// its source, recorded first, is taken back and forgotten.
void TakeBackSourceHiding() {
  if (UndoOrRedo(true) == 0) DiscardRedoRecords(CurrentSketch(), nullptr);
}

}  // namespace

void TextRow_SolveTiedToPoint(GObj* object, GObj* const* parents, size_t count) {
  TextObject* text = TextObjectOf(object);
  if (!text || !text->caption || count < 2) return;
  if (RefreshTextLinks(object, parents, count)) {
    Text_Layout(object);
    if (parents[0]->kind == kPointKind) PlaceCentredOn(object, parents[0]);
  }
  object->defined = parents[0]->defined && parents[1]->defined ? 1 : 0;
}

GObj* MergeTextToPoint(GObj* point, GObj* text) {
  if (!point || !text || text->kind != kTextKind || !GenusIsA(GenusRow{point->genus}, GenusRow{kPointGenus})) {
    return nullptr;
  }
  MfsNode* reference = CreateMfsNode(kMfsChoice, nullptr, kSourceTextIndex);
  if (!reference) return nullptr;
  ListHandle parents = 0;
  if (!PointerList_Append(&parents, point) || !PointerList_Append(&parents, text)) {
    PointerList_Free(&parents);
    FreeMfsNode(reference);
    return nullptr;
  }
  TextBlockInit init;
  init.caption = reference;
  // The merged text shows the source's words: the source is hidden, so that
  // they do not show twice, in the merge's own step (unmerging shows it
  // again). It is hidden first, so that the step is named by the merge.
  UndoGroup step;
  const bool hideSource = text->visibility == kObjectShown;
  if (hideSource) SetObjectHidden(text, kObjectHiddenByUser, true);
  uint16_t flags = kCreatedNew;
  GObj* merged = CreateConstrainedObject(0, ConstraintRow{kTiedTextRow}, parents, &init, 0, true, true, &flags);
  if (!merged) {
    if (hideSource) TakeBackSourceHiding();
    return nullptr;
  }
  if (flags == kCreatedNew) {
    merged->appearance = text->appearance;
    merged->color = text->color;
  }
  Selection_Clear();
  RecomputeAndRedrawObject(merged);
  SketchServicesInUse().InvalidateObject(merged);
  Selection_Add(merged);
  return merged;
}

void Command_MergeTextToPoint(int32_t) {
  Sketch* sketch = CurrentSketch();
  if (!sketch || !sketch->selectionHead) return;
  GObj* first = sketch->selectionHead;
  GObj* second = first->nextSelected;
  if (!second || second == kNoLink) return;
  const bool firstIsPoint = GenusIsA(GenusRow{first->genus}, GenusRow{kPointGenus});
  MergeTextToPoint(firstIsPoint ? first : second, firstIsPoint ? second : first);
}

}  // namespace vgp
