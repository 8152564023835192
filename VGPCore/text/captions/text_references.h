#pragma once
// Object references inside a text's caption: choice nodes whose user value
// names a parent of the text (low 16 bits, 1-based) and the part of it they
// show (high 16 bits). A choice node whose index is 0 or beyond the parents
// is no reference.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "VGPCore/text/styled/mfs_node.h"

namespace vgp {

struct TextReferenceRecord {
  int32_t index = 0;  // 1-based position in the text's parent list
  int32_t partKind = 0;
  MfsNode* node = nullptr;
  int32_t stamp = 0;  // the referenced object's change stamp at the last caption
};

inline int32_t ReferenceIndexOf(const MfsNode* node) { return node->userValue & 0xFFFF; }
inline int32_t ReferencePartOf(const MfsNode* node) { return (node->userValue >> 16) & 0xFFFF; }

using ReferenceNodeVisitor = void (*)(MfsNode* node, void* data);
// Every choice node of the tree in document order; alternatives are not entered.
void ForEachReferenceNode(MfsNode* tree, ReferenceNodeVisitor visit, void* data);

inline constexpr int kCountReferences = 0;
inline constexpr int kClearReferences = 1;
inline constexpr int kRecordReferences = 2;
// Over the reference nodes of a caption whose text has `parentCount` parents:
// counts them, empties them (they show nothing), or records them (stamp 0)
// into `records`. Answers the number of references.
size_t CollectChoiceReferences(size_t parentCount, int mode, std::vector<TextReferenceRecord>* records, MfsNode* tree);

}  // namespace vgp
