#pragma once
// Hot-text links: a part of a caption that can be hovered and clicked (the
// name of an object in an information balloon, the "hidden" marker behind a
// hidden object's name). The part is wrapped in a one-alternative choice node
// whose user value identifies the link, with a style node inside that carries
// the link's colour and underline. A caption's links form a singly linked
// list owned by whoever owns the caption.

#include <cstdint>

#include "VGPCore/text/styled/mfs_node.h"

namespace vgp {

struct GObj;

// What a link stands for; the owner of the caption interprets the kinds.
enum HotLinkKind : int32_t {
  kHotLinkObjectName = 1,
  kHotLinkSubject = 2,
  kHotLinkHiddenMarker = 3,
};

// How a link is shown.
enum HotLinkState : int32_t {
  kHotLinkNormal = 0,
  kHotLinkHovered = 1,
  kHotLinkPressed = 2,
  kHotLinkPressedElsewhere = 3,
};

// Colours in the style encoding (component + 1).
struct HotLinkColour {
  int16_t red = 1;
  int16_t green = 1;
  int16_t blue = 256;
};
inline constexpr HotLinkColour kHotLinkNormalColour{1, 1, 256};     // blue
inline constexpr HotLinkColour kHotLinkPressedColour{256, 1, 256};  // magenta

struct HotLink {
  HotLink* next = nullptr;
  MfsNode* reference = nullptr;  // the choice node around the linked part
  MfsNode* anchor = nullptr;     // the graphic node inside it, for links that carry one
  bool hasAnchor = false;
  HotLinkColour colour;
  int32_t kind = 0;
  GObj* object = nullptr;
  int32_t id = 0;  // the reference node's user value
};

// Wraps the part held in *slot in a new reference node (which takes the
// part's place in its parent, if it has one, and in *slot) and pushes a new
// link onto the list. With `withAnchor` the first graphic node inside the
// part anchors the link. When memory runs out nothing changes and the answer
// is false.
bool AddHotLink(HotLink** list, MfsNode** slot, bool withAnchor, int32_t kind, GObj* object);

// After a layout: binds each link to its reference node in the tree (and its
// anchor, for links that carry one); links left without a reference are
// taken out of the list and freed, the others keep their order.
void ResolveHotLinks(MfsNode* tree, HotLink** list);

// The link whose reference node lies under the point; the tree's origin (the
// left end of its baseline) lies at (originX, originY). Null for none.
HotLink* FindHotLinkAt(const MfsNode* tree, int originX, int originY, int x, int y, HotLink* list);

// Shows the link as normal (0), hovered (1) or pressed (2): the colour from
// the template (when given), underline for 1 and 2, the anchor's state.
void HotLink_SetHighlight(HotLink* link, int32_t state, const HotLinkColour* colour);

// The link of the list a node stands for, null when none.
HotLink* HotLinkOfNode(const MfsNode* node, HotLink* list);
int32_t HotLinkCount(const HotLink* list);
// Frees every link of the list (the caption is left alone).
void FreeHotLinks(HotLink** list);

}  // namespace vgp
