// The screen rectangles of caption references.

#include "VGPCore/text/captions/caption_reference_rect.h"

#include "VGPCore/construction/sketch/object_kind_services.h"
#include "VGPCore/kinds/texts/text_object.h"
#include "VGPCore/text/captions/text_caption.h"
#include "VGPCore/text/captions/value_caption.h"
#include "VGPCore/text/styled/mfs_choice_node.h"
#include "VGPCore/text/styled/numbers/number_caption.h"
#include "VGPCore/values/records/value_records.h"

namespace vgp {
namespace {

// The caption, its references and its margins, by kind.
struct ShownCaption {
  const MfsNode* caption = nullptr;
  const CaptionPartList* references = nullptr;
  int32_t marginX = 0;
  int32_t marginY = 0;
};

// Asks for a text first and a value second. Any other object gives null pointers, which
// Text_ReferenceRect takes as having no references.
ShownCaption CaptionOf(const GObj* object) {
  if (const TextObject* text = TextObjectOf(object)) {
    return {text->caption, text->references, kTextMarginX, kTextMarginY};
  }
  if (const ValuePart* value = ValuePartOf(object)) {
    return {value->caption, value->captionReferences, kValueCaptionMargin, kValueCaptionMargin};
  }
  return {};
}

// Walks depth first, carrying the position of `node` and adding each child's offset on the way
// down. The target is compared before the dirty test, so a dirty node can itself be found while
// nothing below it is.
bool Search(const MfsNode* node, const MfsNode* target, int32_t x, int32_t y, int32_t& outX, int32_t& outY) {
  if (node == target) {
    outX = x;
    outY = y;
    return true;
  }
  if (node->dirty != kMfsClean) return false;
  if (node->type == kMfsChoice) {
    const MfsNode* shown = CurrentChoiceItem(node);
    return shown && Search(shown, target, x + shown->offsetX, y + shown->offsetY, outX, outY);
  }
  for (const MfsNode* child = node->firstChild; child; child = child->next) {
    if (Search(child, target, x + child->offsetX, y + child->offsetY, outX, outY)) return true;
  }
  return false;
}

}  // namespace

// The root counts as the origin, so its own offset is not added. On failure x and y keep their
// values.
bool MfsNode_FindOffset(const MfsNode* root, const MfsNode* target, int32_t& x, int32_t& y) {
  return root && target && Search(root, target, 0, 0, x, y);
}

int Text_ReferenceRect(int32_t n, const GObj* object, Rect16& out) {
  if (!object || !object->defined || n < 0) return 0;
  const ShownCaption shown = CaptionOf(object);
  if (!shown.caption || !shown.references) return 0;
  const MfsNode* node = shown.references->At(static_cast<size_t>(n));
  if (!node) return 0;
  // The node's place within its own tree (a choice keeps each alternative as
  // a tree of its own), then that tree's place within the caption.
  int32_t x = 0, y = 0;
  const MfsNode* tree = node;
  // The top node's own offset is left out here, because the search below adds it when it reaches
  // that tree from the caption.
  for (; tree->parent; tree = tree->parent) {
    x += tree->offsetX;
    y += tree->offsetY;
  }
  int32_t treeX = 0, treeY = 0;
  if (!MfsNode_FindOffset(shown.caption, tree, treeX, treeY)) return 0;
  x += treeX + object->bounds.left + shown.marginX;
  // From here y is the baseline, not the top. With bounds.top 100, a caption ascent of 12, a
  // margin of 2 and no offsets it is 114, and a node with ascent 10 and descent 3 spans 104 to
  // 117.
  y += treeY + object->bounds.top + shown.caption->ascent + shown.marginY;
  out = Rect16{static_cast<int16_t>(x), static_cast<int16_t>(y - node->ascent), static_cast<int16_t>(x + node->width),
               static_cast<int16_t>(y + node->descent)};
  return 1;
}

// The stepper is an ordinary reference of the caption, so its spot comes from Text_ReferenceRect,
// and one constant serves as both the reference number and the reported item.
int Parameter_HitTestStepper(const GObj* object, SketchPoint point, int32_t& item) {
  const ValueObject* value = object ? ValueObjectOf(object) : nullptr;
  if (!value || !value->showsControls || !ObjectKindServicesInUse().IsParameter(object)) return 0;
  Rect16 spot;
  if (!Text_ReferenceRect(static_cast<int32_t>(kValueStepperPart), object, spot)) return 0;
  if (point.x < spot.left || point.x > spot.right || point.y < spot.top || point.y > spot.bottom) return 0;
  item = static_cast<int32_t>(kValueStepperPart);
  return 1;
}

}  // namespace vgp
