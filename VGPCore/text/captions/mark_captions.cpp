// Captions of the marked objects, alone or inside a description template.

#include "VGPCore/text/captions/mark_captions.h"

#include <string>

#include "VGPCore/construction/graph/marks.h"
#include "VGPCore/construction/sketch/sketch.h"
#include "VGPCore/text/captions/object_name_caption.h"
#include "VGPCore/values/records/value_records.h"
#include "platform/services/string_list_table.h"

namespace vgp {

namespace {

GObj* ObjectInSlot(int32_t slot) {
  Sketch* sketch = CurrentSketch();
  if (!sketch || slot < 0 || slot >= kMarkSlotCount || !Marks_IsSet(slot)) return nullptr;
  return sketch->marks[slot].object;
}

// The three arguments; a template may use one more than once (the common
// point of a ratio of three points), so each use gets a copy.
struct DescriptionArguments {
  MfsNode* captions[3] = {};
  ~DescriptionArguments() {
    for (MfsNode* caption : captions) FreeMfsNode(caption);
  }
};

int ArgumentPlaceholder(MfsNode** out, const MfsPlaceholderContent& content, MfsNode* parent,
                        MfsParseOptions* options) {
  if (content.size() != 1) return kMfsParseSyntax;
  const char16_t digit = content.at(0);
  if (digit < u'1' || digit > u'3') return kMfsParseSyntax;
  auto* arguments = static_cast<DescriptionArguments*>(options->userData);
  const MfsNode* caption = arguments->captions[digit - u'1'];
  *out = caption ? CloneMfsTree(caption) : CreateMfsNode(kMfsEmpty, parent, 0);
  return *out ? kMfsParseOk : kMfsParseNoMemory;
}

// A value shows its measurement; anything else its name, with its kind in
// front where the caption stands alone.
MfsNode* CaptionOf(GObj* object, bool withKind) {
  if (const ValuePart* value = ValuePartOf(object); value && value->caption) return CloneMfsTree(value->caption);
  return BuildObjectNameCaption(object, nullptr, withKind ? 0 : -1, false);
}

}  // namespace

MfsNode* MarkedObjectCaption(int32_t slot) {
  GObj* object = ObjectInSlot(slot);
  return object ? CaptionOf(object, true) : nullptr;
}

MfsNode* BuildTransformDescription(int32_t slotA, int32_t slotB, int32_t templateItem, int32_t slotD) {
  if (!ObjectInSlot(slotA) || !ObjectInSlot(slotB) || !ObjectInSlot(slotD)) return nullptr;
  DescriptionArguments arguments;
  const int32_t slots[3] = {slotA, slotB, slotD};
  // Inside a template the names go without their kinds.
  for (int i = 0; i < 3; ++i) {
    arguments.captions[i] = CaptionOf(ObjectInSlot(slots[i]), false);
    if (!arguments.captions[i]) return nullptr;
  }
  const std::u16string text = GetListString(kTransformDescriptionList, templateItem);
  MfsParseOptions options;
  options.placeholder = ArgumentPlaceholder;
  options.userData = &arguments;
  MfsNode* tree = nullptr;
  if (ParseMfs(&options, &tree, std::u16string_view(text)) > kMfsParseWarning) return nullptr;
  return tree;
}

MfsNode* MarkedRatioCaption() {
  if (Marks_IsSet(kMarkRatioValue)) return MarkedObjectCaption(kMarkRatioValue);
  // The dilation divides its first parent by its second, and its parents
  // follow the slots up: the caption names them in the same order, so that
  // what the dialog shows is the factor the image is scaled by.
  if (Marks_IsSet(kMarkRatioOfLines)) {
    return BuildTransformDescription(kMarkRatioFirstLine, kMarkRatioSecondLine, kRatioOfTwoSegmentsItem,
                                     kMarkRatioSecondLine);
  }
  if (Marks_IsSet(kMarkRatioOfPoints)) {
    return BuildTransformDescription(kMarkRatioFirstPoint, kMarkRatioSecondPoint, kRatioOfThreePointsItem,
                                     kMarkRatioThirdPoint);
  }
  return nullptr;
}

}  // namespace vgp
