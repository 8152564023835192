// Hot-text links: wrapping a caption part, binding after layout, finding the
// link under the pointer and showing its state.

#include "VGPCore/text/hotlinks/hot_link.h"

#include <new>

#include "VGPCore/text/styled/frame_control_glyph.h"
#include "VGPCore/text/styled/mfs_choice_node.h"
#include "VGPCore/text/styled/mfs_memory.h"
#include "VGPCore/text/styled/mfs_style_node.h"

namespace vgp {

namespace {

// Reference nodes are told apart from other choice nodes by their user value:
// a positive id no other node of a caption carries. Ids wrap before they
// would turn negative (negative user values mean something to the editor).
int32_t g_nextLinkId = 1;

// Hands out the current id and then moves the counter on.
int32_t NewLinkId() {
  const int32_t id = g_nextLinkId;
  // The limit is tested before the addition because INT32_MAX + 1 would be signed overflow.
  g_nextLinkId = g_nextLinkId == INT32_MAX ? 1 : g_nextLinkId + 1;
  return id;
}

// Preorder over the node and its later siblings: a graphic node is returned before its own
// children are searched, so the outermost one wins.
MfsNode* FirstGraphic(MfsNode* node) {
  for (MfsNode* n = node; n; n = n->next) {
    if (n->type == kMfsGraphic) return n;
    if (MfsNode* inside = FirstGraphic(n->firstChild)) return inside;
  }
  return nullptr;
}

// Depth first within the node alone (not its siblings).
MfsNode* FirstGraphicIn(MfsNode* node) {
  if (!node) return nullptr;
  if (node->type == kMfsGraphic) return node;
  return FirstGraphic(node->firstChild);
}

HotLink* LinkWithId(int32_t id, HotLink* list) {
  for (HotLink* link = list; link; link = link->next) {
    if (link->id == id) return link;
  }
  return nullptr;
}

// Walks siblings in the loop and children by recursion. Positive ids that no link in the list has
// are passed over; if two nodes carry the same id, the one visited last decides the binding.
void Bind(MfsNode* node, HotLink* list) {
  for (MfsNode* n = node; n; n = n->next) {
    if (n->type == kMfsChoice && n->userValue > 0) {
      if (HotLink* link = LinkWithId(n->userValue, list)) {
        link->reference = n;
        if (link->hasAnchor) {
          link->anchor = FirstGraphicIn(CurrentChoiceItem(n));
          // A link that needs an anchor is no use without one; clearing the reference makes
          // ResolveHotLinks drop it.
          if (!link->anchor) link->reference = nullptr;
        }
      }
    }
    // A choice keeps its alternatives outside the child chain: links inside
    // another link's part are not looked for there.
    Bind(n->firstChild, list);
  }
}

// Half-open on both axes, so neighbouring boxes never both claim a point: left 10 and width 20
// take x from 10 to 29; baseline 50, ascent 8 and descent 2 take y from 42 to 51.
bool Contains(const MfsNode* node, int left, int baseline, int x, int y) {
  return x >= left && x < left + node->width && y >= baseline - node->ascent && y < baseline + node->descent;
}

}  // namespace

bool AddHotLink(HotLink** list, MfsNode** slot, bool withAnchor, int32_t kind, GObj* object) {
  if (!list || !slot || !*slot) return false;
  MfsNode* part = *slot;
  auto* link = new (std::nothrow) HotLink;
  if (!link) return false;
  MfsNode* choice = CreateMfsNode(kMfsChoice, nullptr, 0);
  MfsNode* style = choice ? CreateStyleNode(nullptr, MfsStyle{}, 0) : nullptr;
  // Everything that can fail happens before the part is touched. A style node that was not added
  // does not belong to the choice yet, so each is freed separately.
  if (!style || AddChoiceItem(choice, style) == 0) {
    if (style) FreeMfsNode(style);
    if (choice) FreeMfsNode(choice);
    delete link;
    return false;
  }
  link->id = NewLinkId();
  choice->userValue = link->id;
  // Done while the part still names its old parent; a part without one is replaced through the
  // slot alone.
  if (part->parent) ReplaceMfsChild(part, choice, part->parent);
  AppendMfsSibling(style, part);
  SetChoiceIndex(choice, 1);
  link->reference = choice;
  link->hasAnchor = withAnchor;
  link->anchor = withAnchor ? FirstGraphicIn(part) : nullptr;
  link->colour = kHotLinkNormalColour;
  link->kind = kind;
  link->object = object;
  link->next = *list;
  *list = link;
  *slot = choice;
  // Needs the reference set above, since it returns at once without one; it gives the new style
  // node its colour and underline.
  HotLink_SetHighlight(link, kHotLinkNormal, &kHotLinkNormalColour);
  return true;
}

// Old pointers are cleared first, so only nodes found in this tree count. A null tree therefore
// frees every link, and pointers to links kept elsewhere may dangle after the call.
void ResolveHotLinks(MfsNode* tree, HotLink** list) {
  if (!list) return;
  for (HotLink* link = *list; link; link = link->next) {
    link->reference = nullptr;
    link->anchor = nullptr;
  }
  Bind(tree, *list);
  // Holds the address of the pointer that leads to the current link, so removing the head needs no
  // special case: with A, B, C and B unbound, A's next is set to C and the walk goes on at C.
  HotLink** at = list;
  while (*at) {
    HotLink* link = *at;
    if (link->reference) {
      at = &link->next;
    } else {
      *at = link->next;
      delete link;
    }
  }
}

// Goes down from the root, adding up child offsets: origin x 100 and a child offset of 20 test
// that child from 120. The first child holding the point is taken without backtracking, and a
// point between children gives null. The descent ends on a node without children, which a choice
// node is, as its alternatives lie outside the child chain.
HotLink* FindHotLinkAt(const MfsNode* tree, int originX, int originY, int x, int y, HotLink* list) {
  if (!tree || !Contains(tree, originX, originY, x, y)) return nullptr;
  const MfsNode* node = tree;
  int left = originX;
  int baseline = originY;
  while (node->firstChild) {
    const MfsNode* inside = nullptr;
    for (const MfsNode* child = node->firstChild; child; child = child->next) {
      if (Contains(child, left + child->offsetX, baseline + child->offsetY, x, y)) {
        inside = child;
        break;
      }
    }
    if (!inside) return nullptr;
    left += inside->offsetX;
    baseline += inside->offsetY;
    node = inside;
  }
  return HotLinkOfNode(node, list);
}

// A null colour keeps the one the link already has, so a state can change alone.
void HotLink_SetHighlight(HotLink* link, int32_t state, const HotLinkColour* colour) {
  if (!link || !link->reference) return;
  if (colour) link->colour = *colour;
  if (link->anchor) {
    int32_t kind = 0;
    int32_t checked = 0;
    // Read only to hand the checked value back unchanged, as the setter takes both values.
    GetFrameControlState(link->anchor, &kind, &checked);
    SetFrameControlState(link->anchor, state, checked);
  }
  MfsNode* style = CurrentChoiceItem(link->reference);
  if (!style || style->type != kMfsStyleNode) return;
  MfsStyle change;
  change[kStyleUnderline] = static_cast<int16_t>(state == kHotLinkHovered || state == kHotLinkPressed ? 2 : 1);
  change[kStyleRed] = link->colour.red;
  change[kStyleGreen] = link->colour.green;
  change[kStyleBlue] = link->colour.blue;
  SetStyleNodeStyle(style, change);
  MarkMfsNodeDirty(style);
  // The change is passed up from the reference node to the root, so every ancestor is marked too.
  for (MfsNode* n = link->reference; n; n = n->parent) MarkMfsNodeChanged(n);
}

HotLink* HotLinkOfNode(const MfsNode* node, HotLink* list) {
  if (!node || node->type != kMfsChoice || node->userValue <= 0) return nullptr;
  return LinkWithId(node->userValue, list);
}

int32_t HotLinkCount(const HotLink* list) {
  int32_t n = 0;
  for (; list; list = list->next) ++n;
  return n;
}

void FreeHotLinks(HotLink** list) {
  if (!list) return;
  // The head moves on before the link is deleted, and the list ends up null, so a second call does
  // nothing.
  while (HotLink* link = *list) {
    *list = link->next;
    delete link;
  }
}

}  // namespace vgp
