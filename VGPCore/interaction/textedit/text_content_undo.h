#pragma once
// A text's content exchanged as one undoable step: its styled text, the
// objects it refers to (its parents: none makes it a free text, some a
// referring text) and a horizontal shift of its box. The section holds the
// other state and swaps it in on undo and redo.

#include <cstdint>
#include <vector>

#include "VGPCore/construction/sketch/gobj.h"
#include "VGPCore/text/styled/mfs_node.h"

namespace vgp {

inline constexpr int32_t kFreeTextGenus = 19;
inline constexpr int32_t kReferringTextGenus = 56;
inline constexpr uint16_t kTextContentUndoName = 14;

// Gives the text the tree (taken over) and the parents as one undo step; the
// dependents are recomputed. 0, or 100 when no record can be had (the tree
// is then freed and the text unchanged).
int32_t SetTextContentWithUndo(GObj* text, MfsNode* tree, const std::vector<GObj*>& parents, int16_t shift);
// Makes the text free (no parents) or a referring text of the parents, now,
// without undo: detached from its old parents, attached to the new ones and
// moved after them. False when memory is short (nothing changed).
bool SetTextParents(GObj* text, const std::vector<GObj*>& parents);

// Registers the section's handlers with the undo records.
void RegisterTextContentUndo();

}  // namespace vgp
