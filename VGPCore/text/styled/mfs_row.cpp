// Rows: children side by side on a common baseline, structures centred on the
// middle of the text around them.

#include <algorithm>
#include <vector>

#include "VGPCore/text/styled/mfs_layout.h"
#include "VGPCore/text/styled/mfs_line_break.h"
#include "VGPCore/text/styled/mfs_slots.h"
#include "VGPCore/text/styled/mfs_text_node.h"
#include "VGPCore/text/styled/text_port.h"

namespace vgp {

namespace {

int BaselineOf(const MfsNode* node, int firstLine, int* textAscent) {
  int y = 0;
  *textAscent = 0;
  const MfsNodeClass& cls = MfsClassOf(node);
  return cls.baseline ? cls.baseline(node, firstLine, &y, textAscent) : 0;
}

void MoveChildTo(MfsNode* child, MfsNode* parent) {
  DetachMfsNode(child);
  AttachMfsChild(parent, child);
}

bool IsEmptyLeaf(const MfsNode* node) {
  return node->type == kMfsEmpty || (node->type == kMfsText && MfsNodeText(node).empty());
}

// A style node holding a column gives each row a copy of itself and goes.
bool PushStyleIntoColumn(MfsNode* styled) {
  MfsNode* column = styled->firstChild;
  std::vector<MfsNode*> copies;
  for (MfsNode* r = column->firstChild; r; r = r->next) {
    MfsNode* copy = CloneMfsNodeShallow(styled);
    if (!copy) {
      for (MfsNode* c : copies) FreeMfsNode(c);
      return false;
    }
    copies.push_back(copy);
  }
  size_t i = 0;
  for (MfsNode* r = column->firstChild; r;) {
    MfsNode* next = r->next;  // wrapping unlinks the row from its siblings
    WrapMfsNode(r, copies[i++]);
    r = next;
  }
  UnwrapMfsNode(styled);
  return true;
}

// The first style node's content followed by the second's, in a new row inside
// the first.
bool MergeStyleNodes(MfsNode* first, MfsNode* second) {
  MfsNode* row = CreateMfsNode(kMfsRow, nullptr, 0);
  if (!row) return false;
  while (first->firstChild) MoveChildTo(first->firstChild, row);
  while (second->firstChild) MoveChildTo(second->firstChild, row);
  AttachMfsChild(first, row);
  FreeMfsNode(second);
  return true;
}

// A column inside the row takes the row's place; the children around it join its
// first and last rows.
MfsNode* AbsorbRow(MfsNode* row, MfsNode* column) {
  const bool hasBefore = row->firstChild != column;
  const bool hasAfter = column->next != nullptr;
  MfsNode* front = hasBefore ? CreateMfsNode(kMfsRow, nullptr, 0) : nullptr;
  MfsNode* back = hasAfter ? CreateMfsNode(kMfsRow, nullptr, 0) : nullptr;
  if ((hasBefore && !front) || (hasAfter && !back)) {
    FreeMfsNode(front);
    FreeMfsNode(back);
    return nullptr;
  }
  if (!column->firstChild) {
    // A column without rows: everything around it makes its one row.
    MfsNode* only = front ? front : back;
    if (front && back) {
      while (back->firstChild) MoveChildTo(back->firstChild, front);
      FreeMfsNode(back);
      back = nullptr;
    }
    while (row->firstChild != column) MoveChildTo(row->firstChild, only);
    while (column->next) MoveChildTo(column->next, only);
    AttachMfsChild(column, only);
  } else {
    if (front) {
      while (row->firstChild != column) MoveChildTo(row->firstChild, front);
      MfsNode* firstRow = column->firstChild;
      ReplaceMfsChild(firstRow, front, column);
      AttachMfsChild(front, firstRow);
    }
    if (back) {
      MfsNode* lastRow = MfsLastChild(column);
      ReplaceMfsChild(lastRow, back, column);
      AttachMfsChild(back, lastRow);
      while (column->next) MoveChildTo(column->next, back);
    }
  }
  DetachMfsNode(column);
  FreeMfsNode(row);
  MarkMfsNodeChanged(column);
  return column;
}

}  // namespace

// Every child a style node of one style (empty nodes allowed between them): a
// style node of that style goes above the row and the children lose theirs.
MfsNode* HoistCommonStyle(MfsNode* row) {
  const MfsStyleNode* model = nullptr;
  for (const MfsNode* c = row->firstChild; c; c = c->next) {
    if (c->type == kMfsEmpty) continue;
    if (c->type != kMfsStyleNode) return nullptr;
    const auto* styled = static_cast<const MfsStyleNode*>(c);
    if (model && !(styled->style == model->style)) return nullptr;
    model = styled;
  }
  if (!model) return nullptr;
  MfsNode* above = CloneMfsNodeShallow(model);
  if (!above) return nullptr;
  for (MfsNode* c = row->firstChild; c;) {
    MfsNode* next = c->next;
    if (c->type == kMfsStyleNode) UnwrapMfsNode(c);
    c = next;
  }
  AttachMfsChild(above, row);
  MarkMfsNodeChanged(row);
  return above;
}

int RowMeasure(MfsNode* node, TextDrawState*) {
  int x = 0;
  int shift = 0;
  int ascent = 0;
  int descent = 0;
  int positions = 0;
  bool previousText = true;  // the first child counts as following text
  int previousAscent = 0;
  const MfsNode* last = nullptr;
  for (MfsNode* child = node->firstChild; child; child = child->next) {
    int a = 0;
    const bool beginsWithText = BaselineOf(child, 1, &a) != 0;
    if (previousText && !beginsWithText)
      shift += previousAscent / 2;
    else if (!previousText && beginsWithText)
      shift -= a / 2;
    child->offsetX = static_cast<int16_t>(x);
    child->offsetY = static_cast<int16_t>(-shift);
    x += child->width;
    ascent = std::max(ascent, child->ascent + shift);
    descent = std::max(descent, child->descent - shift);
    positions += child->positions;
    previousText = BaselineOf(child, 0, &previousAscent) != 0;
    last = child;
  }
  return SetMfsBox(node, x, last ? last->overhang : 0, ascent, ascent, descent, positions);
}

int RowHitTest(MfsNode** node, TextDrawState* state, int x, int y, int* flag) {
  MfsNode* row = *node;
  MfsNode* child = row->firstChild;
  if (!child) return 0;
  int before = 0;
  while (child->next && child->offsetX + child->width < x) {
    before += child->positions;
    child = child->next;
  }
  const int cx = std::clamp(x - child->offsetX, 0, std::max(0, child->width));
  const int cy = std::clamp(y - child->offsetY, -child->textAscent, std::max(-child->textAscent, child->descent));
  const MfsNodeClass& cls = MfsClassOf(child);
  if (!cls.hitTest) return before;
  TextDrawState childState = *state;
  childState.penX = MovePen(state->penX, child->offsetX);
  childState.penY = MovePen(state->penY, child->offsetY);
  MfsNode* answering = child;
  return before + cls.hitTest(&answering, &childState, cx, cy, flag);
}

MfsNode* RowNormalize(MfsNode* row, const MfsStyle&) {
  if (MfsNode* above = HoistCommonStyle(row)) return above;
  if (row->firstChild && !row->firstChild->next) {
    MfsNode* only = row->firstChild;
    DetachMfsNode(only);
    FreeMfsNode(row);
    return only;
  }
  for (MfsNode* child = row->firstChild; child; child = child->next) {
    MfsNode* next = child->next;
    if (IsEmptyLeaf(child)) {
      FreeMfsNode(child);
      MarkMfsNodeChanged(row);
      return row;
    }
    if (child->type == kMfsRow) {
      UnwrapMfsNode(child);
      MarkMfsNodeChanged(row);
      return row;
    }
    if (child->type == kMfsStyleNode && child->firstChild && !child->firstChild->next &&
        child->firstChild->type == kMfsColumn) {
      // The column then takes the row in at once: left in the row, it would
      // hoist the style its rows now share back above itself.
      MfsNode* column = child->firstChild;
      if (PushStyleIntoColumn(child)) {
        if (MfsNode* absorbing = AbsorbRow(row, column)) return absorbing;
        MarkMfsNodeChanged(row);
        return row;
      }
    }
    if (child->type == kMfsStyleNode && next && next->type == kMfsStyleNode &&
        static_cast<MfsStyleNode*>(child)->style == static_cast<MfsStyleNode*>(next)->style &&
        MergeStyleNodes(child, next)) {
      MarkMfsNodeChanged(row);
      return row;
    }
    if (child->type == kMfsColumn) {
      if (MfsNode* column = AbsorbRow(row, child)) return column;
      continue;
    }
    if (child->type == kMfsText && next && next->type == kMfsText) {
      const std::u16string_view more = MfsNodeText(next);
      if (AppendTextChars(child, more.data(), more.size())) {
        FreeMfsNode(next);
        MarkMfsNodeChanged(row);
        return row;
      }
    }
  }
  return row;
}

bool BreakMfsLine(MfsNode* node, MfsBreakRequest* request) {
  const MfsNodeClass& cls = MfsClassOf(node);
  return cls.breakLine && cls.breakLine(node, request);
}

bool RowBreakLine(MfsNode* row, MfsBreakRequest* request) {
  // The children are read only as far as the break needs them, so that taking
  // the first line off a long row costs that line, not the row.
  std::vector<MfsNode*> children;
  std::vector<int> lefts;
  int x = 0;
  auto readNext = [&]() {
    MfsNode* c = children.empty() ? row->firstChild : children.back()->next;
    if (!c) return false;
    children.push_back(c);
    lefts.push_back(x);
    x += c->width;
    return true;
  };
  while (readNext() && x < request->limit) {
  }
  if (children.empty()) return false;
  const size_t reaching = children.size() - 1;
  const bool mayKeep = request->mayKeepNode;
  // A row that stays has the row of its first line made before anything is
  // broken: a text that kept its rest in place cannot take its front back.
  MfsNode* keptFirst = mayKeep ? CreateMfsNode(kMfsRow, nullptr, 0) : nullptr;
  if (mayKeep && !keptFirst) {
    request->outOfMemory = true;
    return false;
  }
  auto tryChild = [&](size_t i, int limit, bool lastFitting, MfsBreakRequest* sub) {
    *sub = *request;
    sub->limit = limit;
    sub->lastFitting = lastFitting;
    // A text in a row that stays keeps its own rest in place as well.
    sub->mayKeepNode = mayKeep && children[i]->type == kMfsText;
    return BreakMfsLine(children[i], sub);
  };
  MfsBreakRequest sub;
  long broken = -1;
  if (tryChild(reaching, request->limit - lefts[reaching], request->lastFitting, &sub)) {
    broken = static_cast<long>(reaching);
  } else if (!sub.outOfMemory) {
    if (request->lastFitting) {
      for (size_t i = reaching; i-- > 0;) {
        if (tryChild(i, request->limit - lefts[i], true, &sub)) {
          broken = static_cast<long>(i);
          break;
        }
        if (sub.outOfMemory) break;
      }
    } else {
      for (size_t i = reaching + 1; i < children.size() || readNext(); ++i) {
        if (tryChild(i, 0, false, &sub)) {
          broken = static_cast<long>(i);
          break;
        }
        if (sub.outOfMemory) break;
      }
    }
  }
  if (broken < 0) {
    FreeMfsNode(keptFirst);
    request->outOfMemory = sub.outOfMemory;
    return false;
  }
  MfsNode* first = mayKeep ? keptFirst : CreateMfsNode(kMfsRow, nullptr, 0);
  MfsNode* second = !first ? nullptr : mayKeep ? row : CreateMfsNode(kMfsRow, nullptr, 0);
  if (!second) {
    FreeMfsNode(first);
    FreeMfsNode(sub.first);
    FreeMfsNode(sub.second);
    request->outOfMemory = true;
    return false;
  }
  const size_t at = static_cast<size_t>(broken);
  for (size_t i = 0; i < at; ++i) MoveChildTo(children[i], first);
  AttachMfsChild(first, sub.first);
  if (second == row) {
    // The row keeps the rest: its width follows from the widths it had, so
    // that it need not be measured before it is broken again.
    const int restWidth = row->width - (lefts[at] + children[at]->width);
    const int brokenWidth = children[at]->width;
    if (!sub.keptNode) {
      FreeMfsNode(children[at]);
      InsertMfsChildAfter(row, nullptr, sub.second);
    }
    if (sub.second->type == kMfsText && sub.firstAdvance >= 0) {
      // The rest of a long text is not measured line after line: it is as wide
      // as the text less the part broken off, and is measured once its row is
      // short enough to stay.
      sub.second->width = brokenWidth - sub.firstAdvance;
    } else {
      LayoutMfsNode(sub.second, &request->state);
      SelectStyleFont(request->state);
    }
    row->width = restWidth + sub.second->width;
    request->first = first;
    request->second = row;
    request->marker = sub.marker;
    request->keptNode = true;
    return true;
  }
  AttachMfsChild(second, sub.second);
  // The children past the limit were not read; the new row takes them too, as
  // the old one is freed.
  while (readNext()) {
  }
  for (size_t i = at + 1; i < children.size(); ++i) MoveChildTo(children[i], second);
  FreeMfsNode(children[at]);
  request->first = first;
  request->second = second;
  request->marker = sub.marker;
  return true;
}

}  // namespace vgp
