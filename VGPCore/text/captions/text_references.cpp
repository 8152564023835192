// Finding the object references of a caption.

#include "VGPCore/text/captions/text_references.h"

namespace vgp {

void ForEachReferenceNode(MfsNode* tree, ReferenceNodeVisitor visit, void* data) {
  if (!tree) return;
  if (tree->type == kMfsChoice) {
    visit(tree, data);
    return;
  }
  for (MfsNode* child = tree->firstChild; child; child = child->next) ForEachReferenceNode(child, visit, data);
}

}  // namespace vgp
