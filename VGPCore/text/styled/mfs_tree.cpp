// The primitive tree operations every part of the styled-text engine builds on.

#include <limits>

#include "VGPCore/text/styled/mfs_node.h"

namespace vgp {

namespace {

// Rectangle edges are held as int16_t, so a sum outside the range sticks at the nearest limit:
// 40000 becomes 32767, where a bare cast would wrap to -25536.
int16_t Clamp16(int v) {
  if (v < std::numeric_limits<int16_t>::min()) return std::numeric_limits<int16_t>::min();
  if (v > std::numeric_limits<int16_t>::max()) return std::numeric_limits<int16_t>::max();
  return static_cast<int16_t>(v);
}

// The optional destroy hook needs the instance intact, so it runs before release. Links and
// children are not handled here; callers settle both first.
void ReleaseNode(MfsNode* node) {
  const MfsNodeClass& cls = MfsClassOf(node);
  if (cls.destroy) cls.destroy(node);
  cls.release(node);
}

// Links the node in place of `old` in the chain of old's parent (or nowhere at
// the root) and leaves `old` unlinked.
void TakePlace(MfsNode* old, MfsNode* node) {
  MfsNode* parent = old->parent;
  node->parent = parent;
  node->next = old->next;
  if (parent) {
    if (parent->firstChild == old) {
      parent->firstChild = node;
    } else {
      MfsNode* prev = parent->firstChild;
      while (prev && prev->next != old) prev = prev->next;
      if (prev) prev->next = node;
    }
    if (parent->lastChild == old) parent->lastChild = node;
  }
  // Cleared last, because the steps above still read old's parent and next.
  old->parent = nullptr;
  old->next = nullptr;
}

// Unlinks the child from the parent's chain; the previous sibling is found by a
// walk unless the child is the first.
void UnlinkChild(MfsNode* parent, MfsNode* child) {
  MfsNode* prev = nullptr;
  if (parent->firstChild == child) {
    parent->firstChild = child->next;
  } else {
    prev = parent->firstChild;
    while (prev && prev->next != child) prev = prev->next;
    if (prev) prev->next = child->next;
  }
  // If the child was the only one, prev is still null here and both ends of the chain become null.
  if (parent->lastChild == child) parent->lastChild = prev;
}

}  // namespace

// Null means a type outside the class table, a class without an instance size or allocator, or a
// failed allocation or init; the parent is untouched in all these cases.
MfsNode* CreateMfsNode(int type, MfsNode* parent, int32_t userValue) {
  if (type < 0 || type >= kMfsClassCount) return nullptr;
  const MfsNodeClass& cls = kMfsNodeClasses[type];
  if (cls.instanceSize == 0 || !cls.allocate) return nullptr;
  MfsNode* node = cls.allocate();
  if (!node) return nullptr;
  node->type = type;
  node->userValue = userValue;
  node->changed = 1;
  if (cls.init && !cls.init(node)) {
    // The destroy hook is skipped here, so an init that fails must leave nothing for it to undo.
    cls.release(node);
    return nullptr;
  }
  if (parent) {
    // Linking comes before the dirty mark below, which climbs through node->parent.
    AppendMfsSibling(parent, node);
    MarkMfsNodeChanged(parent);
  }
  MarkMfsNodeDirty(node);
  return node;
}

// Frees the node with its whole subtree after unlinking it; null is ignored.
void FreeMfsNode(MfsNode* node) {
  if (!node) return;
  MarkMfsNodeDirty(node);
  MfsNode* parent = node->parent;
  if (parent) {
    UnlinkChild(parent, node);
    node->parent = nullptr;
    node->next = nullptr;
    MarkMfsNodeChanged(parent);
    // The mark on the node gives a clean parent just dirty-below. Losing a child changes the
    // parent's own layout, so it is raised to dirty-self.
    MarkMfsNodeDirty(parent);
  }
  // Children first, without recursion, so that a tree of any depth can go.
  MfsNode* current = node;
  // Each turn descends to a leaf, cuts it from its parent and climbs one level. For a node with
  // children A (holding a) and B the release order is a, A, B, and the node itself after the loop.
  for (;;) {
    while (current->firstChild) current = current->firstChild;
    if (current == node) break;
    MfsNode* up = current->parent;
    // The next sibling must be read before current is released.
    up->firstChild = current->next;
    if (!up->firstChild) up->lastChild = nullptr;
    ReleaseNode(current);
    current = up;
  }
  ReleaseNode(node);
}

// Returns the marked ancestor at which the climb stopped, or null if it reached the root or the
// node was already dirty-self. Stopping early relies on a marked node having all its ancestors
// marked, so a dirty node that gets a new parent must be reset to clean and marked again.
MfsNode* MarkMfsNodeDirty(MfsNode* node) {
  if (node->dirty == kMfsDirtySelf) return nullptr;
  node->dirty = kMfsDirtySelf;
  for (MfsNode* up = node->parent; up; up = up->parent) {
    if (up->dirty != kMfsClean) return up;
    up->dirty = kMfsDirtyBelow;
  }
  return nullptr;
}

// The children's marks reach this node as dirty-below, which does not keep the last call from
// raising it to dirty-self.
void MarkMfsTreeDirty(MfsNode* node) {
  for (MfsNode* child = node->firstChild; child; child = child->next) MarkMfsTreeDirty(child);
  MarkMfsNodeDirty(node);
}

void MarkMfsNodeChanged(MfsNode* node) {
  if (!node) return;
  node->changed = 1;
  // Changed marks always reach the root, so an ancestor already marked has its
  // own ancestors marked.
  for (MfsNode* up = node->parent; up && !up->changed; up = up->parent) up->changed = 1;
}

// Links without setting any marks; AttachMfsChild is the variant that does. The result is the
// parent, or the node itself when there is no parent.
MfsNode* AppendMfsSibling(MfsNode* parent, MfsNode* node) {
  if (!parent) return node;
  node->parent = parent;
  node->next = nullptr;
  if (!parent->firstChild) {
    parent->firstChild = node;
  } else {
    // MfsLastChild also finds children linked by hand past the recorded end, which writing through
    // lastChild would cut off.
    MfsLastChild(parent)->next = node;
  }
  parent->lastChild = node;
  return parent;
}

// The wrapper should come in empty, since its child links are overwritten. TakePlace has to run
// first, while the node still holds its old parent and sibling.
void WrapMfsNode(MfsNode* node, MfsNode* wrapper) {
  TakePlace(node, wrapper);
  wrapper->firstChild = node;
  wrapper->lastChild = node;
  node->parent = wrapper;
  node->next = nullptr;
  MarkMfsNodeChanged(wrapper);
  MarkMfsNodeDirty(node);
  wrapper->dirty = kMfsClean;  // so that the wrapper's ancestors are marked too
  MarkMfsNodeDirty(wrapper);
}

// A null newChild simply removes oldChild. Either way oldChild comes back unlinked but not freed,
// so it belongs to the caller.
void ReplaceMfsChild(MfsNode* oldChild, MfsNode* newChild, MfsNode* parent) {
  if (newChild) {
    TakePlace(oldChild, newChild);
    newChild->parent = parent;
  } else if (parent) {
    UnlinkChild(parent, oldChild);
  }
  oldChild->parent = nullptr;
  oldChild->next = nullptr;
  if (parent) {
    MarkMfsNodeChanged(parent);
    MarkMfsNodeDirty(parent);
  }
}

// Puts the children in the node's place and releases the node alone: a chain X, node(a, b), Y
// becomes X, a, b, Y.
void UnwrapMfsNode(MfsNode* node) {
  MfsNode* parent = node->parent;
  MfsNode* first = node->firstChild;
  MfsNode* after = node->next;
  // Splice the children into the node's place.
  MfsNode* prev = nullptr;
  if (parent) {
    // Without children, the next sibling closes the gap.
    MfsNode* replacement = first ? first : after;
    if (parent->firstChild == node) {
      parent->firstChild = replacement;
    } else {
      prev = parent->firstChild;
      while (prev && prev->next != node) prev = prev->next;
      if (prev) prev->next = replacement;
    }
  }
  MfsNode* last = nullptr;
  for (MfsNode* child = first; child; child = child->next) {
    child->parent = parent;
    last = child;
  }
  // The new end is the last spliced child, else the sibling before the node, or null if the chain
  // is now empty.
  if (parent && parent->lastChild == node) parent->lastChild = last ? last : prev;
  node->lastChild = nullptr;
  // At the root the children stay chained to each other with no parent, so a caller that needs
  // them must hold the first one beforehand.
  if (last) last->next = parent ? after : nullptr;
  node->firstChild = nullptr;
  node->next = nullptr;
  node->parent = nullptr;
  // The walk ends at last, because last->next now leads to siblings that were not moved.
  for (MfsNode* child = first; child; child = child == last ? nullptr : child->next) {
    child->dirty = kMfsClean;
    MarkMfsNodeDirty(child);
  }
  if (parent) {
    MarkMfsNodeChanged(parent);
    MarkMfsNodeDirty(parent);
  }
  ReleaseNode(node);
}

MfsNode* CloneMfsNodeShallow(const MfsNode* node) {
  MfsNode* copy = CreateMfsNode(node->type, nullptr, node->userValue);
  if (!copy) return nullptr;
  const MfsNodeClass& cls = MfsClassOf(node);
  if (cls.cloneContent && !cls.cloneContent(copy, node)) {
    // Init has succeeded by now, so the full free with the destroy hook applies, unlike a failure
    // inside CreateMfsNode.
    FreeMfsNode(copy);
    return nullptr;
  }
  return copy;
}

// All or nothing: a failure at any depth frees the partial copy with the children already linked
// to it.
MfsNode* CloneMfsTree(const MfsNode* node) {
  MfsNode* copy = CloneMfsNodeShallow(node);
  if (!copy) return nullptr;
  for (const MfsNode* child = node->firstChild; child; child = child->next) {
    MfsNode* childCopy = CloneMfsTree(child);
    if (!childCopy) {
      FreeMfsNode(copy);
      return nullptr;
    }
    AppendMfsSibling(copy, childCopy);
  }
  return copy;
}

// A mark on the node or any ancestor fails the call and leaves rect alone, since the offsets added
// up below may be stale.
bool GetMfsNodeRect(Rect16* rect, const MfsNode* node) {
  for (const MfsNode* up = node; up; up = up->parent)
    if (up->dirty != kMfsClean) return false;
  int dx = 0;
  int dy = 0;
  // The root's own offset is left out. A node at (10, 20) in a row at (5, 0) below the root, with
  // ascent 12, gets left 15 and top 8.
  for (const MfsNode* up = node; up->parent; up = up->parent) {
    dx += up->offsetX;
    dy += up->offsetY;
  }
  rect->left = Clamp16(dx);
  rect->top = Clamp16(dy - node->ascent);
  rect->right = Clamp16(dx + node->width);
  rect->bottom = Clamp16(dy + node->descent);
  return true;
}

MfsNode* LastMfsLeaf(MfsNode* node) {
  while (node->firstChild) node = MfsLastChild(node);
  return node;
}

// Descends through line containers only, so another kind of node is returned whole even if it has
// children.
MfsNode* LastLineLeaf(MfsNode* node) {
  while (node->firstChild && MfsHasFlag(node, kMfsLineContainer)) node = MfsLastChild(node);
  return node;
}

void BracketCharacters(int type, char16_t* opening, char16_t* closing) {
  switch (type) {
    case kMfsSquareBracket:
      *opening = u'[';
      *closing = u']';
      break;
    case kMfsCurlyBracket:
      *opening = u'{';
      *closing = u'}';
      break;
    case kMfsBars:
      *opening = u'|';
      *closing = u'|';
      break;
    default:
      *opening = u'(';
      *closing = u')';
      break;
  }
}

int MfsChildCountOf(const MfsNode* node) {
  int n = 0;
  for (const MfsNode* c = node->firstChild; c; c = c->next) ++n;
  return n;
}

MfsNode* MfsLastChild(const MfsNode* node) {
  if (!node->firstChild) return nullptr;
  // The kept end, walked on only past children linked by hand after it.
  MfsNode* c = node->lastChild ? node->lastChild : node->firstChild;
  while (c->next) c = c->next;
  return c;
}

// Siblings link forward only, hence the walk from the first child. Null for a root or a first
// child.
MfsNode* MfsPreviousSibling(const MfsNode* node) {
  if (!node->parent) return nullptr;
  MfsNode* prev = node->parent->firstChild;
  if (prev == node) return nullptr;
  while (prev && prev->next != node) prev = prev->next;
  return prev;
}

void AttachMfsChild(MfsNode* parent, MfsNode* node) {
  AppendMfsSibling(parent, node);
  MarkMfsNodeChanged(parent);
  // A new node is already dirty-self, and marking it again would return at once and leave its new
  // ancestors unmarked.
  node->dirty = kMfsClean;
  MarkMfsNodeDirty(node);
}

// Takes over the child even on failure, so the result of a creation call can be passed as wrapper
// unchecked.
MfsNode* NestInNewMfsNode(MfsNode* wrapper, MfsNode* child) {
  if (!wrapper) {
    FreeMfsNode(child);
    return nullptr;
  }
  AttachMfsChild(wrapper, child);
  return wrapper;
}

// A null `after` inserts at the front.
void InsertMfsChildAfter(MfsNode* parent, MfsNode* after, MfsNode* node) {
  if (!after) {
    node->next = parent->firstChild;
    parent->firstChild = node;
    if (!node->next) parent->lastChild = node;
  } else {
    node->next = after->next;
    after->next = node;
    if (parent->lastChild == after || !node->next) parent->lastChild = node;
  }
  node->parent = parent;
  MarkMfsNodeChanged(parent);
  node->dirty = kMfsClean;
  MarkMfsNodeDirty(node);
}

void DetachMfsNode(MfsNode* node) {
  if (node->parent) ReplaceMfsChild(node, nullptr, node->parent);
}

// A parent class without childOffset gives its children its own start position; a root starts at
// 0.
int MfsStartPosition(const MfsNode* node) {
  const MfsNode* parent = node->parent;
  if (!parent) return 0;
  const MfsNodeClass& cls = MfsClassOf(parent);
  if (cls.childOffset) return cls.childOffset(parent, node);
  return MfsStartPosition(parent);
}

bool SetMfsBox(MfsNode* node, int width, int overhang, int textAscent, int ascent, int descent, int positions) {
  // Compared before the fields are overwritten; the result tells the caller whether the box
  // differs.
  const bool changed = node->width != width || node->overhang != overhang || node->textAscent != textAscent ||
                       node->ascent != ascent || node->descent != descent || node->positions != positions;
  node->width = width;
  node->overhang = overhang;
  node->textAscent = textAscent;
  node->ascent = ascent;
  node->descent = descent;
  node->positions = positions;
  return changed;
}

}  // namespace vgp
