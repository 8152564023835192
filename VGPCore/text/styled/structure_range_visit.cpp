// The caret stops of brackets, radicals, fractions and scripts in the walks that
// find, insert, remove and split: their own stops act like an atomic leaf, the
// stop after each part's content like the end of a line.

#include <vector>

#include "VGPCore/text/styled/mfs_range.h"
#include "VGPCore/text/styled/mfs_slots.h"
#include "VGPCore/text/styled/text_port.h"

namespace vgp {

namespace {

struct Part {
  MfsNode* node;
  int start;
  int count;
  int end() const { return start + count; }
};

// The parts the class gives positions to (a bracket's content; a fraction's or
// script's two parts), with their first positions, read before anything moves.
size_t PartCount(const MfsNode* node) { return IsMfsBracket(node->type) ? 1 : 2; }

std::vector<Part> PartsOf(MfsNode* node, const MfsRangeVisit* visit) {
  std::vector<Part> parts;
  const MfsNodeClass& cls = MfsClassOf(node);
  const size_t counted = PartCount(node);
  const int base = visit->position - MfsStartPosition(node);
  for (MfsNode* child = node->firstChild; child && parts.size() < counted; child = child->next)
    parts.push_back({child, base + cls.childOffset(node, child), child->positions});
  return parts;
}

int ReachNode(MfsNode* node, bool atStart, MfsRangeVisit* visit) {
  if (visit->operation == kRangeInsert) return InsertNextToMfsNode(node, !atStart, visit);
  visit->leaf = node;
  visit->atStart = atStart;
  visit->found = true;
  return kVisitDone;
}

int ReachPartEnd(MfsNode* part, MfsRangeVisit* visit) {
  if (visit->operation == kRangeInsert) return InsertAfterLastMfsLeaf(part, visit);
  visit->leaf = LastLineLeaf(part);
  visit->atStart = visit->leaf->positions == 0;
  visit->found = true;
  return kVisitDone;
}

int FindOrInsert(MfsNode* node, MfsRangeVisit* visit) {
  const int position = visit->start;
  const int first = visit->position;
  // A script node has no stop of its own before its base.
  if (position <= first && !IsMfsScript(node->type)) return ReachNode(node, true, visit);
  const std::vector<Part> parts = PartsOf(node, visit);
  for (const Part& part : parts) {
    if (part.start <= position && position < part.end()) {
      visit->position = part.start;
      return VisitMfsChild(part.node, visit);
    }
    if (position == part.end()) return ReachPartEnd(part.node, visit);
  }
  if (position >= first + node->positions || parts.size() >= PartCount(node)) return ReachNode(node, false, visit);
  // A structure read without all its parts: what is inserted fills the next.
  if (visit->operation != kRangeInsert) return ReachNode(node, false, visit);
  AttachMfsChild(node, visit->edit->insert);
  visit->edit->insert = nullptr;
  return kVisitDone;
}

// A range over the opening or the closing stop of a bracket, but not over all
// of it, takes the brackets away: the bracket node (holding a row with an empty
// node) goes into the removed part and its content takes its place.
int RemoveBrackets(MfsNode* node, MfsRangeVisit* visit) {
  MfsEdit* edit = visit->edit;
  MfsNode* content = node->firstChild;
  MfsNode* row = SupplyMfsNode(edit, kMfsRow);
  MfsNode* empty = row ? SupplyMfsNode(edit, kMfsEmpty) : nullptr;
  if (!empty) return kVisitFailed;
  const int contentStart = visit->position + 1;
  const int contentCount = content->positions;
  if (!edit->preparing) {
    DetachMfsNode(content);
    if (MfsNode* parent = node->parent)
      ReplaceMfsChild(node, content, parent);
    else if (visit->tree && *visit->tree == node)
      *visit->tree = content;
    AttachMfsChild(row, empty);
    AttachMfsChild(node, row);
    AttachMfsChild(edit->removedRow, node);
    // The opening stop goes too when the range starts after it.
    if (visit->start > contentStart - 1) ++edit->stopsBefore;
  }
  if (visit->start < contentStart + contentCount && contentStart < visit->end) {
    visit->position = contentStart;
    return VisitMfsChild(content, visit);
  }
  return kVisitContinue;
}

int Remove(MfsNode* node, MfsRangeVisit* visit) {
  const int first = visit->position;
  if (IsMfsBracket(node->type) && node->firstChild) {
    const int count = node->firstChild->positions;
    const bool opening = visit->start <= first && visit->end >= first + 1;
    const bool closing = visit->start <= first + count + 1 && visit->end >= first + count + 2;
    // A range that starts inside a radical acts on its content only.
    if (opening || (closing && node->type != kMfsRadical)) return RemoveBrackets(node, visit);
  }
  // Otherwise each part acts on what of the range lies inside it.
  for (const Part& part : PartsOf(node, visit)) {
    if (visit->start < part.end() && part.start < visit->end) {
      visit->position = part.start;
      const int result = VisitMfsChild(part.node, visit);
      if (result != kVisitContinue) return result;
    }
  }
  return kVisitContinue;
}

int Split(MfsNode* node, MfsRangeVisit* visit) {
  const int position = visit->start;
  const int first = visit->position;
  if (position <= first) return SplitMfsNodeAtEdge(node, true, visit);
  if (position >= first + node->positions) return SplitMfsNodeAtEdge(node, false, visit);
  MfsEdit* edit = visit->edit;
  if (!edit->insideStructures) return kVisitFailed;
  for (const Part& part : PartsOf(node, visit)) {
    if (position < part.start || position > part.end()) continue;
    visit->position = part.start;
    const int result = VisitMfsChild(part.node, visit);
    if (result != kVisitDone || !edit->firstHalf) return result;
    // The part becomes a column of its two halves.
    MfsNode* column = CreateMfsNode(kMfsColumn, nullptr, 0);
    if (!column) {
      FreeMfsNode(edit->firstHalf);
      FreeMfsNode(edit->secondHalf);
      edit->firstHalf = edit->secondHalf = nullptr;
      return kVisitFailed;
    }
    AttachMfsChild(column, edit->firstHalf);
    AttachMfsChild(column, edit->secondHalf);
    edit->firstHalf = edit->secondHalf = nullptr;
    ReplaceMfsChild(part.node, column, node);
    FreeMfsNode(part.node);
    return kVisitDone;
  }
  // A stop of a part the structure was read without: the line splits after it.
  return SplitMfsNodeAtEdge(node, false, visit);
}

// The structure's own stops for the operations that only look: the caret
// stands at its left edge or after a part's content; a double click there takes
// the whole structure; a highlight fills the brackets whose stops it covers.
bool IsOwnStop(MfsNode* node, const MfsRangeVisit* visit, int position, const Part** partEnd,
               const std::vector<Part>& parts) {
  *partEnd = nullptr;
  if (position == visit->position && !IsMfsScript(node->type)) return true;
  for (const Part& part : parts) {
    if (position == part.end()) {
      *partEnd = &part;
      return true;
    }
  }
  return false;
}

void ChildStyleOf(MfsNode* node, MfsNode* child, MfsStyle* style) {
  const MfsNodeClass& cls = MfsClassOf(node);
  MfsStyle own;
  if (cls.styleForChildren && cls.styleForChildren(node, child, &own)) CombineTextStyle(own, *style, *style);
}

int Caret(MfsNode* node, MfsRangeVisit* visit) {
  const std::vector<Part> parts = PartsOf(node, visit);
  const Part* partEnd = nullptr;
  if (!IsOwnStop(node, visit, visit->start, &partEnd, parts))
    return WalkMfsParts(node, visit, static_cast<int>(PartCount(node)));
  TextDrawState& state = visit->state;
  if (!partEnd) {
    visit->caretTop = {state.penX, static_cast<int16_t>(state.penY - node->textAscent)};
    visit->caretBottom = {state.penX, static_cast<int16_t>(state.penY + node->descent)};
    AdjustCaretForStyle(state.style, &visit->caretTop, &visit->caretBottom);
    visit->found = true;
    return kVisitDone;
  }
  const TextDrawState saved = state;
  state.penX = MovePen(state.penX, partEnd->node->offsetX);
  state.penY = MovePen(state.penY, partEnd->node->offsetY);
  ChildStyleOf(node, partEnd->node, &state.style);
  const int result = CaretAfterLastLeaf(partEnd->node, visit);
  state = saved;
  return result;
}

int Word(MfsNode* node, MfsRangeVisit* visit) {
  const std::vector<Part> parts = PartsOf(node, visit);
  const Part* partEnd = nullptr;
  if (!IsOwnStop(node, visit, visit->start, &partEnd, parts))
    return WalkMfsParts(node, visit, static_cast<int>(PartCount(node)));
  visit->foundStart = visit->position;
  visit->foundEnd = visit->position + node->positions;
  visit->found = true;
  return kVisitDone;
}

bool InRange(const MfsRangeVisit* visit, int stop) { return visit->start <= stop && stop < visit->end; }

// Brackets fill their left part when the opening stop is in the range (for a
// radical the sign and its overbar) and their right part for the closing stop.
int Highlight(MfsNode* node, MfsRangeVisit* visit) {
  if (IsMfsBracket(node->type)) {
    const TextDrawState& state = visit->state;
    const MfsNode* content = node->firstChild;
    const int contentX = content ? content->offsetX : 0;
    const int contentRight = content ? contentX + content->width : contentX;
    const int count = content ? content->positions : 0;
    const int top = state.penY - node->ascent;
    const int bottom = state.penY + node->descent;
    auto fill = [&](int left, int right, int rectTop, int rectBottom) {
      if (right > left && rectBottom > rectTop)
        FillHighlightRect(state, Rect16{MovePen(state.penX, left), static_cast<int16_t>(rectTop),
                                        MovePen(state.penX, right), static_cast<int16_t>(rectBottom)});
    };
    if (InRange(visit, visit->position)) {
      fill(0, contentX, top, bottom);
      if (node->type == kMfsRadical && content) fill(contentX, node->width, top, state.penY - content->ascent);
    }
    if (InRange(visit, visit->position + count + 1)) fill(contentRight, node->width, top, bottom);
  }
  return WalkMfsParts(node, visit, static_cast<int>(PartCount(node)));
}

}  // namespace

int StructureVisitRange(MfsNode* node, MfsRangeVisit* visit) {
  switch (visit->operation) {
    case kRangeHighlight:
      return Highlight(node, visit);
    case kRangeWord:
      return Word(node, visit);
    case kRangeCaret:
      return Caret(node, visit);
    case kRangeFind:
      return FindOrInsert(node, visit);
    case kRangeInsert:
      return visit->edit ? FindOrInsert(node, visit) : kVisitContinue;
    case kRangeRemove:
      return visit->edit ? Remove(node, visit) : kVisitContinue;
    case kRangeSplit:
      return visit->edit ? Split(node, visit) : kVisitContinue;
    default:
      return WalkMfsParts(node, visit, static_cast<int>(PartCount(node)));
  }
}

}  // namespace vgp
