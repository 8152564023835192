// Removing, inserting and splitting by caret positions, and the helpers the node
// classes use for their part of these walks.

#include "VGPCore/text/styled/mfs_range_edit.h"

#include <algorithm>
#include <string_view>

#include "VGPCore/text/styled/mfs_layout.h"
#include "VGPCore/text/styled/mfs_range.h"
#include "VGPCore/text/styled/mfs_style_node.h"
#include "VGPCore/text/styled/mfs_text_node.h"

namespace vgp {

namespace {

MfsNode* KeepSupply(MfsEdit* edit, MfsNode* made) {
  if (!made) return nullptr;
  made->next = nullptr;
  if (edit->supplyLast)
    edit->supplyLast->next = made;
  else
    edit->supplyFirst = made;
  edit->supplyLast = made;
  return made;
}

MfsNode* TakeSupply(MfsEdit* edit) {
  MfsNode* node = edit->supplyFirst;
  if (!node) return nullptr;
  edit->supplyFirst = node->next;
  if (!edit->supplyFirst) edit->supplyLast = nullptr;
  node->next = nullptr;
  return node;
}

void StartVisit(MfsRangeVisit* visit, const TextDrawState& state, int start, int end, int operation, MfsNode** tree,
                MfsEdit* edit) {
  visit->state = state;
  visit->start = start;
  visit->end = end;
  visit->operation = operation;
  visit->tree = tree;
  visit->edit = edit;
}

// Puts the detached tree in at the position; false when it could not be placed.
bool PlaceTree(MfsNode** tree, const TextDrawState& state, int position, MfsEdit* edit) {
  MfsRangeVisit visit;
  StartVisit(&visit, state, position, position, kRangeInsert, tree, edit);
  if (position >= (*tree)->positions)
    InsertAfterLastMfsLeaf(*tree, &visit);
  else
    VisitMfsTree(*tree, &visit);
  return edit->insert == nullptr;
}

// The holder of removed nodes: a style node with the style in force, a row in
// it, and an empty node in the row so that an empty removal still has a line.
MfsNode* MakeHolder(const MfsStyle& style) {
  MfsNode* holder = CreateStyleNode(nullptr, style, 0);
  MfsNode* row = holder ? CreateMfsNode(kMfsRow, holder, 0) : nullptr;
  if (!row || !CreateMfsNode(kMfsEmpty, row, 0)) {
    FreeMfsNode(holder);
    return nullptr;
  }
  return holder;
}

// Puts `node` (detached) where `old` stands: in old's parent, or as the tree.
void TakeTreePlace(MfsNode** tree, MfsNode* old, MfsNode* node) {
  if (MfsNode* parent = old->parent)
    ReplaceMfsChild(old, node, parent);
  else if (*tree == old)
    *tree = node;
}

// Cuts the text a position falls inside, so that the position lies on a node
// boundary; the row the text was cut into (or null) goes to `cut`. False when
// memory runs out (nothing cut).
bool CutAt(MfsNode** tree, const TextDrawState& state, int position, MfsNode** cut) {
  *cut = nullptr;
  if (position <= 0 || position >= (*tree)->positions) return true;
  MfsEdit edit;
  MfsRangeVisit visit;
  StartVisit(&visit, state, position, position, kRangeFind, tree, &edit);
  const bool ok = VisitMfsTree(*tree, &visit) != kVisitFailed;
  *cut = edit.cutRow;
  UpdateMfsPositions(*tree);
  return ok;
}

// Joins a cut text again (its first part has the room for the rest).
void Uncut(MfsNode** tree, MfsNode* row) {
  if (!row) return;
  MfsNode* first = row->firstChild;
  MfsNode* rest = first ? first->next : nullptr;
  if (!rest || rest->next) return;
  const std::u16string_view chars = MfsNodeText(rest);
  if (!AppendTextChars(first, chars.data(), chars.size())) return;
  FreeMfsNode(rest);
  DetachMfsNode(first);
  TakeTreePlace(tree, row, first);
  FreeMfsNode(row);
}

// Takes an inserted tree out again, with the row put around its neighbour.
void Unplace(MfsNode** tree, MfsNode* inserted, MfsNode* wrapRow) {
  DetachMfsNode(inserted);
  if (!wrapRow) return;
  if (MfsNode* child = wrapRow->firstChild) {
    DetachMfsNode(child);
    TakeTreePlace(tree, wrapRow, child);
  }
  FreeMfsNode(wrapRow);
}

}  // namespace

// --- helpers for the node classes ---------------------------------------------------

MfsNode* SupplyMfsNode(MfsEdit* edit, int type, int32_t userValue) {
  return edit->preparing ? KeepSupply(edit, CreateMfsNode(type, nullptr, userValue)) : TakeSupply(edit);
}

MfsNode* SupplyMfsCopy(MfsEdit* edit, const MfsNode* like) {
  return edit->preparing ? KeepSupply(edit, CloneMfsNodeShallow(like)) : TakeSupply(edit);
}

MfsNode* SupplyMfsText(MfsEdit* edit, char16_t character) {
  return edit->preparing ? KeepSupply(edit, CreateTextNode(nullptr, std::u16string_view(&character, 1)))
                         : TakeSupply(edit);
}

void FreeMfsSupply(MfsEdit* edit) {
  while (MfsNode* node = TakeSupply(edit)) FreeMfsNode(node);
}

bool LiesInsideRemoval(const MfsNode* node, const MfsRangeVisit* visit) {
  const int position = visit->position;
  if (node->positions > 0) return visit->start <= position && position + node->positions <= visit->end;
  // A node without positions goes when it stands strictly inside; an empty node
  // would only be replaced by another.
  return node->type != kMfsEmpty && visit->start < position && position < visit->end;
}

int RemoveWholeMfsNode(MfsNode* node, MfsRangeVisit* visit) {
  MfsEdit* edit = visit->edit;
  MfsNode* placeholder = SupplyMfsNode(edit, kMfsEmpty);
  if (!placeholder) return kVisitFailed;
  if (edit->preparing) return kVisitContinue;
  if (MfsNode* parent = node->parent)
    ReplaceMfsChild(node, placeholder, parent);
  else if (visit->tree && *visit->tree == node)
    *visit->tree = placeholder;
  AttachMfsChild(edit->removedRow, node);
  return kVisitContinue;
}

int InsertNextToMfsNode(MfsNode* node, bool after, MfsRangeVisit* visit) {
  MfsEdit* edit = visit->edit;
  MfsNode* insert = edit->insert;
  MfsNode* parent = node->parent;
  if (parent && parent->type == kMfsRow) {
    // What normalising would make of a row put around the node.
    InsertMfsChildAfter(parent, after ? node : MfsPreviousSibling(node), insert);
  } else {
    MfsNode* row = CreateMfsNode(kMfsRow, nullptr, 0);
    if (!row) return kVisitFailed;
    edit->wrapRow = row;
    WrapMfsNode(node, row);
    if (!parent && visit->tree && *visit->tree == node) *visit->tree = row;
    InsertMfsChildAfter(row, after ? node : nullptr, insert);
  }
  edit->insert = nullptr;
  return kVisitDone;
}

int InsertAfterLastMfsLeaf(MfsNode* node, MfsRangeVisit* visit) {
  MfsNode* last = LastLineLeaf(node);
  if (!last->firstChild && MfsHasFlag(last, kMfsLineContainer)) {
    AttachMfsChild(last, visit->edit->insert);
    visit->edit->insert = nullptr;
    return kVisitDone;
  }
  return InsertNextToMfsNode(last, true, visit);
}

int SetMfsSplitHalves(MfsRangeVisit* visit, MfsNode* first, MfsNode* second) {
  if (!first || !second) {
    FreeMfsNode(first);
    FreeMfsNode(second);
    return kVisitFailed;
  }
  visit->edit->firstHalf = first;
  visit->edit->secondHalf = second;
  return kVisitDone;
}

namespace {

// The empty line of a line break keeps the style it stands in, so that the
// caret there shows it.
MfsNode* NewEmptyLine() { return CreateMfsNode(kMfsEmpty, nullptr, kMfsEmptyLineValue); }

}  // namespace

int SplitMfsNodeAtEdge(const MfsNode* node, bool atStart, MfsRangeVisit* visit) {
  MfsNode* copy = CloneMfsTree(node);
  MfsNode* empty = copy ? NewEmptyLine() : nullptr;
  return atStart ? SetMfsSplitHalves(visit, empty, copy) : SetMfsSplitHalves(visit, copy, empty);
}

int SplitMfsContainer(MfsNode* node, MfsRangeVisit* visit) {
  MfsEdit* edit = visit->edit;
  const int position = visit->start;
  MfsNode* holding = nullptr;
  int childStart = visit->position;
  for (MfsNode* child = node->firstChild; child; child = child->next) {
    if (child->positions > 0 && position < childStart + child->positions) {
      holding = child;
      break;
    }
    childStart += child->positions;
  }
  if (!holding && node->firstChild) {
    // At the container's end the last child splits at its end, so that an
    // empty line after styled text keeps the style.
    holding = MfsLastChild(node);
    childStart -= holding->positions;
  }
  MfsNode* first = nullptr;
  MfsNode* second = nullptr;
  if (holding) {
    visit->position = childStart;
    const int result = VisitMfsChild(holding, visit);
    if (result != kVisitDone) return result;
    if (!edit->firstHalf) return kVisitDone;  // a column further down split its row
    first = edit->firstHalf;
    second = edit->secondHalf;
    edit->firstHalf = edit->secondHalf = nullptr;
  } else {
    // An empty container: an empty line after it.
    second = NewEmptyLine();
    if (!second) return kVisitFailed;
  }
  MfsNode* before = CreateMfsNode(kMfsRow, nullptr, 0);
  MfsNode* after = before ? CreateMfsNode(kMfsRow, nullptr, 0) : nullptr;
  bool ok = after != nullptr;
  if (ok) AttachMfsChild(after, second);
  for (MfsNode* child = node->firstChild; ok && child != holding; child = child->next) {
    MfsNode* copy = CloneMfsTree(child);
    if (copy)
      AttachMfsChild(before, copy);
    else
      ok = false;
  }
  if (ok && first) {
    AttachMfsChild(before, first);
    first = nullptr;
  }
  for (MfsNode* child = holding ? holding->next : nullptr; ok && child; child = child->next) {
    MfsNode* copy = CloneMfsTree(child);
    if (copy)
      AttachMfsChild(after, copy);
    else
      ok = false;
  }
  if (!ok) {
    if (!after) FreeMfsNode(second);
    FreeMfsNode(first);
    FreeMfsNode(before);
    FreeMfsNode(after);
    return kVisitFailed;
  }
  return SetMfsSplitHalves(visit, before, after);
}

// --- the operations -------------------------------------------------------------------

bool InsertMfsTreeAt(MfsNode** tree, int position, const TextDrawState& state, MfsNode* insert, bool layOut) {
  if (!insert) return false;
  if (*tree) {
    if (layOut)
      LayoutMfsTree(*tree, state);
    else
      UpdateMfsPositions(*tree);
    MfsEdit edit;
    edit.insert = insert;
    if (!PlaceTree(tree, state, std::clamp(position, 0, (*tree)->positions), &edit)) {
      FreeMfsNode(insert);
      return false;
    }
  } else {
    *tree = insert;
  }
  *tree = NormalizeMfsTree(*tree, &state.style);
  if (layOut)
    LayoutMfsTree(*tree, state);
  else
    UpdateMfsPositions(*tree);
  return true;
}

bool ReplaceMfsRange(MfsNode** tree, const TextDrawState& state, int* start, int* end, MfsNode* replacement,
                     MfsNode** removed) {
  if (removed) *removed = nullptr;
  if (!*tree) {
    FreeMfsNode(replacement);
    return false;
  }
  UpdateMfsPositions(*tree);
  const int count = (*tree)->positions;
  const int from = std::clamp(std::min(*start, *end), 0, count);
  const int to = std::clamp(std::max(*start, *end), 0, count);
  *start = *end = from;
  if (from == to && !replacement) return true;

  // Every step that can run out of memory comes before the removal, and what
  // it did is undone when a later one fails: the text stays as it was.
  MfsNode* cuts[2] = {nullptr, nullptr};
  MfsNode* holder = nullptr;
  MfsEdit edit;
  bool placed = false;
  const auto fail = [&] {
    FreeMfsSupply(&edit);
    FreeMfsNode(holder);
    if (placed) Unplace(tree, replacement, edit.wrapRow);
    FreeMfsNode(replacement);
    Uncut(tree, cuts[1]);
    Uncut(tree, cuts[0]);
    return false;
  };
  // Both ends on node boundaries, so that the removal moves whole nodes.
  if (!CutAt(tree, state, from, &cuts[0]) || !CutAt(tree, state, to, &cuts[1])) return fail();
  int inserted = 0;
  if (replacement) {
    UpdateMfsPositions(replacement);
    inserted = replacement->positions;
  }
  if (from < to) {
    holder = MakeHolder(state.style);
    if (!holder) return fail();
  }
  if (from == 0 && to == count && from < to) {
    // The whole tree goes; the replacement, or an empty node, takes its place.
    MfsNode* rest = replacement ? replacement : CreateMfsNode(kMfsEmpty, nullptr, 0);
    if (!rest) return fail();
    AttachMfsChild(holder->firstChild, *tree);
    *tree = rest;
  } else {
    // The replacement goes in at the end of the range, where the removal
    // leaves it standing at the range's start.
    if (replacement) {
      edit.insert = replacement;
      placed = PlaceTree(tree, state, to, &edit);
      if (!placed) return fail();
      UpdateMfsPositions(*tree);
    }
    if (holder) {
      edit.removedRow = holder->firstChild;
      edit.preparing = true;
      MfsRangeVisit prepare;
      StartVisit(&prepare, state, from, to, kRangeRemove, tree, &edit);
      if (VisitMfsTree(*tree, &prepare) == kVisitFailed) return fail();
      edit.preparing = false;
      MfsRangeVisit apply;
      StartVisit(&apply, state, from, to, kRangeRemove, tree, &edit);
      VisitMfsTree(*tree, &apply);
      FreeMfsSupply(&edit);
    }
  }
  *tree = NormalizeMfsTree(*tree, &state.style);
  LayoutMfsTree(*tree, state);
  // A bracket whose range began inside it lost its opening stop too.
  const int at = from - edit.stopsBefore;
  const int after = (*tree)->positions;
  *start = std::clamp(at, 0, after);
  *end = std::clamp(at + inserted, 0, after);
  if (holder) {
    holder = NormalizeMfsTree(holder, nullptr);
    if (removed)
      *removed = holder;
    else
      FreeMfsNode(holder);
  }
  return true;
}

bool SplitMfsLine(MfsNode** tree, int position, const TextDrawState& state, bool insideStructures) {
  if (!*tree) return false;
  UpdateMfsPositions(*tree);
  position = std::clamp(position, 0, (*tree)->positions);
  MfsEdit edit;
  edit.insideStructures = insideStructures;
  MfsRangeVisit visit;
  StartVisit(&visit, state, position, position, kRangeSplit, tree, &edit);
  if (VisitMfsTree(*tree, &visit) != kVisitDone) {
    FreeMfsNode(edit.firstHalf);
    FreeMfsNode(edit.secondHalf);
    return false;
  }
  if (edit.firstHalf) {
    // No column holds the position: the tree becomes one of the two halves.
    MfsNode* column = CreateMfsNode(kMfsColumn, nullptr, 0);
    if (!column) {
      FreeMfsNode(edit.firstHalf);
      FreeMfsNode(edit.secondHalf);
      return false;
    }
    AttachMfsChild(column, edit.firstHalf);
    AttachMfsChild(column, edit.secondHalf);
    FreeMfsNode(*tree);
    *tree = column;
  }
  *tree = NormalizeMfsTree(*tree, &state.style);
  LayoutMfsTree(*tree, state);
  return true;
}

}  // namespace vgp
