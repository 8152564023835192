#pragma once
// The fixture of the editing tests: trees as the editor holds them (normalised
// and laid out), freed at the end of the test, and a check of their links.

#include <string>

#include "VGPCore/text/styled/mfs_layout.h"
#include "VGPCore/text/styled/mfs_print.h"
#include "mfs_test_support.h"

namespace vgp::testing {

// Owns a tree whose root the operations may replace.
struct Root {
  MfsNode* node = nullptr;
  Root() = default;
  explicit Root(MfsNode* n) : node(n) {}
  Root(const Root&) = delete;
  Root& operator=(const Root&) = delete;
  ~Root() { FreeMfsNode(node); }
};

class MfsEditTest : public MfsPortTest {
 protected:
  MfsNode* Edited(const char* mfs) {
    MfsNode* root = NormalizeMfsTree(ParseOk(mfs).release(), nullptr);
    LayoutMfsTree(root, State());
    return root;
  }
  static std::string Plain(const MfsNode* node) { return node ? PrintMfsPlainText(node, 0) : std::string(); }
};

// Parent links agree with the child chains, each node's kept chain end is the
// chain's last node, and a laid-out tree's caret positions agree with a count
// from its leaves.
inline bool LinksAgree(const MfsNode* node, const MfsNode* parent = nullptr) {
  if (node->parent != parent) return false;
  const MfsNode* last = nullptr;
  for (const MfsNode* child = node->firstChild; child; child = child->next) {
    if (!LinksAgree(child, node)) return false;
    last = child;
  }
  return node->lastChild == last;
}

inline int CountedPositions(const MfsNode* node) {
  int sum = 0;
  int rows = 0;
  for (const MfsNode* child = node->firstChild; child; child = child->next, ++rows) sum += CountedPositions(child);
  switch (node->type) {
    case kMfsText:
      return static_cast<const MfsTextNode*>(node)->length;
    case kMfsSymbol:
    case kMfsGraphic:
      return 1;
    case kMfsChoice:
      return static_cast<const MfsChoiceNode*>(node)->current > 0 ? 1 : 0;
    case kMfsEmpty:
    case kMfsLegacy:
      return 0;
    case kMfsColumn:
      return rows > 0 ? sum + rows - 1 : 0;
    case kMfsFraction:
      return sum + 3;
    case kMfsRow:
    case kMfsStyleNode:
      return sum;
    default:  // brackets, radicals, scripts
      return sum + 2;
  }
}

}  // namespace vgp::testing
