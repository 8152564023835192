#pragma once
// What a styled-text pop-up of the core is made of: the host asks for the
// tree of each item as it builds the menu and frees the trees afterwards.
// HostBridge::TrackStyledTextPopup's source points at one of these.

#include <cstdint>

namespace vgp {

struct MfsNode;

struct StyledPopupSource {
  // The tree of item 1..count, or null when it cannot be made.
  MfsNode* (*buildItem)(const void* context, int32_t item) = nullptr;
  const void* context = nullptr;
};

}  // namespace vgp
