// Finding, counting, clearing and recording the object references of a caption.

#include "VGPCore/text/captions/text_references.h"

#include "VGPCore/text/styled/mfs_choice_node.h"

namespace vgp {

namespace {

struct Collect {
  size_t parentCount;
  int mode;
  std::vector<TextReferenceRecord>* records;
  size_t count = 0;
};

void Visit(MfsNode* node, Collect& c) {
  const int32_t index = ReferenceIndexOf(node);
  if (index == 0 || static_cast<size_t>(index) > c.parentCount) return;
  ++c.count;
  if (c.mode == kClearReferences) {
    auto* choice = static_cast<MfsChoiceNode*>(node);
    while (choice->count > 0) RemoveChoiceItem(1, node);
    SetChoiceIndex(node, 0);
    MarkMfsNodeDirty(node);
  } else if (c.mode == kRecordReferences && c.records) {
    c.records->push_back(TextReferenceRecord{index, ReferencePartOf(node), node, 0});
  }
}

}  // namespace

void ForEachReferenceNode(MfsNode* tree, ReferenceNodeVisitor visit, void* data) {
  if (!tree) return;
  if (tree->type == kMfsChoice) {
    visit(tree, data);
    return;
  }
  for (MfsNode* child = tree->firstChild; child; child = child->next) ForEachReferenceNode(child, visit, data);
}

size_t CollectChoiceReferences(size_t parentCount, int mode, std::vector<TextReferenceRecord>* records, MfsNode* tree) {
  Collect c{parentCount, mode, records};
  ForEachReferenceNode(
      tree, [](MfsNode* node, void* data) { Visit(node, *static_cast<Collect*>(data)); }, &c);
  return c.count;
}

}  // namespace vgp
