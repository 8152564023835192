#pragma once
// Choice nodes show one of several alternative trees and count as one caret
// position; the alternatives are owned by the node, not its children.

#include "VGPCore/text/styled/mfs_node.h"

namespace vgp {

// Appends an alternative (taken over, marked to be laid out); answers the new
// count, or 0 when memory runs out (the tree is then still the caller's).
int AddChoiceItem(MfsNode* node, MfsNode* tree);
// Frees alternative n (1-based) and closes the gap; a node that showed an
// alternative then shows nothing until an index is set again.
void RemoveChoiceItem(int n, MfsNode* node);
// Shows alternative n (1-based, 0 none; past the count none).
void SetChoiceIndex(MfsNode* node, int n);
// The alternative shown, or null.
MfsNode* CurrentChoiceItem(const MfsNode* node);

}  // namespace vgp
