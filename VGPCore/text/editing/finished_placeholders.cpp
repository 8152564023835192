// Emptying the placeholders a finished edit left unfilled.

#include "VGPCore/text/editing/finished_placeholders.h"

#include "VGPCore/text/styled/mfs_text_node.h"

namespace vgp {

namespace {

// Walks a tree recursively and empties each text node that reads exactly "?" and sits directly
// under a bracket, fraction or script. Other children are searched in turn, so nested structures
// are reached; a tree that is itself a lone "?" stays, and null gives 0.
bool IsStructure(const MfsNode* node) {
  return IsMfsBracket(node->type) || node->type == kMfsFraction || IsMfsScript(node->type);
}

bool IsLonePlaceholder(const MfsNode* node) { return node->type == kMfsText && MfsNodeText(node) == u"?"; }

}  // namespace

int ClearUnfilledPlaceholders(MfsNode* tree) {
  if (!tree) return 0;
  int cleared = 0;
  const bool structure = IsStructure(tree);
  for (MfsNode* child = tree->firstChild; child; child = child->next) {
    if (structure && IsLonePlaceholder(child)) {
      TruncateTextNode(child, 0);
      MarkMfsNodeChanged(child);
      ++cleared;
    } else {
      cleared += ClearUnfilledPlaceholders(child);
    }
  }
  return cleared;
}

}  // namespace vgp
