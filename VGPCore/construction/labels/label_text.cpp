// Storing an object's name inline or in an owned block, and freeing it.

#include "VGPCore/construction/labels/label_text.h"

#include <algorithm>

#include "VGPCore/base/core_allocator.h"
#include "VGPCore/construction/sketch/spatial_index.h"
#include "VGPCore/text/styled/mfs_node.h"

namespace vgp {

namespace {

void DropTree(ObjectLabel& label) {
  if (label.tree) FreeMfsNode(label.tree);
  label.tree = nullptr;
}

}  // namespace

std::u16string_view LabelTextOf(const ObjectLabel& label) {
  if (label.longLength != 0) {
    if (!label.text.longText) return {};
    return std::u16string_view(label.text.longText, label.longLength);
  }
  // An inline text of four characters has no terminator of its own: the
  // length word after it ends it.
  size_t length = 0;
  while (length < kInlineLabelCharacters && label.text.inlineText[length] != 0) ++length;
  return std::u16string_view(label.text.inlineText, length);
}

void FreeLabelText(ObjectLabel& label) {
  if (label.longLength != 0 && label.text.longText) CoreFree(label.text.longText);
  label.text = {};
  label.longLength = 0;
}

int32_t StoreLabelText(ObjectLabel& label, std::u16string_view text) {
  FreeLabelText(label);
  if (text.size() <= kInlineLabelCharacters) {
    std::copy(text.begin(), text.end(), label.text.inlineText);
    return 0;
  }
  // The length word is 16 bits wide; names are cut far below that.
  const size_t length = std::min<size_t>(text.size(), UINT16_MAX);
  auto* block = static_cast<char16_t*>(CoreAlloc((length + 1) * sizeof(char16_t)));
  if (!block) return 100;
  std::copy_n(text.data(), length, block);
  block[length] = 0;
  label.text.longText = block;
  label.longLength = static_cast<uint16_t>(length);
  return 0;
}

void ResetLabelArea(ObjectLabel* label) {
  if (!label) return;
  label->shown = 0;
  FreeLabelText(*label);
  DropTree(*label);
}

void FreeLabelTree(GObj* object) {
  DropTree(object->label);
  NoteObjectAreaChanged(object);
  object->labelWidth = -1;
}

}  // namespace vgp
