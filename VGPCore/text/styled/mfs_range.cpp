// The range walk over caret positions and the operations built on it.

#include "VGPCore/text/styled/mfs_range.h"

#include <algorithm>

#include "VGPCore/text/styled/mfs_layout.h"
#include "VGPCore/text/styled/mfs_slots.h"
#include "VGPCore/text/styled/mfs_text_node.h"
#include "VGPCore/text/styled/text_port.h"

namespace vgp {

namespace {

// Walks a tree along its caret positions and carries out one operation on the part between two of
// them, such as highlighting, finding a word or applying a style. The entry functions first bring
// positions or layout up to date, fill an MfsRangeVisit and start at VisitMfsTree.
// ContainerVisitRange and WalkMfsParts then pick the children the range touches, and VisitMfsChild
// moves the pen and hands each one on. The visit is shared by all levels: its position, pen and
// style describe the node at hand, and results come back in its fields. Any result but
// kVisitContinue ends the walk.
bool ChildStyle(const MfsNode* node, const MfsNode* child, MfsStyle* style) {
  const MfsNodeClass& cls = MfsClassOf(node);
  MfsStyle own;
  if (!cls.styleForChildren || !cls.styleForChildren(node, child, &own)) return false;
  CombineTextStyle(own, *style, *style);
  return true;
}

// Operation 4: a leaf inside the range is wrapped in a style node holding what
// the style changes against the style in force there.
int ApplyStyleVisitor(MfsNode* leaf, MfsRangeVisit* visit) {
  MfsStyle reduced = *static_cast<const MfsStyle*>(visit->data);
  // A leaf on which the style would change nothing gets no wrapper.
  if (ReduceStyleAgainst(reduced, visit->state.style)) return kVisitContinue;
  MfsNode* styled = CreateMfsNode(kMfsStyleNode, nullptr, 0);
  if (!styled) return kVisitFailed;
  static_cast<MfsStyleNode*>(styled)->style = reduced;
  // The wrapper takes the leaf's box, so that the walk goes on without a layout.
  SetMfsBox(styled, leaf->width, leaf->overhang, leaf->textAscent, leaf->ascent, leaf->descent, leaf->positions);
  styled->offsetX = leaf->offsetX;
  styled->offsetY = leaf->offsetY;
  // Read before wrapping, because the leaf has the wrapper as its parent afterwards.
  const bool root = !leaf->parent;
  WrapMfsNode(leaf, styled);
  // The wrapper now carries the offset; left on the leaf as well, it would move the pen twice.
  leaf->offsetX = 0;
  leaf->offsetY = 0;
  // When the root itself was wrapped, the caller's pointer has to move up to the wrapper, or it
  // would keep naming a node inside the tree.
  if (root && visit->tree && *visit->tree == leaf) *visit->tree = styled;
  return kVisitContinue;
}

// What the leaves seen so far have in common. The first leaf sets the style, and later ones can
// only clear fields.
struct StyleQuery {
  bool any = false;
  MfsStyle style;
};

int QueryStyleVisitor(MfsNode*, MfsRangeVisit* visit) {
  auto* query = static_cast<StyleQuery*>(visit->data);
  const MfsStyle& here = visit->state.style;
  if (!query->any) {
    query->any = true;
    query->style = here;
    return kVisitContinue;
  }
  // A field that differs drops to 0 and stays there: values 12, 14, 14 leave 12, 0, 0 in turn. The
  // loop relies on the colour fields coming after the others.
  for (int i = kStyleFont; i < kStyleRed; ++i)
    if (query->style[i] != here[i]) query->style[i] = 0;
  // Colour is compared as a whole. Clearing only the component that differs would leave a colour
  // that none of the leaves has.
  if (query->style[kStyleRed] != here[kStyleRed] || query->style[kStyleGreen] != here[kStyleGreen] ||
      query->style[kStyleBlue] != here[kStyleBlue]) {
    query->style[kStyleRed] = query->style[kStyleGreen] = query->style[kStyleBlue] = 0;
  }
  return kVisitContinue;
}

// Takes the two positions in either order. The draw state is copied, so the walk may change pen
// and style without touching the caller's. The walk position is left to VisitMfsTree.
void PrepareVisit(MfsRangeVisit* visit, const TextDrawState& state, int start, int end, int operation) {
  visit->state = state;
  visit->start = std::min(start, end);
  visit->end = std::max(start, end);
  visit->operation = operation;
}

}  // namespace

// The general walk, for classes that can tell where each child starts; a class without childOffset
// is passed over. A negative partCount sets no limit.
int WalkMfsParts(MfsNode* node, MfsRangeVisit* visit, int partCount) {
  const MfsNodeClass& cls = MfsClassOf(node);
  if (!cls.childOffset) return kVisitContinue;
  // Shifts the offsets of childOffset into the walk's own count. If the node starts at 12 and the
  // walk stands at 2, base is -10, and a child at 15 starts at 5.
  const int base = visit->position - MfsStartPosition(node);
  const bool empty = visit->start == visit->end;
  for (MfsNode* child = node->firstChild; child && partCount-- != 0;) {
    MfsNode* next = child->next;
    const int childStart = base + cls.childOffset(node, child);
    // An empty range at 5 still reaches a child that starts at 5, since the caret stands there; a
    // range from 2 to 5 ends before it. A child that ends at 5 is passed over for the empty range
    // by the next test.
    if (empty ? childStart > visit->end : childStart >= visit->end) break;
    if (visit->start < childStart + child->positions) {
      // ChildStyle combines into the visit's style in place, so the old style must return before
      // the next sibling is visited.
      const MfsStyle saved = visit->state.style;
      ChildStyle(node, child, &visit->state.style);
      visit->position = childStart;
      const int result = VisitMfsChild(child, visit);
      visit->state.style = saved;
      if (result != kVisitContinue) return result;
    }
    child = next;
  }
  return kVisitContinue;
}

// Moves the pen to the child for the length of the visit and lets the first matching case handle
// it: removal as a whole, highlight as one box, the caller's visitor, the class's own walk, the
// general walk. The caller must have set visit->position to the child's start.
int VisitMfsChild(MfsNode* child, MfsRangeVisit* visit) {
  TextDrawState& state = visit->state;
  const int16_t penX = state.penX;
  const int16_t penY = state.penY;
  state.penX = MovePen(penX, child->offsetX);
  state.penY = MovePen(penY, child->offsetY);
  int result = kVisitContinue;
  const int count = child->positions;
  if (visit->operation == kRangeRemove && visit->edit && LiesInsideRemoval(child, visit)) {
    result = RemoveWholeMfsNode(child, visit);
  } else if (visit->operation == kRangeHighlight && visit->wholeNodes && count > 0 && visit->start <= visit->position &&
             visit->position + count <= visit->end) {
    // Reached only by a child that lies wholly in the range, as one at 4 with 3 positions does in
    // 4 to 7. A child cut by the range goes on to the cases below. The box runs from ascent above
    // the pen to descent below it.
    FillHighlightRect(state, Rect16{state.penX, static_cast<int16_t>(state.penY - child->ascent),
                                    static_cast<int16_t>(state.penX + child->width),
                                    static_cast<int16_t>(state.penY + child->descent)});
  } else if (visit->visitor) {
    result = visit->visitor(child, visit);
  } else if (const MfsVisitRangeFn walk = MfsClassOf(child).visitRange) {
    result = walk(child, visit);
  } else {
    result = WalkMfsParts(child, visit);
  }
  // The pen is put back even when the walk is ending. visit->position is not, so the callers set
  // it again for each child.
  state.penX = penX;
  state.penY = penY;
  return result;
}

// The root does not pass through VisitMfsChild, so its own offset is not added to the pen, and it
// is neither removed nor highlighted as a whole there.
int VisitMfsTree(MfsNode* tree, MfsRangeVisit* visit) {
  visit->position = 0;
  const MfsVisitRangeFn walk = MfsClassOf(tree).visitRange;
  if (visit->visitor) return visit->visitor(tree, visit);
  return walk ? walk(tree, visit) : WalkMfsParts(tree, visit);
}

// The walk for nodes whose children follow one another without gaps: each child starts where the
// one before ended, so starts are summed up and not asked from childOffset.
int ContainerVisitRange(MfsNode* node, MfsRangeVisit* visit) {
  if (visit->operation == kRangeSplit && visit->edit) return SplitMfsContainer(node, visit);
  const bool empty = visit->start == visit->end;
  for (MfsNode* child = node->firstChild; child;) {
    MfsNode* next = child->next;  // a visit may put a wrapper in the child's place
    const int childStart = visit->position;
    if (empty ? childStart > visit->end : childStart >= visit->end) break;
    // Read before the visit, which may change the child; the sum must go on in the numbering the
    // range was given in.
    const int count = child->positions;
    if (visit->start < childStart + count) {
      const int result = VisitMfsChild(child, visit);
      if (result != kVisitContinue) return result;
    }
    // Set from the saved start, because walks inside the child move visit->position too.
    visit->position = childStart + count;
    child = next;
  }
  return kVisitContinue;
}

namespace {

bool InLine(const MfsNode* node) { return node->type == kMfsRow || node->type == kMfsStyleNode; }

// The leaf next to `node` in its line, through rows and style nodes only; null
// at the line's end or next to a structure.
const MfsNode* NeighbourLeaf(const MfsNode* node, bool before) {
  // Climbs until a row or style node offers a sibling on the wanted side, then goes down along its
  // near edge. Any other kind of parent ends the line.
  for (const MfsNode* current = node; current->parent && InLine(current->parent); current = current->parent) {
    const MfsNode* next = before ? MfsPreviousSibling(current) : current->next;
    if (!next) continue;
    while (next->firstChild && InLine(next)) next = before ? MfsLastChild(next) : next->firstChild;
    // An empty row or style node, or a structure with children, gives null and so ends the word
    // there.
    return next->firstChild || InLine(next) ? nullptr : next;
  }
  return nullptr;
}

}  // namespace

// Moves *start back over the leaves that belong to the same word; without a neighbour it stays as
// it was. A leaf that is not text holds no space and so counts as part of the word.
void ExtendWordBackward(const MfsNode* leaf, int32_t* start) {
  for (const MfsNode* n = NeighbourLeaf(leaf, true); n; n = NeighbourLeaf(n, true)) {
    if (n->positions == 0) continue;
    const std::u16string_view text = IsMfsTextRecord(n) ? static_cast<const MfsTextNode*>(n)->Text() : u"";
    // The last space bounds the word: in "to be" starting at 10 it has index 2, so the word starts
    // at 13.
    const size_t space = text.rfind(u' ');
    if (space != std::u16string_view::npos) {
      *start = MfsStartPosition(n) + static_cast<int32_t>(space) + 1;
      return;
    }
    *start = MfsStartPosition(n);
  }
}

void ExtendWordForward(const MfsNode* leaf, int32_t* end) {
  for (const MfsNode* n = NeighbourLeaf(leaf, false); n; n = NeighbourLeaf(n, false)) {
    if (n->positions == 0) continue;
    const std::u16string_view text = IsMfsTextRecord(n) ? static_cast<const MfsTextNode*>(n)->Text() : u"";
    // Going forward, the first space bounds the word and stays outside it: in "ing is" starting at
    // 20 it has index 3, so the end is 23.
    const size_t space = text.find(u' ');
    if (space != std::u16string_view::npos) {
      *end = MfsStartPosition(n) + static_cast<int32_t>(space);
      return;
    }
    *end = MfsStartPosition(n) + n->positions;
  }
}

void GetMfsRangeAt(MfsNode* tree, const TextDrawState& state, int position, bool previousPosition,
                   bool forwardOverSpace, int* start, int* end) {
  *start = *end = std::max(0, position);
  if (!tree) return;
  UpdateMfsPositions(tree);
  // Looks at the character before the caret: position 5 asks about 4, while 0 stays 0.
  if (previousPosition && position > 0) --position;
  position = std::clamp(position, 0, tree->positions);
  *start = *end = position;
  // No character starts at the end of the tree, so the answer there is an empty range.
  if (position >= tree->positions) return;
  MfsRangeVisit visit;
  PrepareVisit(&visit, state, position, position, kRangeWord);
  visit.extendForward = forwardOverSpace;
  VisitMfsTree(tree, &visit);
  if (!visit.found) return;
  *start = visit.foundStart;
  *end = visit.foundEnd;
}

MfsNode* FirstMfsLeaf(MfsNode* node) {
  while (node->firstChild) node = node->firstChild;
  return node;
}

// Goes down through line containers to the last child, adding up offsets, and puts the caret at
// its right edge. It stops at the first node of another kind, so the caret stands after that whole
// structure. The pen must be at `node` on entry.
int CaretAfterLastLeaf(MfsNode* node, MfsRangeVisit* visit) {
  int x = visit->state.penX;
  int y = visit->state.penY;
  while (node->firstChild && MfsHasFlag(node, kMfsLineContainer)) {
    MfsNode* last = MfsLastChild(node);
    x += last->offsetX;
    y += last->offsetY;
    node = last;
  }
  visit->caretTop = {static_cast<int16_t>(x + node->width), static_cast<int16_t>(y - node->textAscent)};
  visit->caretBottom = {static_cast<int16_t>(x + node->width), static_cast<int16_t>(y + node->descent)};
  visit->found = true;
  return kVisitDone;
}

void DrawMfsHighlight(MfsNode* tree, const TextDrawState& state, int start, int end, bool wholeNodes) {
  if (!tree || start == end) return;
  // Rectangles are built from the nodes' boxes, so updated positions alone would not be enough.
  if (tree->dirty != kMfsClean) LayoutMfsTree(tree, state);
  MfsRangeVisit visit;
  PrepareVisit(&visit, state, start, end, kRangeHighlight);
  visit.wholeNodes = wholeNodes;
  // Selecting the font changes the port; the push and the pop below keep that from the caller and
  // must stay paired.
  state.port->PushPortState();
  SelectStyleFont(state);
  VisitMfsTree(tree, &visit);
  state.port->PopPortState();
}

void GetMfsCaretRect(MfsNode* tree, const TextDrawState& state, int position, SketchPoint* top, SketchPoint* bottom) {
  *top = *bottom = {state.penX, state.penY};
  if (!tree) return;
  if (tree->dirty != kMfsClean) LayoutMfsTree(tree, state);
  MfsRangeVisit visit;
  position = std::max(0, position);
  PrepareVisit(&visit, state, position, position, kRangeCaret);
  state.port->PushPortState();
  if (position < tree->positions) VisitMfsTree(tree, &visit);
  // Serves a position at or past the end, and also a walk that found no place for the caret.
  if (!visit.found) CaretAfterLastLeaf(tree, &visit);
  state.port->PopPortState();
  *top = visit.caretTop;
  *bottom = visit.caretBottom;
}

MfsNode* FindMfsLeafAt(MfsNode** tree, const TextDrawState& state, int position, bool* atStart) {
  *atStart = false;
  if (!*tree) return nullptr;
  UpdateMfsPositions(*tree);
  position = std::max(0, position);
  // No leaf starts at the end, so the last one answers, with the position after it. In a tree
  // without positions start and end coincide, and atStart is true.
  if (position >= (*tree)->positions) {
    MfsNode* last = LastMfsLeaf(*tree);
    *atStart = (*tree)->positions == 0;
    return last;
  }
  MfsRangeVisit visit;
  PrepareVisit(&visit, state, position, position, kRangeFind);
  visit.tree = tree;
  if (VisitMfsTree(*tree, &visit) == kVisitFailed) return nullptr;
  // The visit was given the root pointer and may have changed the tree, so positions are refreshed
  // and *tree is read again.
  UpdateMfsPositions(*tree);
  if (!visit.found) return LastMfsLeaf(*tree);
  *atStart = visit.atStart;
  return visit.leaf;
}

bool ApplyStyleToRange(MfsNode** tree, const TextDrawState& state, int start, int end, const MfsStyle& style) {
  if (!*tree) return false;
  if ((*tree)->dirty != kMfsClean) LayoutMfsTree(*tree, state);
  const int count = (*tree)->positions;
  start = std::clamp(start, 0, count);
  end = std::clamp(end, 0, count);
  if (start > end) std::swap(start, end);
  bool atStart = false;
  // Both ends must be found before any leaf is wrapped, so a failure here leaves no part of the
  // style applied.
  if (!FindMfsLeafAt(tree, state, start, &atStart) || !FindMfsLeafAt(tree, state, end, &atStart)) return false;
  bool ok = true;
  if (start < end) {
    MfsRangeVisit visit;
    PrepareVisit(&visit, state, start, end, kRangeApplyStyle);
    visit.leafVisitor = ApplyStyleVisitor;
    // The cast does no harm to the caller's style, as ApplyStyleVisitor only copies from it.
    visit.data = const_cast<MfsStyle*>(&style);
    visit.tree = tree;
    // A failure part-way keeps the wrappers already placed; the tree is still normalised and laid
    // out, and only the result tells.
    ok = VisitMfsTree(*tree, &visit) != kVisitFailed;
  }
  *tree = NormalizeMfsTree(*tree, &state.style);
  // Needed because the wrappers took over the old boxes of their leaves. It runs on *tree, as
  // normalising may have given another root.
  LayoutMfsTree(*tree, state);
  return ok;
}

void SetColumnAlignmentInRange(MfsNode* tree, const TextDrawState& state, int start, int end, int alignment) {
  if (!tree) return;
  UpdateMfsPositions(tree);
  MfsRangeVisit visit;
  PrepareVisit(&visit, state, start, end, kRangeAlign);
  // Points at the parameter itself, so it holds only during this walk. No layout is run here
  // afterwards.
  visit.data = &alignment;
  VisitMfsTree(tree, &visit);
}

void GetSelectionStyle(MfsNode* tree, const TextDrawState& state, int start, int end, MfsStyle* style) {
  *style = MfsStyle{};
  // Unlike the operations that sort their positions, this one answers an empty style when start is
  // not below end.
  if (!tree || start >= end) return;
  // A lone leaf has no style node above it, so the style in force at the root is the answer.
  if (!tree->firstChild) {
    *style = state.style;
    return;
  }
  UpdateMfsPositions(tree);
  StyleQuery query;
  MfsRangeVisit visit;
  PrepareVisit(&visit, state, start, end, kRangeQueryStyle);
  visit.leafVisitor = QueryStyleVisitor;
  visit.data = &query;
  VisitMfsTree(tree, &visit);
  if (!query.any) return;
  *style = query.style;
  // The three colour fields are answered together or not at all: 5, 0, 7 becomes 0, 0, 0.
  if ((*style)[kStyleRed] == 0 || (*style)[kStyleGreen] == 0 || (*style)[kStyleBlue] == 0)
    (*style)[kStyleRed] = (*style)[kStyleGreen] = (*style)[kStyleBlue] = 0;
}

}  // namespace vgp
