#pragma once
// The hover of the hot-text links of one styled-text widget or caption: which
// link the pointer is on and whether it is pressed, the named object lit
// while the link is, and a click reported when the button goes up on the link
// it went down on.

#include <cstdint>

#include "VGPCore/text/hotlinks/hot_link.h"

namespace vgp {

inline constexpr int32_t kLinkCursorArrow = 18;
inline constexpr int32_t kLinkCursorLink = 21;

struct HotLinkHover {
  HotLink* link = nullptr;
  int32_t state = kHotLinkNormal;
  int32_t cursor = kLinkCursorArrow;
};

// Follows the pointer: `under` is the link under it (null: none). Answers
// whether anything changed or a click happened; *clicked gets the link
// clicked (null otherwise).
bool TrackHotLinkHover(HotLink* under, HotLinkHover* hover, bool buttonDown, HotLink** clicked);
// Lets go of the hovered link (before its list is freed): shown normal, its
// object's highlight cleared.
void ClearHotLinkHover(HotLinkHover* hover);

}  // namespace vgp
