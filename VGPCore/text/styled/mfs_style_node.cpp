// Style nodes: a style applied to their content. A style node holds one child (a
// row when it holds several nodes); one with several children read from text
// lays them out as a row until it is normalised.

#include <algorithm>

#include "VGPCore/text/styled/mfs_line_break.h"
#include "VGPCore/text/styled/mfs_range.h"
#include "VGPCore/text/styled/mfs_slots.h"
#include "VGPCore/text/styled/mfs_style_node.h"
#include "VGPCore/text/styled/overscore_decorations.h"
#include "VGPCore/text/styled/text_port.h"

namespace vgp {

namespace {

const MfsStyle& OwnStyle(const MfsNode* node) { return static_cast<const MfsStyleNode*>(node)->style; }

bool SingleChild(const MfsNode* node) { return node->firstChild && !node->firstChild->next; }

// Whether the content holds two leaves or more: a name broken into runs.
bool HoldsSeveralLeaves(const MfsNode* node) {
  int leaves = 0;
  const auto count = [&leaves](const auto& self, const MfsNode* n) -> void {
    for (const MfsNode* child = n->firstChild; child && leaves < 2; child = child->next) {
      if (child->firstChild) {
        self(self, child);
      } else {
        ++leaves;
      }
    }
  };
  count(count, node);
  return leaves >= 2;
}

// A node that sets a decoration over content broken into runs (a name with a
// subscript) draws it once over all of it: one bar at one height, with its
// arrowheads at the ends of the name; the runs themselves go without. A
// single run keeps drawing its own, which follows its slant.
bool SetsDecoration(const MfsNode* node) { return OwnStyle(node)[kStyleDecoration] >= 2 && HoldsSeveralLeaves(node); }

MfsStyle ContentStyle(const MfsNode* node) {
  MfsStyle style = OwnStyle(node);
  if (SetsDecoration(node)) style[kStyleDecoration] = 1;
  return style;
}

// Which operations see the node's style while its content is visited, and which
// also need its font.
bool VisitUsesStyle(int operation) {
  return operation == kRangeHighlight || operation == kRangeCaret || operation == kRangeApplyStyle ||
         operation == kRangeRemove || operation == kRangeQueryStyle;
}

}  // namespace

void SetStyleNodeStyle(MfsNode* node, const MfsStyle& style) {
  auto* styled = static_cast<MfsStyleNode*>(node);
  CombineTextStyle(style, styled->style, styled->style);
  MarkMfsNodeDirty(node);
}

MfsNode* CreateStyleNode(MfsNode* parent, const MfsStyle& style, int32_t userValue) {
  MfsNode* node = CreateMfsNode(kMfsStyleNode, parent, userValue);
  if (node) static_cast<MfsStyleNode*>(node)->style = style;
  return node;
}

int StyleNodeMeasure(MfsNode* node, TextDrawState* state) {
  if (!node->firstChild) return SetMfsBox(node, 0, 0, 0, 0, 0, 0);
  bool changed = false;
  if (SingleChild(node)) {
    MfsNode* child = node->firstChild;
    child->offsetX = 0;
    child->offsetY = 0;
    changed = SetMfsBox(node, child->width, child->overhang, child->textAscent, child->ascent, child->descent,
                        child->positions);
  } else {
    changed = RowMeasure(node, state) != 0;
  }
  // An empty content has nothing to decorate.
  if (!SetsDecoration(node) || node->width <= 0) return changed ? 1 : 0;
  MfsStyle style;
  CombineTextStyle(OwnStyle(node), state->style, style);
  const int ascent = node->ascent + DecorationExtraHeight(style, node->width);
  changed |= SetMfsBox(node, node->width, node->overhang, node->textAscent, ascent, node->descent, node->positions);
  return changed ? 1 : 0;
}

void StyleNodeDraw(MfsNode* node, TextDrawState* state, const Rect16* clip) {
  const MfsStyle saved = state->style;
  CombineTextStyle(ContentStyle(node), saved, state->style);
  SelectStyleFont(*state);
  DrawMfsChildren(node, state, clip);
  if (SetsDecoration(node) && node->width > 0) {
    CombineTextStyle(OwnStyle(node), saved, state->style);
    DrawDecoration(*state, node->ascent, node->width);
  }
  state->style = saved;
  SelectStyleFont(*state);
}

namespace {

// The removed part of the content keeps the style: it goes into a copy of the
// node (a row in it, an empty node in the row) inside the removed part.
int RemoveStyledRange(MfsNode* node, MfsRangeVisit* visit) {
  MfsEdit* edit = visit->edit;
  MfsNode* copy = SupplyMfsCopy(edit, node);
  MfsNode* row = copy ? SupplyMfsNode(edit, kMfsRow) : nullptr;
  MfsNode* empty = row ? SupplyMfsNode(edit, kMfsEmpty) : nullptr;
  if (!empty) return kVisitFailed;
  MfsNode* outer = edit->removedRow;
  if (!edit->preparing) {
    AttachMfsChild(row, empty);
    AttachMfsChild(copy, row);
    AttachMfsChild(outer, copy);
  }
  edit->removedRow = row;
  const int result = ContainerVisitRange(node, visit);
  edit->removedRow = outer;
  return result;
}

// Both halves of the content keep the style: each goes into a copy of the node.
int SplitStyledLine(MfsNode* node, MfsRangeVisit* visit) {
  MfsEdit* edit = visit->edit;
  const int result = SplitMfsContainer(node, visit);
  if (result != kVisitDone || !edit->firstHalf) return result;
  MfsNode* first = CloneMfsNodeShallow(node);
  MfsNode* second = first ? CloneMfsNodeShallow(node) : nullptr;
  if (!second) {
    FreeMfsNode(first);
    FreeMfsNode(edit->firstHalf);
    FreeMfsNode(edit->secondHalf);
    edit->firstHalf = edit->secondHalf = nullptr;
    return kVisitFailed;
  }
  AttachMfsChild(first, edit->firstHalf);
  AttachMfsChild(second, edit->secondHalf);
  edit->firstHalf = first;
  edit->secondHalf = second;
  return kVisitDone;
}

}  // namespace

int StyleNodeVisitRange(MfsNode* node, MfsRangeVisit* visit) {
  if (visit->operation == kRangeSplit && visit->edit) return SplitStyledLine(node, visit);
  const bool styled = VisitUsesStyle(visit->operation);
  const MfsStyle saved = visit->state.style;
  if (styled) {
    CombineTextStyle(OwnStyle(node), saved, visit->state.style);
    if (visit->operation == kRangeHighlight) SelectStyleFont(visit->state);
  }
  const int result = visit->operation == kRangeRemove && visit->edit ? RemoveStyledRange(node, visit)
                                                                     : ContainerVisitRange(node, visit);
  if (styled) {
    visit->state.style = saved;
    if (visit->operation == kRangeHighlight) SelectStyleFont(visit->state);
  }
  return result;
}

int StyleNodeHitTest(MfsNode** node, TextDrawState* state, int x, int y, int* flag) {
  MfsNode* self = *node;
  TextDrawState inner = *state;
  CombineTextStyle(OwnStyle(self), state->style, inner.style);
  SelectStyleFont(inner);
  int result = 0;
  if (SingleChild(self)) {
    MfsNode* child = self->firstChild;
    const MfsNodeClass& cls = MfsClassOf(child);
    if (cls.hitTest) {
      const int cx = std::clamp(x, 0, std::max(0, child->width));
      const int cy = std::clamp(y, -child->ascent, std::max(-child->ascent, child->descent));
      MfsNode* answering = child;
      result = cls.hitTest(&answering, &inner, cx, cy, flag);
    }
  } else if (self->firstChild) {
    result = RowHitTest(node, &inner, x, y, flag);
  }
  SelectStyleFont(*state);
  return result;
}

bool StyleNodeStyleForChildren(const MfsNode* node, const MfsNode*, MfsStyle* own) {
  *own = ContentStyle(node);
  return true;
}

MfsNode* StyleNodeNormalize(MfsNode* node, const MfsStyle& inherited) {
  auto* styled = static_cast<MfsStyleNode*>(node);
  if (!node->firstChild) return node;
  if (!SingleChild(node)) {
    // Several children become one row, as the node's single child.
    MfsNode* row = CreateMfsNode(kMfsRow, nullptr, 0);
    if (!row) return node;
    while (MfsNode* child = node->firstChild) {
      DetachMfsNode(child);
      AttachMfsChild(row, child);
    }
    AttachMfsChild(node, row);
    MarkMfsNodeChanged(node);
    return node;
  }
  MfsNode* child = node->firstChild;
  if (child->type == kMfsStyleNode) {
    auto* inner = static_cast<MfsStyleNode*>(child);
    CombineTextStyle(inner->style, styled->style, inner->style);
    DetachMfsNode(child);
    FreeMfsNode(node);
    MarkMfsNodeDirty(child);
    MarkMfsNodeChanged(child);
    return child;
  }
  MfsStyle reduced = styled->style;
  const bool emptyChild = child->type == kMfsEmpty && child->userValue != kMfsEmptyLineValue;
  if (emptyChild || ReduceStyleAgainst(reduced, inherited) || styled->style.IsEmpty()) {
    DetachMfsNode(child);
    FreeMfsNode(node);
    child->dirty = kMfsClean;
    MarkMfsNodeDirty(child);
    return child;
  }
  return node;
}

int StyleNodeClone(MfsNode* copy, const MfsNode* source) {
  static_cast<MfsStyleNode*>(copy)->style = OwnStyle(source);
  return 1;
}

bool StyleNodeBreakLine(MfsNode* node, MfsBreakRequest* request) {
  if (!SingleChild(node)) return false;
  MfsBreakRequest inner = *request;
  inner.mayKeepNode = false;
  CombineTextStyle(OwnStyle(node), request->state.style, inner.state.style);
  const bool other = !(inner.state.style == request->state.style);
  if (other) SelectStyleFont(inner.state);
  const bool broken = BreakMfsLine(node->firstChild, &inner);
  if (other) SelectStyleFont(request->state);
  if (!broken) {
    request->outOfMemory = inner.outOfMemory;
    return false;
  }
  MfsNode* first = CloneMfsNodeShallow(node);
  MfsNode* second = first ? CloneMfsNodeShallow(node) : nullptr;
  if (!second) {
    FreeMfsNode(first);
    FreeMfsNode(inner.first);
    FreeMfsNode(inner.second);
    request->outOfMemory = true;
    return false;
  }
  AttachMfsChild(first, inner.first);
  AttachMfsChild(second, inner.second);
  request->first = first;
  request->second = second;
  request->marker = inner.marker;
  return true;
}

}  // namespace vgp
