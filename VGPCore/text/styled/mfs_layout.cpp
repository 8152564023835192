// Laying out, drawing, hit-testing and normalising styled-text trees.

#include "VGPCore/text/styled/mfs_layout.h"

#include <algorithm>
#include <vector>

#include "VGPCore/text/styled/mfs_slots.h"
#include "VGPCore/text/styled/text_port.h"

namespace vgp {

namespace {

// Measures, draws and hit-tests a styled-text tree through the slots of its node classes, and
// simplifies it after edits. Layout works from the children up, and drawing and hit-testing run it
// first on a dirty root because they rely on stored boxes. Offsets are relative to the parent, so
// both walks move the pen in the draw state as they go down. Normalising is a separate pass that
// leaves dirty marks for the next layout to pick up.
Rect16 BoxAt(const MfsNode* node, int x, int y) {
  return Rect16{static_cast<int16_t>(x), static_cast<int16_t>(y - node->ascent), static_cast<int16_t>(x + node->width),
                static_cast<int16_t>(y + node->descent)};
}

// A style for the child when its parent's class gives one.
bool ChildStyle(const MfsNode* node, const MfsNode* child, const MfsStyle& parentStyle, MfsStyle* out) {
  const MfsNodeClass& cls = MfsClassOf(node);
  MfsStyle own;
  if (!cls.styleForChildren || !cls.styleForChildren(node, child, &own)) return false;
  CombineTextStyle(own, parentStyle, *out);
  return true;
}

// Normalising repeats until a node stops changing; the bound only guards against
// a rule that would undo another.
constexpr int kMaxNormalizeRounds = 1 << 20;

// Changed children are settled before the node's own rule runs, so a rule sees them in simplified
// form. The answer may be another node, or null when nothing remains, and the caller must link
// that answer instead of the node it passed.
MfsNode* NormalizeNode(MfsNode* node, const MfsStyle& inherited) {
  for (int round = 0; node && node->changed && round < kMaxNormalizeRounds; ++round) {
    const MfsNodeClass& cls = MfsClassOf(node);
    bool childChanged = false;
    MfsNode* previous = nullptr;
    MfsNode* child = node->firstChild;
    while (child) {
      MfsNode* next = child->next;
      if (!child->changed) {
        previous = child;
        child = next;
        continue;
      }
      MfsStyle childStyle = inherited;
      ChildStyle(node, child, inherited, &childStyle);
      // Normalise the child detached, so that its class may free it or put
      // another node in its place.
      if (previous)
        previous->next = next;
      else
        node->firstChild = next;
      child->next = nullptr;
      child->parent = nullptr;
      MfsNode* result = NormalizeNode(child, childStyle);
      if (result) {
        // A replaced child or one left dirty means the container's stored box may no longer hold.
        if (result != child || result->dirty != kMfsClean) childChanged = true;
        result->parent = node;
        result->next = next;
        if (previous)
          previous->next = result;
        else
          node->firstChild = result;
        previous = result;
      } else {
        childChanged = true;
      }
      child = next;
    }
    // `previous` is now the last surviving child, or null when none is left, which keeps appending
    // correct.
    node->lastChild = previous;
    if (childChanged) {
      // Below the root the node is detached at this moment, so the mark cannot climb to its
      // ancestors. The caller's loop sees the dirty field of the result and marks its own node in
      // turn.
      node->dirty = kMfsClean;
      MarkMfsNodeDirty(node);
    }
    // Cleared before the rule runs, so a rule that alters the node can set it again and get
    // another round.
    node->changed = 0;
    if (cls.normalize) node = cls.normalize(node, inherited);
  }
  return node;
}

// Classes that are not measured yet still keep their caret positions current,
// so that their containers count them.
int MeasureOrCount(MfsNode* node, TextDrawState* state) {
  const MfsNodeClass& cls = MfsClassOf(node);
  if (cls.measure) return cls.measure(node, state);
  if (!cls.countPositions) return 0;
  const int before = node->positions;
  cls.countPositions(node);
  return node->positions != before ? 1 : 0;
}

}  // namespace

void LayoutMfsTree(MfsNode* tree, const TextDrawState& state) {
  if (!tree) return;
  // The copy keeps the caller's state as it was while layout changes style and alpha.
  TextDrawState copy = state;
  copy.alpha = 1.0f;
  copy.port->PushPortState();
  SelectStyleFont(copy);
  LayoutMfsNode(tree, &copy);
  copy.port->PopPortState();
}

// A node marked kMfsDirtyBelow is measured again only if a child answers nonzero or the child
// count differs. When a dirty text answers 0, the row above it keeps its box and answers 0 as
// well.
int LayoutMfsNode(MfsNode* node, TextDrawState* state) {
  const MfsNodeClass& cls = MfsClassOf(node);
  if (cls.selfLayout) {
    const int result = cls.measure ? cls.measure(node, state) : 0;
    node->dirty = kMfsClean;
    return result;
  }
  int count = 0;
  bool childChanged = false;
  const MfsStyle saved = state->style;
  bool otherFont = false;  // a child's font is selected, not the node's
  for (MfsNode* child = node->firstChild; child; child = child->next) {
    ++count;
    if (ChildStyle(node, child, saved, &state->style)) {
      SelectStyleFont(*state);
      otherFont = true;
    } else if (otherFont) {
      // The style was put back after the previous child, but the port still holds that child's
      // font.
      SelectStyleFont(*state);
      otherFont = false;
    }
    if (child->dirty != kMfsClean && LayoutMfsNode(child, state)) childChanged = true;
    state->style = saved;
  }
  // The node's own measuring needs its own font, not that of its last child.
  if (otherFont) SelectStyleFont(*state);
  int result = 0;
  // Catches added or removed children even when the remaining ones are all clean.
  if (count != node->childCount) {
    node->childCount = count;
    result = MeasureOrCount(node, state);
  } else if (node->dirty == kMfsDirtySelf || childChanged) {
    result = MeasureOrCount(node, state);
  }
  node->dirty = kMfsClean;
  return result;
}

void DrawMfsTree(MfsNode* tree, const TextDrawState& state, const Rect16* clip) {
  if (!tree) return;
  if (tree->dirty != kMfsClean) LayoutMfsTree(tree, state);
  if (clip && !RectsOverlap(BoxAt(tree, state.penX, state.penY), *clip)) return;
  TextDrawState copy = state;
  BeginTextDrawing(copy);
  SelectStyleFont(copy);
  const MfsNodeClass& cls = MfsClassOf(tree);
  if (cls.draw) cls.draw(tree, &copy, clip);
  EndTextDrawing(copy);
}

// Children are placed from the parent's origin, not from the sibling before, so the pen is put
// back after each. Style and font are passed on as they stand.
void DrawMfsChildren(MfsNode* node, TextDrawState* state, const Rect16* clip) {
  const int16_t penX = state->penX;
  const int16_t penY = state->penY;
  for (MfsNode* child = node->firstChild; child; child = child->next) {
    const int16_t x = MovePen(penX, child->offsetX);
    const int16_t y = MovePen(penY, child->offsetY);
    if (clip && !RectsOverlap(BoxAt(child, x, y), *clip)) continue;
    const MfsNodeClass& cls = MfsClassOf(child);
    if (!cls.draw) continue;
    state->penX = x;
    state->penY = y;
    cls.draw(child, state, clip);
    state->penX = penX;
    state->penY = penY;
  }
}

int HitTestMfsTree(MfsNode* tree, const TextDrawState& state, SketchPoint point, int* flag) {
  *flag = 0;
  if (!tree) return 0;
  if (tree->dirty != kMfsClean) LayoutMfsTree(tree, state);
  TextDrawState st = state;
  // A point outside is pulled to the nearest edge. With penY 100, ascent 12 and descent 4, y stays
  // within 88 to 103, because boxes exclude their bottom and right edges.
  int y = std::max<int>(point.y, st.penY - tree->ascent);
  y = std::min<int>(y, st.penY + tree->descent - 1);
  int x = std::max<int>(point.x, st.penX);
  x = std::min<int>(x, st.penX + tree->width - 1);
  MfsNode* node = tree;
  for (;;) {
    MfsNode* inside = nullptr;
    // Children read beyond a structure's parts have no place of their own.
    int parts = MfsPartLimit(node);
    // A limit of -1 counts down without meeting 0, so all children are tried; a limit of 0 stops
    // at once.
    for (MfsNode* child = node->firstChild; child && parts-- != 0; child = child->next) {
      const int ox = st.penX + child->offsetX;
      const int oy = st.penY + child->offsetY;
      if (x >= ox && x < ox + child->width && y >= oy - child->ascent && y < oy + child->descent) {
        inside = child;
        break;
      }
    }
    if (!inside) break;
    ChildStyle(node, inside, st.style, &st.style);
    st.penX = MovePen(st.penX, inside->offsetX);
    st.penY = MovePen(st.penY, inside->offsetY);
    node = inside;
  }
  st.port->PushPortState();
  SelectStyleFont(st);
  const MfsNodeClass& cls = MfsClassOf(node);
  int inNode = 0;
  // The slot receives the address of `node` and may move it, so the start position is taken
  // afterwards. Without a slot the answer is the start of the node.
  if (cls.hitTest) inNode = cls.hitTest(&node, &st, x - st.penX, y - st.penY, flag);
  st.port->PopPortState();
  return inNode + MfsStartPosition(node);
}

MfsNode* NormalizeMfsTree(MfsNode* tree, const MfsStyle* inherited) {
  if (!tree) return nullptr;
  return NormalizeNode(tree, inherited ? *inherited : MfsStyle{});
}

void UpdateMfsPositions(MfsNode* tree) {
  // Dirty marks are left in place, so a later layout still measures these nodes.
  if (!tree || tree->dirty == kMfsClean) return;
  for (MfsNode* child = tree->firstChild; child; child = child->next) UpdateMfsPositions(child);
  const MfsNodeClass& cls = MfsClassOf(tree);
  if (cls.countPositions) cls.countPositions(tree);
}

// --- shared slots -----------------------------------------------------------------

int ContainerBaseline(const MfsNode* node, int firstLine, int* yOffset, int* textAscent) {
  const MfsNode* child = firstLine ? node->firstChild : MfsLastChild(node);
  if (!child) {
    *textAscent = node->textAscent;
    return 0;
  }
  // Offsets add up on the way down to the last line: a child at 20 inside one at 15 gives 35.
  if (!firstLine) *yOffset += child->offsetY;
  const MfsNodeClass& cls = MfsClassOf(child);
  if (!cls.baseline) {
    *textAscent = child->textAscent;
    return 0;
  }
  return cls.baseline(child, firstLine, yOffset, textAscent);
}

// With a start of 10 and children of 3, 1 and 4 positions, the third child begins at 14. A null
// child gives the end of them all.
int SumChildOffset(const MfsNode* node, const MfsNode* child) {
  int offset = MfsStartPosition(node);
  for (const MfsNode* c = node->firstChild; c && c != child; c = c->next) offset += c->positions;
  return offset;
}

void SumPositions(MfsNode* node) {
  int sum = 0;
  for (const MfsNode* c = node->firstChild; c; c = c->next) sum += c->positions;
  node->positions = sum;
}

void NoPositions(MfsNode* node) { node->positions = 0; }
void OnePosition(MfsNode* node) { node->positions = 1; }

bool AnyChildNeedsBrackets(const MfsNode* node) {
  for (const MfsNode* c = node->firstChild; c; c = c->next) {
    const MfsNodeClass& cls = MfsClassOf(c);
    if (cls.needsBrackets && cls.needsBrackets(c)) return true;
  }
  return false;
}

bool AlwaysNeedsBrackets(const MfsNode*) { return true; }
bool NeverNeedsBrackets(const MfsNode*) { return false; }
bool AlwaysStructural(const MfsNode*) { return true; }

}  // namespace vgp
