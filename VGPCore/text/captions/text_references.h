#pragma once
// Object references inside a text's caption: choice nodes whose user value
// names a parent of the text (low 16 bits, 1-based) and the part of it they
// show (high 16 bits). A choice node whose index is 0 or beyond the parents
// is no reference.

#include <cstdint>

#include "VGPCore/text/styled/mfs_node.h"

namespace vgp {

inline int32_t ReferenceIndexOf(const MfsNode* node) { return node->userValue & 0xFFFF; }
inline int32_t ReferencePartOf(const MfsNode* node) { return (node->userValue >> 16) & 0xFFFF; }

using ReferenceNodeVisitor = void (*)(MfsNode* node, void* data);
// Every choice node of the tree in document order; alternatives are not entered.
void ForEachReferenceNode(MfsNode* tree, ReferenceNodeVisitor visit, void* data);

}  // namespace vgp
