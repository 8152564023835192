// Finding the object reference of a caption under a point.

#include "VGPCore/interaction/picking/text_reference_hit.h"

#include "VGPCore/base/pointer_list_arena.h"
#include "VGPCore/construction/tables/construction_checks.h"
#include "VGPCore/construction/tables/named_rows.h"
#include "VGPCore/kinds/texts/text_object.h"
#include "VGPCore/text/captions/caption_reference_rect.h"
#include "VGPCore/text/captions/text_caption.h"
#include "VGPCore/text/captions/text_references.h"
#include "VGPCore/text/styled/mfs_node.h"

namespace vgp {

namespace {

// A reference to a button is followed by clicking the caption, not picked.
constexpr int32_t kButtonGenus = 19;

// Carries one search through the walk over the caption's nodes: the inputs, the running node count
// and the first match.
struct ReferenceSearch {
  const GObj* text = nullptr;
  const MfsNode* caption = nullptr;
  SketchPoint point;
  int32_t index = 0;  // of the node being visited
  GObj* found = nullptr;
  int32_t foundIndex = -1;
};

// Tests the node's box in sketch coordinates, edges included. The node's offset is relative to the
// caption, so the text's corner, the margins and the caption's ascent are added, which makes y the
// node's baseline. With a baseline of 50, an ascent of 10 and a descent of 3, the box runs from 40
// to 53.
bool NodeContains(const ReferenceSearch& search, const MfsNode* node) {
  int32_t x = 0, y = 0;
  if (!MfsNode_FindOffset(search.caption, node, x, y)) return false;
  const GObj* text = search.text;
  x += text->bounds.left + kTextMarginX;
  y += text->bounds.top + kTextMarginY + search.caption->ascent;
  const int32_t px = search.point.x;
  const int32_t py = search.point.y;
  return px >= x && px <= x + node->width && py >= y - node->ascent && py <= y + node->descent;
}

void VisitReference(MfsNode* node, void* data) {
  auto& search = *static_cast<ReferenceSearch*>(data);
  // Counted before any test, so skipped nodes keep their place in the numbering.
  const int32_t index = search.index++;
  if (search.found) return;
  const int32_t parent = ReferenceIndexOf(node);
  if (parent <= 0 || !NodeContains(search, node)) return;
  // Reference numbers start at 1 and the parent list at 0; a number of 0 or less was turned away
  // above.
  auto* object = static_cast<GObj*>(PointerList_At(search.text->parents, static_cast<size_t>(parent - 1)));
  if (!object || GenusIsA(GenusRow{object->genus}, GenusRow{kButtonGenus})) return;
  search.found = object;
  search.foundIndex = index;
}

}  // namespace

// The out places are written only on success.
bool HitTestTextReference(const GObj* text, SketchPoint point, GObj** referenced, int32_t* code) {
  const TextObject* record = TextObjectOf(text);
  if (!record || text->constraint != kTextRow || !record->caption || !text->defined) return false;
  ReferenceSearch search;
  search.text = text;
  search.caption = record->caption;
  search.point = point;
  ForEachReferenceNode(record->caption, &VisitReference, &search);
  if (!search.found) return false;
  if (referenced) *referenced = search.found;
  // Index 3 gives 14, and TextReferenceIndexOfCode gets back (14 - 2) / 4 = 3.
  if (code) *code = 4 * search.foundIndex + 2;
  return true;
}

}  // namespace vgp
